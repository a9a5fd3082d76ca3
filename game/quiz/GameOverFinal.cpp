#include "game/quiz/GameOverFinal.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(GameOverFinal);

namespace {

// The width and height of a PNG picture (its IHDR chunk), or 0 when it is no PNG.
std::pair<int, int> pngSize(const std::vector<unsigned char>& png) {
    if (png.size() < 24) return {0, 0};
    const auto be32 = [&](std::size_t at) {
        return static_cast<int>((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) |
                                png[at + 3]);
    };
    return {be32(16), be32(20)};
}

// "dd-MM-yyyy-HH-mm-ss" of the device's local time.
std::string localStamp(World& world) {
    const auto local = world.device().now() + world.device().utcOffset();
    const std::time_t t = std::chrono::system_clock::to_time_t(local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%d-%m-%Y-%H-%M-%S", std::gmtime(&t));
    return buffer;
}

View* optionalView(Screen& s, const nlohmann::json& params, const char* key) {
    const auto it = params.find(key);
    return it != params.end() && it->is_string() ? &s.view(it->get<std::string>()) : nullptr;
}

}  // namespace

GameOverFinal::GameOverFinal(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void GameOverFinal::bind() {
    Screen& s = screen();
    nameText = &s.text(params().value("nameText", std::string("nameText")));
    priceText = &s.text(params().value("priceText", std::string("priceText")));
    disableObjs.clear();
    if (auto it = params().find("disableObjs"); it != params().end() && it->is_array())
        for (const auto& name : *it) disableObjs.push_back(&s.view(name.get<std::string>()));
    rotatingObj = optionalView(s, params(), "rotatingObj");
    blickAnim = optionalView(s, params(), "blickAnim");
    if (View* b = optionalView(s, params(), "share"))
        b->onClick.add([this] { OnShareButtonClick(); });
    if (View* b = optionalView(s, params(), "save")) b->onClick.add([this] { OnSaveImage(); });
    if (View* b = optionalView(s, params(), "home")) b->onClick.add([this] { OnHome(); });
}

void GameOverFinal::update() {
    if (rotatingObj)
        rotatingObj->setRotation(rotatingObj->rotation() +
                                 static_cast<float>(kDegreesPerSecond * world().deltaTime()));
}

void GameOverFinal::SetWinerDetail(const std::string& name, const std::string& price) {
    nameText->setText(name);
    priceText->setText(price);
}

void GameOverFinal::OnShareButtonClick() {
    screenshotName = "Play Kwelmora for free";
    shareSubject = "I challenge you to win 7 Carores in Kwelmora";
    // The game's page in the app store: the remote keyword, else the build's link.
    std::string link = world().settings().getString("UpdateLink");
    if (link.empty()) link = world().config().shareLink;
    shareMessage = " Get the Kwelmora app from the link below. \nCheers\n\n" + link;
    ShareScreenshot();
}

void GameOverFinal::ShareScreenshot() {
    startCoroutine(ShareTask());
}

Co GameOverFinal::ShareTask() {
    co_await EndOfFrame{};
    const std::string file = world().device().dataPath() + "/" + screenshotName;
    auto captured = std::make_shared<bool>(false);
    world().device().captureScreenPng([this, file, captured](std::vector<unsigned char> png) {
        if (!png.empty()) *captured = world().device().writeFile(file, png);
    });
    co_await Wait{0.5};
    if (world().device().platformKind() != platform::PlatformKind::Android) co_return;
    if (!*captured) {
        world().log().write("GameOverFinal: the screenshot could not be written");
        co_return;
    }
    if (auto* bridge = world().platform().bridge)
        bridge->shareText(shareSubject, shareMessage, "file://" + file, kChooserTitle);
}

void GameOverFinal::OnSaveImage() {
    for (View* v : disableObjs) v->setActive(false);
    startCoroutine(SaveTask());
}

Co GameOverFinal::SaveTask() {
    co_await EndOfFrame{};
    auto png = std::make_shared<std::vector<unsigned char>>();
    auto done = std::make_shared<bool>(false);
    world().device().captureScreenPng([png, done](std::vector<unsigned char> bytes) {
        *png = std::move(bytes);
        *done = true;
    });
    while (!*done) co_await NextFrame{};
    if (!png->empty()) {
        const auto [w, h] = pngSize(*png);
        char texel[64];
        std::snprintf(texel, sizeof texel, "(%.5f, %.5f)", w ? 1.0 / w : 0.0, h ? 1.0 / h : 0.0);
        world().log().write(" screenImage.width" + std::to_string(w) + " texelSize" + texel);
        world().log().write("imagesBytes=" + std::to_string(png->size()));
        const std::string file =
            world().device().picturesPath() + "/Kwelmora/Kwelmora" + localStamp(world()) + ".png";
        if (world().device().writeFile(file, *png))
            path = file;
        else
            world().log().write("GameOverFinal: the picture could not be saved");
    }
    co_await EndOfFrame{};
    for (View* v : disableObjs) v->setActive(true);
    if (blickAnim) blickAnim->play("Play");
}

void GameOverFinal::OnHome() {
    world().loadScreen(world().screenName());
}

}  // namespace kw
