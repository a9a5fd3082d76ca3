#include "game/share/NativeShareScript.hpp"

#include <chrono>
#include <cstdio>
#include <vector>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"
#include "game/shell/ShareMessage.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(NativeShareScript);

namespace share {

bool CanShare(World& world) {
    const auto kind = world.device().platformKind();
    return kind == platform::PlatformKind::Android || kind == platform::PlatformKind::Desktop;
}

std::string LocalStamp(World& world) {
    using namespace std::chrono;
    const auto local = floor<seconds>(world.device().now() + world.device().utcOffset());
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{local - day};
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u-%02d%02d%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return out;
}

}  // namespace share

NativeShareScript::NativeShareScript(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void NativeShareScript::bind() {
    auto it = params().find("bind");
    if (it == params().end()) return;
    for (const auto& [viewName, operation] : it->items()) {
        View& button = screen().button(viewName);
        if (operation == "shareImage")
            button.onClick.add([this] { shareImage(); });
        else if (operation == "ShareOnlyTextApp")
            button.onClick.add([this] { ShareOnlyTextApp(); });
        else
            throw MissingView(screen().name(), viewName,
                              "unknown share operation " + operation.dump());
    }
}

void NativeShareScript::start() {
    shareText = "Play Quiz And Win Reale Money\n";
    gameLink = share::GameLink(world());
    subject = "Kwelmora";
}

void NativeShareScript::shareImage() {
    if (isProcessing) return;
    isProcessing = true;
    atEndOfFrame([this] { SharePicture(); });
}

void NativeShareScript::SharePicture() {
    auto& device = world().device();
    const auto picture = world().platform().assets->readText("pictures/" + imageName + ".png");
    const std::string path = device.dataPath() + "/" + share::LocalStamp(world()) + ".png";
    world().log().write(path);
    const std::string bytes = picture.value_or(std::string());
    if (!picture)
        world().log().write("NativeShareScript: the picture " + imageName + " is not in the game");
    else if (!device.writeFile(path, std::vector<unsigned char>(bytes.begin(), bytes.end())))
        world().log().write("NativeShareScript: could not write " + path);
    else if (share::CanShare(world()))
        world().platform().bridge->shareText(subject, Message(), path);
    isProcessing = false;
}

void NativeShareScript::ShareOnlyTextApp() {
    if (share::CanShare(world())) world().platform().bridge->shareText("", Message());
}

}  // namespace kw
