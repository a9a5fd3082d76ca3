#include "game/accounts/UserRings.hpp"

namespace kw {

std::optional<platform::Image> RingLookup(const std::vector<UserRings>& table,
                                          const std::string& ringpic) {
    for (const auto& entry : table)
        if (entry.Url == ringpic) return entry.ring;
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
