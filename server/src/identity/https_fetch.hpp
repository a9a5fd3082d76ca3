#pragma once
// One HTTPS request to an identity provider, blocking, with the server's chain verified
// against the trusted CAs and the address's host name, a deadline for the whole exchange and a
// bound on the answer's size. Used from the worker threads only.
#include <chrono>
#include <cstddef>
#include <map>
#include <string>

namespace kw::server {

struct HttpsRequest {
    std::string method = "GET";
    std::string url;  // https://host[:port]/path?query
    std::map<std::string, std::string> headers;
    std::string body;
};

struct HttpsResponse {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct HttpsLimits {
    std::string caFile;  // PEM file of trusted CAs; empty: the system's trust store
    std::chrono::milliseconds timeout{5000};
    std::size_t maxBodyBytes = 256 * 1024;
};

struct HttpsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Sends the request and reads the whole answer; throws HttpsError on a bad address, a failed
// connection or TLS verification, the deadline passing, an answer over the bound, or a
// malformed answer. The error text never holds the request's headers or body.
HttpsResponse httpsFetch(const HttpsRequest& request, const HttpsLimits& limits);

// `text` encoded for an application/x-www-form-urlencoded body.
std::string formEncode(const std::string& text);

}  // namespace kw::server
