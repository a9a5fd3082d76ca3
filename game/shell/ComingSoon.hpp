#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"

namespace kw {

// An entry (a button) to a part of the game that is still being built. While its part is
// missing the entry says so: its label reads "Coming soon" (Hindi "जल्द आ रहा है") and the
// entry takes no clicks. The part is there once the screen it opens has a design, or the
// controller it needs is in the game; the label then hides itself and the entry works.
//
// Design parameters:
//   "screen":    the screen the entry opens (ready once assets/screens/<screen>.json exists)
//   "behaviour": the controller the entry needs (ready once the game registers that type)
//   "button":    the entry's button (default: the view it is on; a name is looked up from
//                that view down, then on the screen)
//   "label":     the text view that says the part is coming (optional; looked up the same way)
// With both "screen" and "behaviour" the part is ready when both are.
class ComingSoon : public Behaviour {
  public:
    static constexpr const char* kEnglish = "Coming soon";
    static constexpr const char* kHindi = "जल्द आ रहा है";

    ComingSoon(World& world, View* host, const nlohmann::json& params);

    // Whether the part the entry leads to is in the game.
    bool ready() const { return ready_; }

    void bind() override;
    void awake() override;
    void update() override;

  private:
    View* lookUp(const char* key) const;

    View* button_ = nullptr;
    View* label_ = nullptr;
    bool ready_ = true;
};

}  // namespace kw
