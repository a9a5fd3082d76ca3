// Game requests from the network read through a request schema: whatever is accepted obeys
// the schema's rules, and nothing crashes or throws.
#include "server/src/request_schema.hpp"

#include <cstdint>
#include <cstdlib>

namespace {

struct Request {
    std::string userid, firetoken;
    std::int64_t coin = 0, level = 0;
    bool isBot = false;
};

const kw::server::RequestSchema<Request>& schema() {
    static const auto s =
        kw::server::RequestSchema<Request>()
            .text("userid", &Request::userid, {.allowEmpty = false, .maxLength = 64})
            .text("firetoken", &Request::firetoken, {.required = false, .maxLength = 512})
            .integer("coin", &Request::coin, {.min = -1000000, .max = 1000000})
            .integer("level", &Request::level,
                     {.min = 1, .max = 1000, .required = false, .fallback = 1})
            .flag("isBot", &Request::isBot, {.required = false});
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    Request request;
    if (!schema().read(json, request).empty()) return 0;
    if (request.userid.empty() || request.userid.size() > 64) std::abort();
    if (request.firetoken.size() > 512) std::abort();
    if (request.coin < -1000000 || request.coin > 1000000) std::abort();
    if (request.level < 1 || request.level > 1000) std::abort();
    return 0;
}
