#pragma once
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/platform/Image.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// The ring choice panel that follows every registration: one entry per ring the server
// offered (the player record's `ringlist`), a preview around the player's picture, and
// the confirm button, which sends the chosen ring and opens the main menu. There is no
// way to skip it. Single instance `RingCreation::inst(world)` while its screen is shown,
// registered as the shell's RingChoice.
//
// Views: "RingPanel" (the panel), "Profile", "ProfileRing" (images), "content" (the
// list), "scrollbar" (slider), "ErorrTxt" (pick-a-ring warning), "RingSelect_btn"
// (confirm); template "RingItem". Design parameter (or data of the host view):
// "RingList", the asset paths of the placeholder ring images, one per list position.
class RingCreation : public Behaviour, public RingChoice {
  public:
    static constexpr const char* kItemTemplate = "RingItem";

    RingCreation(World& world, View* host, const nlohmann::json& params);
    ~RingCreation() override;

    static RingCreation* inst(World& world);

    View* RingPanel = nullptr;
    View* Profile = nullptr;
    View* content = nullptr;
    View* ProfileRing = nullptr;
    View* scrollbar = nullptr;
    View* ErorrTxt = nullptr;
    std::vector<platform::Image> RingList;
    std::string link = "";  // the chosen ring's address

    // RingChoice: builds and opens the panel.
    void OnCreateRing() override;
    void OnSelectRing();

    // The placeholder of a list position (empty past the end of RingList).
    platform::Image Placeholder(int index) const;

    void bind() override;
};

}  // namespace kw
