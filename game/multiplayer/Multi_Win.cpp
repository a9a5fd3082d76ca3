/*
 * Turns a finished match into its result panel. Fill settles the outcome first, from the local
 * scores in a bot match and from the server's record in a real one, and the title, crowns and
 * sound follow from it. Faces, names and levels are copied from the views of the running quiz
 * screen, so that screen must still exist. Fill runs when the panel is enabled, and the quiz calls
 * it again if a new result arrives while the panel is showing.
 */
#include "game/multiplayer/Multi_Win.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Language.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/multiplayer/MatchViews.hpp"
#include "game/multiplayer/Multi_QuetionQuiz.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(Multi_Win);

namespace {

// A missing or non-string parameter gives an empty image.
platform::Image Picture(const nlohmann::json& params, const char* key) {
    const auto it = params.find(key);
    if (it == params.end() || !it->is_string()) return {};
    return {"asset:" + it->get<std::string>()};
}

}  // namespace

Multi_Win::Multi_Win(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    // Registered so that the quiz can find the panel and refill it when it is already visible.
    world.setInstance<Multi_Win>(this);
}

Multi_Win::~Multi_Win() = default;

Multi_Win* Multi_Win::inst(World& world) {
    return world.instance<Multi_Win>();
}

void Multi_Win::bind() {
    Screen& s = screen();
    Title = &s.image("Title");
    Img_1 = &s.image("Img_1");
    Ring_1 = &s.image("Ring_1");
    Name_1 = &s.text("Name_1");
    Level_1 = &s.text("Level_1");
    Score_1 = &s.text("Score_1");
    Crown_1 = &s.view("Crown_1");
    Img_2 = &s.image("Img_2");
    Ring_2 = &s.image("Ring_2");
    Name_2 = &s.text("Name_2");
    Level_2 = &s.text("Level_2");
    Score_2 = &s.text("Score_2");
    Crown_2 = &s.view("Crown_2");
    RematchPopup = &s.view("RematchPopup");
    earned_ = &s.text("Result_Coins_txt");
    E_Win = Picture(params(), "E_Win");
    E_Lose = Picture(params(), "E_Lose");
    E_Tie = Picture(params(), "E_Tie");
    H_Win = Picture(params(), "H_Win");
    H_Lose = Picture(params(), "H_Lose");
    H_Tie = Picture(params(), "H_Tie");
    s.button("Rematch_btn").onClick.add([this] { Rematch(); });
    s.button("Result_Home_btn").onClick.add([this] { Home(); });
}

void Multi_Win::onEnable() {
    Fill();
}

void Multi_Win::Fill() {
    auto* quiz = Multi_QuetionQuiz::inst(world());
    // Without the quiz screen there is nothing to copy, so the panel and the last outcome stay as
    // they were.
    if (!quiz) return;
    const auto& st = Multi_QuetionQuiz::Statics(world());
    const auto& over = quiz->gameOvers.gameovedata;
    int opponentScore = 0;
    if (quiz->IsBot()) {
        opponentScore = st.OpponentScore;
        // The bot exists only on this side, so both scores are local: 200 against 150 is a win,
        // 150 against 150 a tie.
        outcome_ = st.MyScore > st.OpponentScore   ? Outcome::Win
                   : st.MyScore < st.OpponentScore ? Outcome::Lose
                                                   : Outcome::Tie;
    } else {
        opponentScore = over.coin;
        // The draw flag is tested first, so the winner's id does not matter in a draw. Otherwise
        // any winner other than this player means a loss.
        outcome_ = over.isDrawGame                                         ? Outcome::Tie
                   : over.winuserid == SpaceScreenStatics::UserID(world()) ? Outcome::Win
                                                                           : Outcome::Lose;
    }
    const bool hindi = language::IsHindi(world());
    switch (outcome_) {
        case Outcome::Win:
            Title->setImage(hindi ? H_Win : E_Win);
            break;
        case Outcome::Lose:
            Title->setImage(hindi ? H_Lose : E_Lose);
            break;
        case Outcome::Tie:
            Title->setImage(hindi ? H_Tie : E_Tie);
            break;
    }
    // In a tie both crowns are hidden. Both are set on each call, since a refill may change the
    // outcome.
    Crown_1->setActive(outcome_ == Outcome::Win);
    Crown_2->setActive(outcome_ == Outcome::Lose);
    // A tie plays no clip.
    if (outcome_ != Outcome::Tie)
        if (auto* audio = world().instance<AudioService>())
            audio->S_Play(outcome_ == Outcome::Win ? "Win" : "Loss");

    // Copies the image already in the quiz's view, so nothing is downloaded again.
    Img_1->setImage(quiz->MyPlayer_Img->image());
    Ring_1->setImage(quiz->MyPlayer_Ring->image());
    Name_1->setText(quiz->MyPlayer_Name->text());
    // A level is copied with its face (the legacy one in Hindi), so it is not converted again.
    Level_1->setFont(quiz->MyPlayer_Level->font());
    Level_1->setText(quiz->MyPlayer_Level->text());
    // Read from the shared scores, which ShowGameOver may have replaced with the server's figure
    // just before.
    Score_1->setText(std::to_string(st.MyScore));
    // The bot's face has its own view on the match screen, and Opponent_Img is hidden in a bot
    // match.
    const View* opponentPicture = quiz->IsBot() ? quiz->Bot_Img : quiz->Opponent_Img;
    Img_2->setImage(opponentPicture->image());
    Ring_2->setImage(quiz->Opponent_Ring->image());
    Name_2->setText(quiz->Opponent_Name->text());
    Level_2->setFont(quiz->Opponent_Level->font());
    Level_2->setText(quiz->Opponent_Level->text());
    Score_2->setText(std::to_string(opponentScore));
    // The player's match score fills the "{0}" of the design text: three right answers at 50 coins
    // put 150 there. Without an "Earned" parameter the line is empty.
    match::Write(world(), *earned_,
                 match::SayDesign(world(), params().value("Earned", nlohmann::json()),
                                  std::to_string(st.MyScore)));
}

// Only schedules the popup; the match itself is not restarted here.
void Multi_Win::Rematch() {
    invoke(1.0, [this] { RematchPopup->setActive(true); });
}

void Multi_Win::Home() {
    world().loadScreen("MainManu");
}

}  // namespace kw
