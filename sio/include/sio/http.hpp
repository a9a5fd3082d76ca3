#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sio {

struct HttpRequest {
    std::string method, target, path, query;
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
    std::string remoteAddress;
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// Serves every HTTP request whose path is not the Socket.IO path. respond may be called later,
// from any thread, once; a request left unanswered is closed with the connection.
using HttpHandler =
    std::function<void(const HttpRequest&, std::function<void(HttpResponse)> respond)>;

// Value of one query parameter (percent-decoded), or empty when absent.
std::string queryParam(const std::string& query, const std::string& name);

}  // namespace sio
