#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/platform/Image.hpp"

namespace kw::platform {

struct HttpResult {
    int status = 0;     // HTTP status; 0 when the request failed before an answer
    std::string body;   // the answer body
    std::string error;  // network error text; empty on an HTTP answer
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// Asynchronous HTTP GETs. Completions run on the frame loop, never inside the call.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual void get(const std::string& url, std::function<void(HttpResult)> done) = 0;
    // Downloads and decodes a picture; empty when the download failed or the body is no picture.
    virtual void getImage(const std::string& url,
                          std::function<void(std::optional<Image>)> done) = 0;
};

}  // namespace kw::platform
