#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sio::engineio {

std::string percentDecode(std::string_view text);
// The first value of name in an URL query ("a=1&b=2"), percent-decoded.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

}  // namespace sio::engineio
