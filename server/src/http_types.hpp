#pragma once
// HTTP request and response as the game's endpoints see them (the same shape as the
// transport's, so the server adapts one to the other field by field).
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kw::server {

struct HttpRequest {
    std::string method;
    std::string target;  // path and query as sent
    std::string path;    // without the query, not yet percent-decoded
    std::string query;
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
    std::string remoteAddress;

    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::string header(const std::string& name) const {
        for (const auto& [k, v] : headers)
            if (k == name) return v;
        return {};
    }
};

}  // namespace kw::server
