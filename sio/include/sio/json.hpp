#pragma once

#include <nlohmann/json.hpp>

namespace sio {

// The value type of every event argument. A binary attachment is a Json::binary_t value
// anywhere inside the arguments.
using Json = nlohmann::json;

// Serializes without ever throwing: invalid UTF-8 in strings is replaced.
std::string dumpJson(const Json& value);

// Parses text into out. Returns false (and leaves out unspecified) on malformed input or
// when arrays/objects nest deeper than maxDepth. Never throws.
bool parseJson(std::string_view text, Json& out, std::size_t maxDepth = 64);

}  // namespace sio
