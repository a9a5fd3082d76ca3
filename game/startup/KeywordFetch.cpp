#include "game/startup/KeywordFetch.hpp"

#include <nlohmann/json.hpp>

#include "game/engine/World.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

std::optional<GameData> GameData::Parse(const std::string& body) {
    const auto doc = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    const auto list = doc.find("list");
    if (list == doc.end() || !list->is_array()) return std::nullopt;
    GameData data;
    data.list.reserve(list->size());
    for (const auto& pair : *list) {
        if (!pair.is_object()) return std::nullopt;
        const auto keyword = pair.find("keyword");
        const auto value = pair.find("value");
        if (keyword == pair.end() || !keyword->is_string()) return std::nullopt;
        if (value == pair.end() || !value->is_string()) return std::nullopt;
        data.list.push_back({keyword->get<std::string>(), value->get<std::string>()});
    }
    return data;
}

void KeywordFetch::Run(World& world, std::weak_ptr<const void> alive,
                       std::function<void(bool fetched)> done) {
    const std::string url = world.config().configServerUrl + kPath;
    world.platform().http->get(url, [&world, alive = std::move(alive),
                                     done = std::move(done)](platform::HttpResult result) {
        if (alive.expired()) return;
        world.log().write("<color=green>Getdata  = " + result.body + "</color>");
        if (!result.ok()) {
            done(false);
            return;
        }
        const auto data = GameData::Parse(result.body);
        if (!data) {
            done(false);
            return;
        }
        for (const auto& pair : data->list) world.settings().setString(pair.keyword, pair.value);
        if (auto* appOpen = world.instance<AppOpenAds>()) appOpen->LoadAd();
        done(true);
    });
}

}  // namespace kw
