#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/net/AnswerTargets.hpp"

namespace kw {

// The partner banner list: other games the server offers ("reqMoreList"), one entry per
// banner. A tap on "GameZop" or "Qureka" visits that partner portal (with its visit counter,
// as the main menu's portal buttons do); any other entry opens its link with the system's
// handler, only when the link is an http or https address, and counts the click on the
// server ("reqMoreAppCount"). It sits on the shell's banner panel (NativeAds_Panel). Single
// instance `NativeAds_manager::inst(world)` while its screen is shown (and the server link's
// PartnerBanners).
//
// Design parameters: "AdsBox_prefab" (the template of one entry, carrying a
// MoreGameBannerItem), "content" (the list container), "scroller" (optional: the view whose
// automatic scroller, a SrolleEffect, is switched on once the list is filled).
class NativeAds_manager : public Behaviour, public PartnerBanners {
  public:
    NativeAds_manager(World& world, View* host, const nlohmann::json& params);
    ~NativeAds_manager() override;

    static NativeAds_manager* inst(World& world);

    // Whether a banner's link may be opened: an http or https address with a host.
    static bool IsWebAddress(const std::string& url);

    std::string AdsBox_prefab;
    View* content = nullptr;
    View* scroller = nullptr;

    // One entry per banner of MainManuManagament.banner, in list order. The entries of an
    // earlier list go first, so a list opened twice shows each partner once.
    void onCreateBannerAds() override;
    void ShowBannerPanel() override;
    // The tap of an ordinary banner.
    void ButtonClicked(const std::string& url, const std::string& name, const std::string& sku);

    void bind() override;
};

}  // namespace kw
