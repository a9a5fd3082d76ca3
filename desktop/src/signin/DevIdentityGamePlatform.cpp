#include "desktop/src/signin/DevIdentityGamePlatform.hpp"

#include <cstdio>

namespace kw::desktop {

DevIdentityGamePlatform::DevIdentityGamePlatform(FrameQueue& queue, SignInPrompt& prompt,
                                                 DevIdentityClient& client)
    : queue_(queue), prompt_(prompt), client_(client) {}

void DevIdentityGamePlatform::authenticate(std::function<void(bool success)> done) {
    if (session_) {
        if (done) queue_.post([done] { done(true); });
        return;
    }
    prompt_.ask("Google Play Games", [this, done](std::optional<std::string> name) {
        if (!name) {
            if (done) queue_.post([done] { done(false); });
            return;
        }
        client_.signIn(*name, [this, done](std::optional<DevIdentity> identity, std::string why) {
            if (!identity) std::fprintf(stderr, "kwelmora: sign-in failed: %s\n", why.c_str());
            session_ = std::move(identity);
            if (done) done(session_.has_value());
        });
    });
}

std::string DevIdentityGamePlatform::avatarUrl() {
    return session_ ? client_.graphBaseUrl() + DevIdentityClient::percentEncode(session_->userId) +
                          "/picture"
                    : "";
}

}  // namespace kw::desktop
