#pragma once
// What a request handler sees: the server's parts, the request's own context, and its reply.
#include "catalogue.hpp"
#include "config.hpp"
#include "keyword_list.hpp"
#include "metrics.hpp"
#include "session.hpp"
#include "store/store.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kw::server {

// What every handler may reach.
struct ServerContext {
    const ServerConfig& config;
    db::Store& store;
    KeywordList& keywords;
    Metrics& metrics;
    std::function<std::shared_ptr<const Catalogue>()> catalogue;
    // The address picture paths are put behind before they are sent (see absoluteUrl).
    std::function<std::string()> publicBase;
};

struct RequestContext {
    ServerContext& server;
    Session& session;
    const std::string event;
    const std::string requestId;  // server-made, unique per request

    // The bound account; handlers that need a login only run when there is one.
    std::string account() const { return session.account().value_or(std::string()); }
};

using Reply = std::optional<nlohmann::json>;

struct HandlerOptions {
    bool needsLogin = true;  // refuse the request before a login bound the connection
    bool devOnly = false;    // registered only when the server runs with --dev
};

}  // namespace kw::server
