#pragma once
#include <array>
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"

namespace kw {

// The audience poll's panel ("audip"): for ten seconds after it is shown its four bars
// flicker, then they settle on the poll's result with their percentages and the close
// control `Ok_btn` appears. Closing the panel starts the question clock again.
class AudionsPoll : public Behaviour {
  public:
    static constexpr double kFlickerSeconds = 10;

    AudionsPoll(World& world, View* host, const nlohmann::json& params);

    // The behaviour on `view`, or nullptr.
    static AudionsPoll* On(View& view);

    std::array<float, 4> Values{};      // the poll's result per option, 0 to 1
    double TimeCounter = 0;             // seconds since the panel was shown
    std::array<float, 10> fakevalue{};  // slots 0-3 drive the bars while they flicker

    void bind() override;
    void onEnable() override;
    void fixedUpdate() override;

  private:
    std::array<View*, 4> AudiLevel{};
    View* Ok_btn = nullptr;
    bool togglesStarted_ = false;
    bool settled_ = false;
};

}  // namespace kw
