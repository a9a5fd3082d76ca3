#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/platform/Image.hpp"

namespace kw {

// The result panel of a match, filled each time it is shown: the title picture (win,
// lose or tie, in English or in Hindi by the stored language), the crown over the
// winner, the "Win" or "Loss" clip, and both players as the match showed them with
// their scores: the player's own and, on the right, the bot's score or the server's
// figure of the opponent. Its controls: Rematch (a notice a second later, which offers
// a new match) and Home.
//
// Design parameters: the title pictures "E_Win", "E_Lose", "E_Tie", "H_Win", "H_Lose",
// "H_Tie" (asset paths) and "Earned" (the coins line, {"english", "hindi"} with {0}).
class Multi_Win : public Behaviour {
  public:
    Multi_Win(World& world, View* host, const nlohmann::json& params);
    ~Multi_Win() override;

    static Multi_Win* inst(World& world);

    View* Title = nullptr;
    View *Img_1 = nullptr, *Ring_1 = nullptr, *Name_1 = nullptr, *Level_1 = nullptr,
         *Score_1 = nullptr, *Crown_1 = nullptr;
    View *Img_2 = nullptr, *Ring_2 = nullptr, *Name_2 = nullptr, *Level_2 = nullptr,
         *Score_2 = nullptr, *Crown_2 = nullptr;
    platform::Image E_Win, E_Lose, E_Tie, H_Win, H_Lose, H_Tie;
    View* RematchPopup = nullptr;

    enum class Outcome { Win, Lose, Tie };
    Outcome outcome() const { return outcome_; }

    void Fill();
    void Rematch();
    void Home();

    void bind() override;
    void onEnable() override;

  private:
    View* earned_ = nullptr;
    Outcome outcome_ = Outcome::Tie;
};

}  // namespace kw
