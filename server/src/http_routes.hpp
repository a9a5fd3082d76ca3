#pragma once
// The HTTP endpoints on the game's port: keyword list, pictures, health and metrics.
#include "http_types.hpp"
#include "keyword_list.hpp"
#include "metrics.hpp"
#include "static_files.hpp"

#include <atomic>
#include <functional>

namespace kw::server {

class HttpRoutes {
  public:
    HttpRoutes(KeywordList& keywords, StaticFiles& pictures, Metrics& metrics);

    HttpResponse handle(const HttpRequest& request);

    // The answer of /healthz once the store has been asked (`storeOk`).
    HttpResponse health(const HttpRequest& request, bool storeOk);

    // While draining, /healthz answers 503 so a load balancer stops sending new players.
    void setDraining(bool draining) { draining_ = draining; }

  private:
    KeywordList& keywords_;
    StaticFiles& pictures_;
    Metrics& metrics_;
    std::atomic<bool> draining_{false};
};

}  // namespace kw::server
