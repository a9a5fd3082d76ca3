#include "sio/http.hpp"

#include "engine/query.hpp"

namespace sio {

std::string queryParam(const std::string& query, const std::string& name) {
    return engineio::queryValue(query, name).value_or(std::string{});
}

}  // namespace sio
