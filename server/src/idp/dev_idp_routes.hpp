#pragma once
// The HTTP side of the development identity provider, under /dev-idp/ on the game's port
// (development servers only):
//   GET|POST /dev-idp/signin?name=NAME      {"userId","name","token"} (POST: the name as a
//                                           query, a form field or {"name":...})
//   GET /dev-idp/graph/me?fields=name       {"id","name"} of the token's user
//   GET /dev-idp/graph/me/picture?...       the token's user's picture (a content avatar)
//   GET /dev-idp/graph/me/friends           {"data":[{"id","name"},...]}: everyone else who
//                                           signed in during this run
//   GET /dev-idp/graph/USERID/picture       a user's picture; no token needed
// The Graph requests take the token as "access_token" or as "Authorization: Bearer".
#include "server/src/catalogue.hpp"
#include "server/src/http_types.hpp"
#include "server/src/idp/dev_identity_provider.hpp"
#include "server/src/static_files.hpp"

#include <functional>
#include <memory>
#include <string>

namespace kw::server {

class DevIdpRoutes {
  public:
    static constexpr const char* kPrefix = "/dev-idp/";

    DevIdpRoutes(DevIdentityProvider& idp, std::string picturesDir,
                 std::function<std::shared_ptr<const Catalogue>()> catalogue);

    HttpResponse handle(const HttpRequest& request);

  private:
    HttpResponse signIn(const HttpRequest& request);
    HttpResponse graph(const HttpRequest& request, const std::string& path);
    HttpResponse picture(const HttpRequest& request, const std::string& userId);

    DevIdentityProvider& idp_;
    StaticFiles pictures_;
    std::function<std::shared_ptr<const Catalogue>()> catalogue_;
};

}  // namespace kw::server
