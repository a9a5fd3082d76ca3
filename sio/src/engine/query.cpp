/*
 * Looks up values in a URL query string: queryValue walks the pairs between '&' signs and runs
 * each key, and the value that matches, through percentDecode.
 */
#include "engine/query.hpp"

namespace sio::engineio {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// A '%' without two hex digits behind it stays as it is: "%41+%4" gives "A %4".
std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::optional<std::string> queryValue(std::string_view query, std::string_view name) {
    std::size_t pos = 0;
    // The last pair sets pos to size + 1, which ends the loop; with <= an empty query still counts
    // as one empty pair.
    while (pos <= query.size()) {
        std::size_t end = query.find('&', pos);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view pair = query.substr(pos, end - pos);
        // Without a '=' eq is npos: the whole pair is the key and the value is empty.
        const std::size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        if (percentDecode(key) == name)
            return eq == std::string_view::npos ? std::string{}
                                                : percentDecode(pair.substr(eq + 1));
        pos = end + 1;
    }
    return std::nullopt;
}

}  // namespace sio::engineio
