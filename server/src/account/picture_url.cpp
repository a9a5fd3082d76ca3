#include "server/src/account/picture_url.hpp"

#include "server/src/static_files.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kw::server {
namespace {

std::optional<std::string> decodeComponent(std::string text) {
    std::replace(text.begin(), text.end(), '+', ' ');
    return percentDecode(text);
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(sep, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

bool isAccessTokenParameter(const std::string& part) {
    const auto name = decodeComponent(part.substr(0, part.find('=')));
    // An undecodable name is treated as a token too: it is dropped, never kept.
    if (!name) return true;
    std::string lower = *name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "access_token";
}

}  // namespace

std::optional<std::string> queryValue(const std::string& query, const std::string& name) {
    if (query.empty()) return std::nullopt;
    for (const auto& part : split(query, '&')) {
        const auto eq = part.find('=');
        const auto key = decodeComponent(part.substr(0, eq));
        if (!key || *key != name) continue;
        if (eq == std::string::npos) return std::string();
        return decodeComponent(part.substr(eq + 1));
    }
    return std::nullopt;
}

std::string accessTokenOf(const std::string& url) {
    const auto q = url.find('?');
    if (q == std::string::npos) return {};
    const auto hash = url.find('#', q);
    const std::string query = url.substr(q + 1, hash == std::string::npos ? hash : hash - q - 1);
    return queryValue(query, "access_token").value_or(std::string());
}

std::string storablePictureUrl(const std::string& url, const std::string& secret) {
    if (url.empty() || url.size() > 1024) return {};
    std::string lower = url.substr(0, 8);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) return {};
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>') return {};

    std::string base = url.substr(0, url.find('#'));
    const auto q = base.find('?');
    std::string kept = base.substr(0, q);
    if (q != std::string::npos) {
        std::string query;
        for (const auto& part : split(base.substr(q + 1), '&')) {
            if (part.empty() || isAccessTokenParameter(part)) continue;
            query += (query.empty() ? "" : "&") + part;
        }
        if (!query.empty()) kept += "?" + query;
    }
    if (!secret.empty() && kept.find(secret) != std::string::npos) return {};
    return kept;
}

}  // namespace kw::server
