#include "desktop/src/signin/DevIdentitySocial.hpp"

#include <cstdio>

namespace kw::desktop {

DevIdentitySocial::DevIdentitySocial(FrameQueue& queue, SignInPrompt& prompt,
                                     DevIdentityClient& client)
    : queue_(queue), prompt_(prompt), client_(client) {}

void DevIdentitySocial::init(std::function<void()> done, std::function<void(bool)>) {
    initialized_ = true;
    if (done) queue_.post(std::move(done));
}

void DevIdentitySocial::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                                 std::function<void()> done) {
    prompt_.ask("Facebook", [this, permissions, done](std::optional<std::string> name) {
        if (!name) {
            // Cancelled: the login ends without a session.
            session_.reset();
            if (done) queue_.post(done);
            return;
        }
        client_.signIn(
            *name, [this, permissions, done](std::optional<DevIdentity> identity, std::string why) {
                if (identity) {
                    session_ = std::move(identity);
                    permissions_ = permissions;
                } else {
                    session_.reset();
                    std::fprintf(stderr, "kwelmora: social sign-in failed: %s\n", why.c_str());
                }
                if (done) done();
            });
    });
}

platform::AccessToken DevIdentitySocial::currentAccessToken() {
    if (!session_) return {};
    return {session_->userId, session_->token, permissions_};
}

void DevIdentitySocial::graphGet(const std::string& query,
                                 std::function<void(platform::GraphResult)> done) {
    if (!session_) {
        if (done) queue_.post([done] { done({"not logged in", ""}); });
        return;
    }
    client_.graphGet(query, session_->token, [done](std::string error, std::string body) {
        if (done) done({std::move(error), std::move(body)});
    });
}

void DevIdentitySocial::shareLink(const std::string&, const std::string&, const std::string&,
                                  std::function<void(platform::ShareResult)> done) {
    // The development provider has no feed to post to.
    if (done) queue_.post([done] { done({true, "sharing is not available here", ""}); });
}

}  // namespace kw::desktop
