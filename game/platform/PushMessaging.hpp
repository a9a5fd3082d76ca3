#pragma once
#include <functional>
#include <map>
#include <string>

namespace kw::platform {

// Push messaging: topic subscription, token and message notices. The token notice
// may come from another thread; the core replaces one text value with it.
class PushMessaging {
  public:
    virtual ~PushMessaging() = default;
    virtual void subscribe(const std::string& topic) = 0;
    virtual void onToken(std::function<void(const std::string& token)> handler) = 0;
    virtual void onMessage(
        std::function<void(const std::string& from, const std::map<std::string, std::string>& data)>
            handler) = 0;
};

}  // namespace kw::platform
