#include "server/src/http_routes.hpp"

#include <nlohmann/json.hpp>

namespace kw::server {
namespace {

HttpResponse text(int status, std::string body) {
    HttpResponse r;
    r.status = status;
    r.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    r.body = std::move(body);
    return r;
}

bool readMethod(const HttpRequest& request) {
    return request.method == "GET" || request.method == "HEAD";
}

}  // namespace

HttpRoutes::HttpRoutes(KeywordList& keywords, StaticFiles& pictures, Metrics& metrics,
                       StoreHealth& health, DevIdpRoutes* devIdp, StaticFiles* partnerPictures)
    : keywords_(keywords),
      pictures_(pictures),
      metrics_(metrics),
      health_(health),
      devIdp_(devIdp),
      partnerPictures_(partnerPictures) {}

void HttpRoutes::handle(const HttpRequest& request, Respond respond) {
    if (request.path != "/healthz" || !readMethod(request)) return respond(answer(request));
    if (draining_) return respond(health(request, {}));
    health_.check([this, request, respond = std::move(respond)](const StoreHealthResult& store) {
        respond(health(request, store));
    });
}

HttpResponse HttpRoutes::answer(const HttpRequest& request) {
    static const std::string kPictures = "/pictures/";
    static const std::string kPartnerPictures = "/pictures/partners/";
    std::string route = "other";
    HttpResponse response;
    if (devIdp_ && request.path.rfind(DevIdpRoutes::kPrefix, 0) == 0) {
        route = "/dev-idp";
        response = devIdp_->handle(request);
        if (request.method == "HEAD") response.body.clear();
    } else if (partnerPictures_ && request.path.rfind(kPartnerPictures, 0) == 0) {
        route = "pictures";
        response = partnerPictures_->serve(request, request.path.substr(kPartnerPictures.size()));
    } else if (request.path.rfind(kPictures, 0) == 0) {
        route = "pictures";
        response = pictures_.serve(request, request.path.substr(kPictures.size()));
    } else if (request.path == "/v1/keyword/list" || request.path == "/healthz" ||
               request.path == "/metrics") {
        route = request.path;
        if (!readMethod(request)) {
            response = text(405, "method not allowed\n");
            response.headers.emplace_back("Allow", "GET, HEAD");
        } else if (request.path == "/v1/keyword/list") {
            response.headers = {{"Content-Type", "application/json"},
                                {"Cache-Control", "no-cache"}};
            response.body = *keywords_.body();
        } else {  // "/metrics" ("/healthz" with a read method is handle()'s)
            response.headers = {{"Content-Type", "text/plain; version=0.0.4; charset=utf-8"},
                                {"Cache-Control", "no-store"}};
            response.body = metrics_.render();
        }
        if (request.method == "HEAD") response.body.clear();
    } else {
        response = text(404, "not found\n");
    }
    metrics_.httpRequest(route, response.status);
    return response;
}

HttpResponse HttpRoutes::health(const HttpRequest& request, const StoreHealthResult& store) {
    HttpResponse response;
    response.headers = {{"Content-Type", "application/json"}, {"Cache-Control", "no-store"}};
    if (draining_) {
        response.status = 503;
        response.body = R"({"status":"draining"})";
    } else if (store.state != StoreHealthResult::State::ok) {
        // The error is a fixed kind name ("io", "timeout", ...), never the database's text.
        response.status = 503;
        response.body =
            nlohmann::json{{"status", "store unavailable"}, {"error", store.error}}.dump();
    } else {
        response.body = R"({"status":"ok"})";
    }
    if (request.method == "HEAD") response.body.clear();
    metrics_.httpRequest("/healthz", response.status);
    return response;
}

}  // namespace kw::server
