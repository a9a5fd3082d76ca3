/*
 * Gives the match screens their shared drawing steps: stripping bad characters, filling image
 * views and choosing text by language. Downloads finish later than they are asked for, so each
 * request takes a number from a counter shared through the world, and its picture is drawn only
 * while that number is still the latest for the view.
 */
#include "game/multiplayer/MatchViews.hpp"

#include <map>
#include <memory>

#include "game/engine/Behaviour.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Language.hpp"
#include "game/platform/HttpClient.hpp"
#include "game/shell/HindiLabel.hpp"

namespace kw::match {

namespace {

constexpr std::size_t kShortestUrl = 6;
const std::string kReplacement = "\xEF\xBF\xBD";

// The latest download asked for each view, so that an older one arriving late is dropped.
struct PictureRequests {
    std::map<const View*, int> latest;
    int next = 0;
};

}  // namespace

std::string Clean(std::string text) {
    // After an erase the rest of the text has moved down to `pos`, so the search resumes there and
    // adjacent characters go too.
    for (auto pos = text.find(kReplacement); pos != std::string::npos;
         pos = text.find(kReplacement, pos))
        text.erase(pos, kReplacement.size());
    return text;
}

void ShowPicture(Behaviour& owner, View& view, const std::string& url) {
    auto& requests = owner.world().shared<PictureRequests>();
    const int ticket = ++requests.next;
    // Recorded before the address check, so a call with an unusable address also outdates a
    // download under way: with 7 pending and 8 recorded here, the answer to 7 is dropped.
    requests.latest[&view] = ticket;
    view.setImage(platform::Image{});
    auto* http = owner.world().platform().http;
    if (url.size() < kShortestUrl || !http) return;
    // The view may be gone before the answer comes, so the callback holds it weakly.
    std::weak_ptr<View> target = view.shared_from_this();
    World& world = owner.world();
    http->getImage(
        url, owner.whileAlive([&world, target, ticket](std::optional<platform::Image> picture) {
            auto shown = target.lock();
            if (!shown || !picture || picture->empty()) return;
            auto& latest = world.shared<PictureRequests>().latest;
            const auto it = latest.find(shown.get());
            if (it == latest.end() || it->second != ticket)
                return;  // a later picture was asked for
            shown->setImage(*picture);
        }));
}

void ShowRing(const std::vector<UserRings>& table, View& ring, const std::string& ringpic) {
    if (auto picture = RingLookup(table, ringpic)) ring.setImage(*picture);
}

// Entries that are empty or not strings are skipped, so ["a", "", 3] yields one picture,
// "asset:a".
std::vector<platform::Image> PicturesFromDesign(const nlohmann::json& list) {
    std::vector<platform::Image> pictures;
    if (!list.is_array()) return pictures;
    for (const auto& path : list)
        if (path.is_string() && !path.get<std::string>().empty())
            pictures.push_back({"asset:" + path.get<std::string>()});
    return pictures;
}

std::string Say(World& world, const std::string& english, const std::string& hindi) {
    return language::IsHindi(world) ? hindi : english;
}

void Write(World& world, View& label, const std::string& text) {
    if (language::IsHindi(world))
        hindi::SetLabel(label, text);
    else
        label.setText(text);
}

// A missing or non-string entry gives an empty text, with no fallback to the other language. Only
// the first "{0}" is replaced.
std::string SayDesign(World& world, const nlohmann::json& texts, const std::string& arg) {
    std::string text;
    if (texts.is_object()) {
        const char* key = language::IsHindi(world) ? "hindi" : "english";
        const auto it = texts.find(key);
        if (it != texts.end() && it->is_string()) text = it->get<std::string>();
    }
    if (const auto pos = text.find("{0}"); pos != std::string::npos) text.replace(pos, 3, arg);
    return text;
}

}  // namespace kw::match
