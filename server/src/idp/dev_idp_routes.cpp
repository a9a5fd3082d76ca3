#include "server/src/idp/dev_idp_routes.hpp"

#include "server/src/account/picture_url.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kw::server {
namespace {

HttpResponse jsonResponse(int status, const nlohmann::json& body) {
    HttpResponse r;
    r.status = status;
    r.headers = {{"Content-Type", "application/json"}, {"Cache-Control", "no-store"}};
    r.body = body.dump();
    return r;
}

// Errors in the Graph API's form.
HttpResponse graphError(int status, const std::string& message) {
    return jsonResponse(status,
                        {{"error",
                          {{"message", message},
                           {"type", status == 401 ? "OAuthException" : "GraphMethodException"},
                           {"code", status == 401 ? 190 : 100}}}});
}

std::string tokenOf(const HttpRequest& request) {
    if (auto t = queryValue(request.query, "access_token")) return *t;
    const std::string auth = request.header("authorization");
    static const std::string kBearer = "Bearer ";
    if (auth.rfind(kBearer, 0) == 0) return auth.substr(kBearer.size());
    return {};
}

bool isDevUserId(const std::string& id) {
    if (id.size() != 19 || id.rfind("dev", 0) != 0) return false;
    for (std::size_t i = 3; i < id.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(id[i])) ||
            std::isupper(static_cast<unsigned char>(id[i])))
            return false;
    return true;
}

}  // namespace

DevIdpRoutes::DevIdpRoutes(DevIdentityProvider& idp, std::string picturesDir,
                           std::function<std::shared_ptr<const Catalogue>()> catalogue)
    : idp_(idp), pictures_(std::move(picturesDir), 0), catalogue_(std::move(catalogue)) {}

HttpResponse DevIdpRoutes::handle(const HttpRequest& request) {
    const std::string rest = request.path.substr(std::string(kPrefix).size());
    if (rest == "signin") return signIn(request);
    static const std::string kGraph = "graph/";
    if (rest.rfind(kGraph, 0) == 0) {
        std::string path = rest.substr(kGraph.size());
        // Graph paths are written with and without a leading slash.
        while (!path.empty() && path.front() == '/') path.erase(0, 1);
        if (request.method != "GET" && request.method != "HEAD") {
            auto r = graphError(405, "method not allowed");
            r.headers.emplace_back("Allow", "GET, HEAD");
            return r;
        }
        return graph(request, path);
    }
    return graphError(404, "unknown path");
}

HttpResponse DevIdpRoutes::signIn(const HttpRequest& request) {
    if (request.method != "GET" && request.method != "POST") {
        auto r = graphError(405, "method not allowed");
        r.headers.emplace_back("Allow", "GET, POST");
        return r;
    }
    std::optional<std::string> name = queryValue(request.query, "name");
    if (!name && request.method == "POST") {
        const std::string type = request.header("content-type");
        if (type.rfind("application/json", 0) == 0) {
            const auto body = nlohmann::json::parse(request.body, nullptr, false);
            if (body.is_object() && body.contains("name") && body["name"].is_string())
                name = body["name"].get<std::string>();
        } else {
            name = queryValue(request.body, "name");
        }
    }
    if (!name) return graphError(400, "a name is needed");
    try {
        const IssuedToken issued = idp_.signIn(*name);
        return jsonResponse(
            200, {{"userId", issued.userId}, {"name", issued.name}, {"token", issued.token}});
    } catch (const std::invalid_argument& e) {
        return graphError(400, e.what());
    }
}

HttpResponse DevIdpRoutes::graph(const HttpRequest& request, const std::string& path) {
    const auto slash = path.find('/');
    const std::string who = path.substr(0, slash);
    const std::string what = slash == std::string::npos ? "" : path.substr(slash + 1);
    if (who != "me") {
        if (isDevUserId(who) && what == "picture") return picture(request, who);
        return graphError(404, "unknown path");
    }
    const auto identity = idp_.verify(tokenOf(request));
    if (!identity) return graphError(401, "invalid access token");
    if (what.empty())
        return jsonResponse(200, {{"id", identity->userId}, {"name", identity->name}});
    if (what == "picture") return picture(request, identity->userId);
    if (what == "friends") {
        nlohmann::json data = nlohmann::json::array();
        for (const auto& person :
             idp_.friendsOf(identity->userId).value_or(std::vector<VerifiedIdentity>{}))
            data.push_back({{"id", person.userId}, {"name", person.name}});
        return jsonResponse(200, {{"data", std::move(data)}});
    }
    return graphError(404, "unknown path");
}

HttpResponse DevIdpRoutes::picture(const HttpRequest& request, const std::string& userId) {
    // Each user shows one of the content's avatars, always the same one.
    const auto catalogue = catalogue_();
    std::string chosen;
    if (catalogue && !catalogue->botPictures.empty()) {
        const std::string digest = digestHex(userId);
        const auto index =
            std::stoul(digest.substr(0, 8), nullptr, 16) % catalogue->botPictures.size();
        chosen = catalogue->botPictures[index];
    } else if (catalogue) {
        chosen = catalogue->guestPicture;
    }
    static const std::string kPictures = "/pictures/";
    if (chosen.rfind(kPictures, 0) != 0) return graphError(404, "no picture");
    return pictures_.serve(request, chosen.substr(kPictures.size()));
}

}  // namespace kw::server
