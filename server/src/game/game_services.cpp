#include "game/game_services.hpp"

#include <filesystem>

namespace kw::server {

GameServices::GameServices(ServerContext& server, DevIdentityProvider* idp) : server_(server) {
    if (idp) {
        idpRoutes_ = std::make_unique<DevIdpRoutes>(
            *idp, (std::filesystem::path(server.config.contentDir) / "pictures").string(),
            server.catalogue);
    }
}

bool GameServices::handleHttp(const HttpRequest& request,
                              const std::function<void(HttpResponse)>& send) {
    if (!idpRoutes_ || request.path.rfind(DevIdpRoutes::kPrefix, 0) != 0) return false;
    HttpResponse response = idpRoutes_->handle(request);
    if (request.method == "HEAD") response.body.clear();
    server_.metrics.httpRequest("/dev-idp", response.status);
    send(std::move(response));
    return true;
}

}  // namespace kw::server
