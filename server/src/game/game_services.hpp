#pragma once
// The game's request handlers and, on a development server, the development identity
// provider: made once at start-up, after the dispatcher.
#include "dispatcher.hpp"
#include "http_types.hpp"
#include "idp/dev_identity_provider.hpp"
#include "idp/dev_idp_routes.hpp"

#include <functional>
#include <memory>

namespace kw::server {

class GameServices {
  public:
    GameServices(ServerContext& server, Dispatcher& dispatcher);

    // Answers the HTTP requests these services own (the identity provider's, under
    // /dev-idp/, on a development server); false for any other request.
    bool handleHttp(const HttpRequest& request, const std::function<void(HttpResponse)>& send);

    // The development identity provider; null on a production server.
    DevIdentityProvider* devIdentityProvider() { return idp_.get(); }

  private:
    ServerContext& server_;
    std::unique_ptr<DevIdentityProvider> idp_;
    std::unique_ptr<DevIdpRoutes> idpRoutes_;
};

}  // namespace kw::server
