#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"

namespace kw {

// The 3-2-1 countdown before a match, each time its panel is shown: "3", "2", "1" a second
// apart, then the countdown picture fades out ("Fade_out") while the play panel shows; once
// the picture is fully transparent it hides, the question panel comes in ("Que_Show") and
// the match starts with the latest match answer (Multi_QuetionQuiz::SetUserData).
class Counter : public Behaviour {
  public:
    Counter(World& world, View* host, const nlohmann::json& params);

    View* Counter_Pnl = nullptr;  // the countdown picture, with the clip "Fade_out"
    View* PlayPnl = nullptr;
    View* Que_Pnl = nullptr;  // with the clip "Que_Show"
    View* Counter_txt = nullptr;

    void bind() override;
    void onEnable() override;

  private:
    Co CountDown();
};

}  // namespace kw
