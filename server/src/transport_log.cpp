#include "server/src/transport_log.hpp"

#include "server/src/log.hpp"

namespace kw::server {

bool RefusalLog::refused(std::string_view reason, const std::string& remoteAddress,
                         Clock::time_point now) {
    std::uint64_t unlogged = 0;
    {
        std::lock_guard lock(mutex_);
        auto it = reasons_.find(reason);
        if (it == reasons_.end()) it = reasons_.emplace(std::string(reason), Reason{}).first;
        Reason& r = it->second;
        if (r.logged && now - r.lastLine < interval_) {
            ++r.unlogged;
            return false;
        }
        unlogged = r.unlogged;
        r = Reason{now, 0, true};
    }
    nlohmann::json fields = {{"reason", std::string(reason)}, {"remote", remoteAddress}};
    if (unlogged > 0) fields["unlogged"] = unlogged;
    Log::warn("transport refused", std::move(fields));
    return true;
}

}  // namespace kw::server
