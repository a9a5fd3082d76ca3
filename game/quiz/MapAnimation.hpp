#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/platform/Image.hpp"

namespace kw {

// The decorative map of user pins: each pin gets a random picture of its own list and a
// random mark 0 to 4 when the map starts; every frame schedules one check, 0.5 to 1
// second later, that shows each pin marked 1 whose x is below a random value in
// [-2.5, 2.5] and hides each pin whose x is below -3 or above 4.
//
// Design parameter: "pins": [{"view": "<pin view>", "pictures": ["<asset path>", ...]}].
class MapAnimation : public Behaviour {
  public:
    MapAnimation(World& world, View* host, const nlohmann::json& params);

    struct Pin {
        View* view = nullptr;
        std::vector<platform::Image> pictures;
        int mark = 0;
    };
    const std::vector<Pin>& pins() const { return pins_; }

    // One check of the pins.
    void CheckPins();

    void bind() override;
    void start() override;
    void update() override;

  private:
    std::vector<Pin> pins_;
};

}  // namespace kw
