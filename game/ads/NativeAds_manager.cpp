#include "game/ads/NativeAds_manager.hpp"

#include <algorithm>
#include <cctype>

#include "game/ads/MoreGameBannerItem.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/MainManuManagamentStatics.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/PartnerPortals.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(NativeAds_manager);

NativeAds_manager::NativeAds_manager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<NativeAds_manager>(this);
    world.setInstance<PartnerBanners>(this);
}

NativeAds_manager::~NativeAds_manager() {
    world().clearInstance<PartnerBanners>(this);
}

NativeAds_manager* NativeAds_manager::inst(World& world) {
    return world.instance<NativeAds_manager>();
}

bool NativeAds_manager::IsWebAddress(const std::string& url) {
    std::string scheme;
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    const auto hostStart = colon + 3;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' ||
        url[hostStart] == '#')
        return false;
    // No blanks or control characters anywhere: the system's handler gets the text as it is.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

void NativeAds_manager::bind() {
    Screen& s = screen();
    AdsBox_prefab = params().value("AdsBox_prefab", "");
    if (!s.hasTemplate(AdsBox_prefab))
        throw MissingView(s.name(), AdsBox_prefab, "NativeAds_manager: the banner template");
    content = &s.view(params().value("content", ""));
    const std::string scroll = params().value("scroller", "");
    scroller = scroll.empty() ? nullptr : &s.view(scroll);
}

void NativeAds_manager::ShowBannerPanel() {
    host()->setActive(true);
}

void NativeAds_manager::onCreateBannerAds() {
    for (const auto& entry : content->children()) screen().destroy(*entry);
    for (const auto& banner : world().shared<MainManuManagamentStatics>().banner) {
        View& entry = screen().instantiate(AdsBox_prefab, *content);
        auto* item = MoreGameBannerItem::On(entry);
        if (!item)
            throw MissingView(screen().name(), AdsBox_prefab,
                              "the banner carries MoreGameBannerItem");
        item->Sku_Name = banner.sku_name;
        item->SetPicture(banner.pic);
        if (item->label) item->label->setText(banner.name);
        if (banner.name == "GameZop")
            item->onTap = [this] { portals::Visit(world(), Portal::GameZop); };
        else if (banner.name == "Qureka")
            item->onTap = [this] { portals::Visit(world(), Portal::Qureka); };
        else
            item->onTap = [this, banner] {
                ButtonClicked(banner.link, banner.name, banner.sku_name);
            };
        entry.setActive(true);
    }
    if (scroller)
        for (const auto& b : screen().behaviours())
            if (b->host() == scroller && b->typeName() == "SrolleEffect") b->setEnabled(true);
}

void NativeAds_manager::ButtonClicked(const std::string& url, const std::string& name,
                                      const std::string& sku) {
    world().log().write(url);
    if (!IsWebAddress(url)) {
        world().log().write(
            "NativeAds_manager: the banner's link is not an http or https "
            "address; it is not opened");
        return;
    }
    world().device().openUrl(url);
    if (name != "GameZop")
        if (auto* server = ServerController::inst(world())) server->OnMoreAppCountRequest(sku);
}

}  // namespace kw
