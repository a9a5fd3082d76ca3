#include "game/accounts/GetImageFromUrl.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(GetImageFromUrl);

namespace {
constexpr std::size_t kShortestUrl = 5;  // an address this short or shorter is not loaded
}

GetImageFromUrl::GetImageFromUrl(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    const auto url = params.find("Url");
    if (url != params.end() && url->is_string()) Url = url->get<std::string>();
}

GetImageFromUrl::~GetImageFromUrl() {}

void GetImageFromUrl::bind() {
    const auto name = params().value("image", std::string());
    image_ = name.empty() ? host() : &screen().image(name);
}

void GetImageFromUrl::start() {
    if (!image_) return;
    // Nothing (and no old picture) shows while loading, or when nothing loads.
    image_->setImage(platform::Image{});
    if (Url.size() <= kShortestUrl) return;
    auto* http = world().platform().http;
    if (!http) return;
    http->getImage(Url, whileAlive([this](std::optional<platform::Image> picture) {
                       if (!picture || picture->empty()) return;
                       image_->setImage(*picture);
                   }));
}

}  // namespace kw
