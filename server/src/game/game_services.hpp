#pragma once
// The HTTP side of the development identity provider, on a development server.
#include "dispatcher.hpp"
#include "http_types.hpp"
#include "idp/dev_identity_provider.hpp"
#include "idp/dev_idp_routes.hpp"

#include <functional>
#include <memory>

namespace kw::server {

class GameServices {
  public:
    GameServices(ServerContext& server, DevIdentityProvider* idp);

    // Answers the HTTP requests these services own (the identity provider's, under
    // /dev-idp/, on a development server); false for any other request.
    bool handleHttp(const HttpRequest& request, const std::function<void(HttpResponse)>& send);

  private:
    ServerContext& server_;
    std::unique_ptr<DevIdpRoutes> idpRoutes_;
};

}  // namespace kw::server
