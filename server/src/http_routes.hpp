#pragma once
// The HTTP endpoints on the game's port: keyword list, pictures, health and metrics, and on a
// development server the development identity provider's.
#include "server/src/http_types.hpp"
#include "server/src/idp/dev_idp_routes.hpp"
#include "server/src/keyword_list.hpp"
#include "server/src/metrics.hpp"
#include "server/src/static_files.hpp"
#include "server/src/store_health.hpp"

#include <atomic>
#include <functional>

namespace kw::server {

class HttpRoutes {
  public:
    using Respond = std::function<void(HttpResponse)>;

    // /healthz asks `health` (a write probe of the store with a timeout); `devIdp` answers
    // /dev-idp/ on a development server (null elsewhere); `partnerPictures` serves
    // /pictures/partners/ (the partner banners' own pictures; null: the content's pictures
    // serve that path too).
    HttpRoutes(KeywordList& keywords, StaticFiles& pictures, Metrics& metrics, StoreHealth& health,
               DevIdpRoutes* devIdp = nullptr, StaticFiles* partnerPictures = nullptr);

    // Answers `request` through `respond`: at once, or for /healthz from the health check's
    // threads once the store has answered its probe or the timeout passed (like every
    // database call, off the network threads).
    void handle(const HttpRequest& request, Respond respond);

    // While draining, /healthz answers 503 so a load balancer stops sending new players.
    void setDraining(bool draining) { draining_ = draining; }

  private:
    // Every route but the health check.
    HttpResponse answer(const HttpRequest& request);
    // The answer of /healthz once the store has been asked.
    HttpResponse health(const HttpRequest& request, const StoreHealthResult& store);

    KeywordList& keywords_;
    StaticFiles& pictures_;
    Metrics& metrics_;
    StoreHealth& health_;
    DevIdpRoutes* devIdp_;
    StaticFiles* partnerPictures_;
    std::atomic<bool> draining_{false};
};

}  // namespace kw::server
