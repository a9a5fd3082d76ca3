#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/platform/HttpClient.hpp"

namespace kw::desktop {

// The identity a sign-in at the development identity provider gave. The token lives only
// in memory, inside this struct: it is never written to disk or to a log.
struct DevIdentity {
    std::string userId;
    std::string name;
    std::string token;
};

// Talks to the development identity provider that `kwelmora-server --dev` serves under
// /dev-idp/ on the game server's address: sign-in by name, and the Graph API paths.
class DevIdentityClient {
  public:
    DevIdentityClient(platform::HttpClient& http, std::string gameServerUrl);

    // "<server>/dev-idp/graph/".
    std::string graphBaseUrl() const;
    // Signs in as `name`; nothing on a network error or a refused name (`why` says which).
    void signIn(const std::string& name,
                std::function<void(std::optional<DevIdentity>, std::string why)> done);
    // A Graph GET: `query` relative to the graph address ("/me?fields=name" or
    // "me/picture?..."), with the token as "access_token". `done(error, body)`.
    void graphGet(const std::string& query, const std::string& token,
                  std::function<void(std::string error, std::string body)> done);

    static std::string percentEncode(const std::string& text);

  private:
    platform::HttpClient& http_;
    std::string base_;  // "<server>/dev-idp/"
};

}  // namespace kw::desktop
