#pragma once
// The HTTP endpoints on the game's port: keyword list, pictures, health and metrics, and on a
// development server the development identity provider's.
#include "http_types.hpp"
#include "idp/dev_idp_routes.hpp"
#include "keyword_list.hpp"
#include "metrics.hpp"
#include "static_files.hpp"

#include <atomic>
#include <functional>

namespace kw::server {

class HttpRoutes {
  public:
    // `devIdp` answers /dev-idp/ on a development server; null elsewhere.
    HttpRoutes(KeywordList& keywords, StaticFiles& pictures, Metrics& metrics,
               DevIdpRoutes* devIdp = nullptr);

    HttpResponse handle(const HttpRequest& request);

    // The answer of /healthz once the store has been asked (`storeOk`).
    HttpResponse health(const HttpRequest& request, bool storeOk);

    // While draining, /healthz answers 503 so a load balancer stops sending new players.
    void setDraining(bool draining) { draining_ = draining; }

  private:
    KeywordList& keywords_;
    StaticFiles& pictures_;
    Metrics& metrics_;
    DevIdpRoutes* devIdp_;
    std::atomic<bool> draining_{false};
};

}  // namespace kw::server
