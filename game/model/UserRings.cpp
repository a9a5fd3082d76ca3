#include "game/model/UserRings.hpp"

namespace kw {

namespace {

// The path of an absolute address ("http://host:port/a/b.png" gives "/a/b.png"), or "".
std::string PathOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const auto path = url.find('/', scheme + 3);
    return path == std::string::npos ? std::string() : url.substr(path);
}

}  // namespace

std::optional<platform::Image> RingLookup(const std::vector<UserRings>& table,
                                          const std::string& ringpic) {
    const std::string path = PathOf(ringpic);
    for (const auto& entry : table) {
        if (entry.Url == ringpic) return entry.ring;
        if (!path.empty() && !entry.Url.empty() && entry.Url[0] == '/' && entry.Url == path)
            return entry.ring;
    }
    return std::nullopt;
}

std::vector<UserRings> RingTableFromDesign(const nlohmann::json& entries) {
    std::vector<UserRings> table;
    if (!entries.is_array()) return table;
    for (const auto& e : entries) {
        if (!e.is_object()) continue;
        UserRings ring;
        const auto asset = e.find("ring");
        if (asset != e.end() && asset->is_string() && !asset->get<std::string>().empty())
            ring.ring.source = "asset:" + asset->get<std::string>();
        const auto url = e.find("Url");
        if (url != e.end() && url->is_string()) ring.Url = url->get<std::string>();
        table.push_back(std::move(ring));
    }
    return table;
}

}  // namespace kw
