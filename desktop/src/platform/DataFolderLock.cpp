#include "desktop/src/platform/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kw::desktop {

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
    const auto file = dataDir / "kwelmora.lock";
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw std::runtime_error("cannot make the lock file " + file.string() + ": " +
                                 std::strerror(errno));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
            throw Held("the game is already running on the data folder " + dataDir.string());
        throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(error));
    }
    // The holder's process id, for whoever looks (the lock itself is what counts).
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) == 0 && ::write(fd_, pid.data(), pid.size()) < 0) {
        // Only informative: the lock is held either way.
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kw::desktop
