#include "server/src/host_limits.hpp"

#include "server/src/log.hpp"

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kw::server {
namespace {

// Descriptors the server keeps beside its connections: the store, the logs, the listening
// socket, the threads' own.
constexpr std::uint64_t kReservedFiles = 256;

std::string octal(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode);
    return text;
}

void tighten(const std::string& path, mode_t wanted, bool mustExist) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (mustExist || errno != ENOENT)
            Log::warn("permissions not checked", {{"path", path}, {"error", std::strerror(errno)}});
        return;
    }
    const mode_t now = st.st_mode & 07777;
    if (now == wanted) return;
    if (::chmod(path.c_str(), wanted) != 0) {
        Log::warn("permissions not tightened",
                  {{"path", path}, {"mode", octal(now)}, {"error", std::strerror(errno)}});
        return;
    }
    Log::info("permissions tightened",
              {{"path", path}, {"from", octal(now)}, {"to", octal(wanted)}});
}

}  // namespace

FileLimit raiseFileLimit(std::size_t maxSessions) {
    rlimit limit{};
    FileLimit out;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        Log::warn("file limit unknown", {{"error", std::strerror(errno)}});
        return out;
    }
    out.before = out.soft = limit.rlim_cur;
    out.hard = limit.rlim_max;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            out.soft = raised.rlim_cur;
        else
            Log::warn("file limit not raised", {{"error", std::strerror(errno)}});
    }
    const std::uint64_t sessions = maxSessions == 0 ? 65536 : maxSessions;
    nlohmann::json fields = {{"before", out.before}, {"soft", out.soft}, {"hard", out.hard}};
    if (out.soft < sessions + kReservedFiles) {
        fields["needed"] = sessions + kReservedFiles;
        fields["hint"] =
            "raise the hard limit of open files (LimitNOFILE= in the systemd unit, nofile in "
            "limits.conf) or lower max_sessions";
        Log::warn("file limit low", std::move(fields));
    } else {
        Log::info("file limit", std::move(fields));
    }
    return out;
}

void makeOwnerOnly(const std::string& folder, const std::vector<std::string>& files) {
    tighten(folder, 0700, true);
    for (const auto& file : files) tighten(file, 0600, false);
}

}  // namespace kw::server
