/*
 * Runs a quiz match from the first question to the result panel. SetUserData resets the state and
 * loads a question; an answer or an expired clock then leads, after a short wait, to a clip whose
 * events load the next question and enable its options. Against a bot, the flags MyAns and OPAns
 * decide when to move on; against a real player, the server's messages do. Every ending passes
 * through EndMatch, whose ended_ flag stops waiting coroutines and late events from touching a
 * finished match.
 */
#include "game/multiplayer/Multi_QuetionQuiz.hpp"

#include <algorithm>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/multiplayer/ManageMultiplayerScene.hpp"
#include "game/multiplayer/MatchViews.hpp"
#include "game/multiplayer/Multi_Win.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/TimerManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(Multi_QuetionQuiz);

namespace {

constexpr const char* kWhite = "#FFFFFFFF";
constexpr const char* kNextClip = "Multiplayer_NextQue";
constexpr double kNextQuestionWait = 1.0;
// An option's index, 0 to 3, picks the letter that ends its view names, so index 2 is
// "Option_txt_C" and "Option_Img_C".
constexpr const char* kLetters[] = {"A", "B", "C", "D"};

// A value of another type counts as missing and gives `fallback`.
std::string Param(const nlohmann::json& params, const char* key, const std::string& fallback) {
    const auto it = params.find(key);
    return it != params.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

Multi_QuetionQuiz::Multi_QuetionQuiz(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    // Registered under its own type and under both interfaces, so code that knows only MatchScreen
    // or MatchTimeout can still reach the match.
    world.setInstance<Multi_QuetionQuiz>(this);
    world.setInstance<MatchScreen>(this);
    world.setInstance<MatchTimeout>(this);
}

Multi_QuetionQuiz::~Multi_QuetionQuiz() {
    world().clearInstance<MatchScreen>(this);
    world().clearInstance<MatchTimeout>(this);
}

Multi_QuetionQuiz* Multi_QuetionQuiz::inst(World& world) {
    return world.instance<Multi_QuetionQuiz>();
}

Multi_QuetionQuizStatics& Multi_QuetionQuiz::Statics(World& world) {
    return world.shared<Multi_QuetionQuizStatics>();
}

void Multi_QuetionQuiz::bind() {
    Screen& s = screen();
    MyPlayer_Img = &s.image("MyPlayer_Img");
    MyPlayer_Ring = &s.image("MyPlayer_Ring");
    MyPlayer_Name = &s.text("MyPlayer_Name");
    MyPlayer_Score = &s.text("MyPlayer_Score");
    MyPlayer_Ans = &s.image("MyPlayer_Ans");
    MyPlayer_Level = &s.text("MyPlayer_Level");
    Opponent_Img = &s.image("Opponent_Img");
    Opponent_Ring = &s.image("Opponent_Ring");
    Opponent_Name = &s.text("Opponent_Name");
    Opponent_Score = &s.text("Opponent_Score");
    Opponent_Ans = &s.image("Opponent_Ans");
    Opponent_Level = &s.text("Opponent_Level");
    Bot_Img = &s.image(Param(params(), "Bot_Img", "Opponent_Bot_Img"));
    Q_Img = &s.image("Q_Img");
    Q_Text = &s.text("Q_Text");
    for (std::size_t i = 0; i < 4; ++i) {
        Option_txt[i] = &s.text(std::string("Option_txt_") + kLetters[i]);
        Option_Img[i] = &s.button(std::string("Option_Img_") + kLetters[i]);
        // Captured by value, so each button keeps its own index after the loop has moved on.
        const int index = static_cast<int>(i);
        Option_Img[i]->onClick.add([this, index] { SelectAns(index); });
    }
    Match_Panel = &s.view("Match_Panel");
    // The clip drives the change of question through these two event names; a clip that does not
    // send them leaves the match on the old question.
    Match_Panel->onClipEvent.add([this](const std::string& event) {
        if (event == "LoadNextQuistion") LoadNextQuistion();
        if (event == "EnableOpation") EnableOpation();
    });
    Gameover_Pnl = &s.view("Gameover_Pnl");
    Quit_Pnl = &s.view("Quit_Pnl");
    s.button("MatchQuit_btn").onClick.add([this] { Quit_Pnl->setActive(true); });
    s.button("Quit_Yes_btn").onClick.add([this] { Home(); });
    userRings = RingTableFromDesign(params().value("userRings", nlohmann::json::array()));
    Bot_Profile = match::PicturesFromDesign(params().value("Bot_Profile", nlohmann::json()));
    // The member's initial colour is passed as the fallback, so a design without the parameter
    // keeps it.
    right_ = Param(params(), "RightMark", right_);
    wrong_ = Param(params(), "WrongMark", wrong_);
}

// The back key toggles the quit panel, but only between SetUserData and the end of the match.
void Multi_QuetionQuiz::update() {
    if (!world().backReleased() || !started_ || ended_) return;
    Quit_Pnl->setActive(!Quit_Pnl->activeSelf());
}

// ---- The start ----

void Multi_QuetionQuiz::fillSide(const User& user, View& picture, View& ring, View& name,
                                 View& level) {
    // Level is the one text here that goes through Write, because its prefix is in the player's
    // language; the name is set as it came.
    match::ShowPicture(*this, picture, user.profilepic);
    picture.setActive(true);
    name.setText(user.name);
    match::ShowRing(userRings, ring, user.ringpic);
    match::Write(world(), level, match::Say(world(), "Level ", "स्तर ") + user.level);
}

void Multi_QuetionQuiz::SetUserData() {
    auto& st = Statics(world());
    // The scores live in the world and still hold the previous match's figures, so they must be
    // cleared before the first answer is counted.
    st.MyScore = 0;
    st.OpponentScore = 0;
    qNumer = 0;
    serverQuestion_ = 0;
    started_ = true;
    ended_ = false;
    const auto& users = multiPlayerData.listData.user;
    if (IsBot()) {
        if (users.empty()) {
            world().log().write("Multi_QuetionQuiz: a bot match without the player");
            return;
        }
        fillSide(users[0], *MyPlayer_Img, *MyPlayer_Ring, *MyPlayer_Name, *MyPlayer_Level);
        if (!Bot_Profile.empty())
            Bot_Img->setImage(Bot_Profile[static_cast<std::size_t>(
                world().random().range(0, static_cast<int>(Bot_Profile.size())))]);
        Bot_Img->setActive(true);
        Opponent_Img->setActive(false);
        auto& settings = world().settings();
        // The name and ring index were stored by MatchingPlayer::Fill, so the bot keeps the
        // identity the player has already seen.
        Opponent_Name->setText(settings.getString(keys::BoatName, ""));
        const int ring = settings.getInt(keys::BoatRing, 0);
        // The index was drawn from the matching panel's table, which is a separate design
        // parameter, so it is checked against this one. An index outside it leaves the ring image
        // unchanged.
        if (ring >= 0 && ring < static_cast<int>(userRings.size()))
            Opponent_Ring->setImage(userRings[static_cast<std::size_t>(ring)].ring);
        // A bot plays at the player's level (copied with its face).
        Opponent_Level->setFont(MyPlayer_Level->font());
        Opponent_Level->setText(MyPlayer_Level->text());
    } else {
        Bot_Img->setActive(false);
        const std::string self = SpaceScreenStatics::UserID(world());
        for (const auto& user : users) {
            if (user.userid == self)
                fillSide(user, *MyPlayer_Img, *MyPlayer_Ring, *MyPlayer_Name, *MyPlayer_Level);
            else
                fillSide(user, *Opponent_Img, *Opponent_Ring, *Opponent_Name, *Opponent_Level);
        }
    }
    MyPlayer_Score->setText("0");
    Opponent_Score->setText("0");
    LoadQue();
    // The first question comes in with the question panel; later ones with the animation.
    setOptionsEnabled(true);
}

// ---- One question ----

void Multi_QuetionQuiz::LoadQue() {
    // A new round begins with nobody having answered; a flag left set would let NextQLoad move on
    // after a single answer.
    MyAns = false;
    OPAns = false;
    const auto& bank = multiPlayerData.dailyquestionbank;
    // Past the end of the bank nothing is drawn and the clock is not started, so the previous
    // question stays on the screen.
    if (qNumer < 0 || qNumer >= static_cast<int>(bank.size())) {
        world().log().write("Multi_QuetionQuiz: the match has no question " +
                            std::to_string(qNumer));
        return;
    }
    startClock();
    MyPlayer_Ans->setActive(false);
    Opponent_Ans->setActive(false);
    const auto& q = bank[static_cast<std::size_t>(qNumer)];
    world().log().write("<color=green> ANS = " + match::Clean(q.ans) + "</color>");
    // Any type other than "text" is taken as a picture question, with `que` as the address to
    // download.
    if (q.type == "text") {
        Q_Img->setActive(false);
        Q_Text->setActive(true);
        Q_Text->setText(match::Clean(q.que));
    } else {
        Q_Img->setActive(true);
        Q_Text->setActive(false);
        match::ShowPicture(*this, *Q_Img, match::Clean(q.que));
    }
    const std::array<const std::string*, 4> options = {&q.options1, &q.options2, &q.options3,
                                                       &q.options4};
    for (std::size_t i = 0; i < 4; ++i) {
        // Kept in cleaned form because SelectAns compares these texts with the cleaned right
        // answer; both sides must go through Clean alike.
        TempAns[i] = match::Clean(*options[i]);
        Option_txt[i]->setText(TempAns[i]);
    }
    if (IsBot()) startCoroutine(BotAnswer());
    for (std::size_t i = 0; i < 4; ++i) {
        // Undoes the right or wrong colour that SelectAns gave the chosen option in the last
        // question.
        Option_Img[i]->setColor(kWhite);
        Option_txt[i]->setColor(kWhite);
    }
}

// Both draws are made before the wait. `r` is 0 to 8 and odd means right, and the delay is 5 plus
// 0 to 3 seconds: draws of 3 and 2 give a right answer after 7 seconds and 50 more coins.
Co Multi_QuetionQuiz::BotAnswer() {
    auto& random = world().random();
    const int r = random.range(0, 9);
    const int delay = 5 + random.range(0, 4);
    co_await Wait{static_cast<double>(delay)};
    // The match can end during the wait, and a score added now would change a result already
    // shown.
    if (ended_) co_return;
    auto& st = Statics(world());
    const bool right = r % 2 == 1;
    mark(*Opponent_Ans, right);
    if (right) st.OpponentScore += coin;
    Opponent_Score->setText(std::to_string(st.OpponentScore));
    // Player and bot may answer in either order; whichever comes second finds both flags set in
    // NextQLoad and starts the move to the next question.
    OPAns = true;
    NextQLoad();
}

void Multi_QuetionQuiz::SelectAns(int index) {
    if (!started_ || ended_ || index < 0 || index > 3) return;
    // Disabled before anything is judged, so a second tap cannot answer the same question again.
    setOptionsEnabled(false);
    const auto& bank = multiPlayerData.dailyquestionbank;
    if (qNumer >= static_cast<int>(bank.size())) return;
    const auto i = static_cast<std::size_t>(index);
    // Compares texts, not positions, so two options with the same text are judged alike.
    const bool right = TempAns[i] == match::Clean(bank[static_cast<std::size_t>(qNumer)].ans);
    Option_txt[i]->setColor(kWhite);
    Option_Img[i]->setColor(right ? right_ : wrong_);
    mark(*MyPlayer_Ans, right);
    auto& st = Statics(world());
    if (right) {
        // In a real match this sum is provisional: SetAnsOpponent later replaces it with the
        // server's count. A right answer at 100 shows 150 at once, then whatever the server
        // reports.
        st.MyScore += coin;
        MyPlayer_Score->setText(std::to_string(st.MyScore));
    }
    if (!IsBot())
        if (auto* link = ServerController::inst(world()))
            link->OnGiveAns(SpaceScreenStatics::UserID(world()), right, roomname(),
                            right ? coin : 0, TempAns[i], qNumer);
    Match_Panel->stopClip();
    MyAns = true;
    // A real match does not move on here; it waits for the server to announce the next question
    // through SetAnsOpponent.
    if (IsBot()) NextQLoad();
}

// In a bot match the clock closes the question for both sides by setting both flags, adding no
// score. In a real match it sends a miss with an empty text and no coins, and the server decides
// what follows.
void Multi_QuetionQuiz::TimeOut() {
    if (!started_ || ended_) return;
    setOptionsEnabled(false);
    if (IsBot()) {
        MyAns = true;
        OPAns = true;
        NextQLoad();
        return;
    }
    if (auto* link = ServerController::inst(world()))
        link->OnGiveAns(SpaceScreenStatics::UserID(world()), false, roomname(), 0, "", qNumer);
}

void Multi_QuetionQuiz::NextQLoad() {
    // nextPending_ lets one change of question run at a time. If the clock expires in the second
    // after both have answered, TimeOut calls this again, and without the flag the clip would be
    // started twice.
    if (MyAns && OPAns && !nextPending_) {
        nextPending_ = true;
        startCoroutine(NextQuestionAfter(kNextQuestionWait));
    }
}

Co Multi_QuetionQuiz::NextQuestionAfter(double seconds) {
    co_await Wait{seconds};
    if (ended_) co_return;
    // Only starts the clip; the question itself changes when the clip's "LoadNextQuistion" event
    // arrives.
    Match_Panel->play(kNextClip);
}

void Multi_QuetionQuiz::LoadNextQuistion() {
    if (ended_) return;
    // Cleared here and not when the clip starts, so requests made while it plays are still
    // ignored.
    nextPending_ = false;
    if (IsBot()) {
        ++qNumer;
        // Questions count from 0, so 9 is the tenth and last; when qNumer reaches 10 the match is
        // over.
        if (qNumer <= kBotQuestions - 1) {
            LoadQue();
        } else {
            StopCountdown();
            Gameover();
        }
        return;
    }
    // The question the server is on: one after the last it closed (after a reconnect the
    // match may have moved on by more than one).
    qNumer = std::max(qNumer + 1, serverQuestion_);
    LoadQue();
}

void Multi_QuetionQuiz::EnableOpation() {
    if (ended_) return;
    setOptionsEnabled(true);
}

// ---- The server's answers ----

void Multi_QuetionQuiz::SetAnsOpponent(const GiveAns& answer) {
    // The answer is kept even when the checks below ignore it.
    giveAns = answer;
    if (!started_ || ended_ || IsBot()) return;
    const auto& score = answer.score;
    // A negative number means the message names no question and counts as the current one. A late
    // answer to an earlier question still updates the score but must not mark the question now
    // shown.
    const bool thisQuestion = score.qno < 0 || score.qno == qNumer;
    const std::string self = SpaceScreenStatics::UserID(world());
    auto& st = Statics(world());
    if (score.userid != self) {
        if (thisQuestion) mark(*Opponent_Ans, score.isans);
        Opponent_Score->setText(std::to_string(score.playcoin));
    } else {
        // The server's count is the one shown.
        st.MyScore = score.playcoin;
        MyPlayer_Score->setText(std::to_string(st.MyScore));
        if (thisQuestion) mark(*MyPlayer_Ans, score.isans);
    }
    if (score.newQuestion) {
        // The maximum keeps a late or repeated message from moving the match back. If question 4
        // is closed while the screen is on 2, this becomes 5, and LoadNextQuistion goes to max(3,
        // 5) = 5.
        serverQuestion_ = std::max(serverQuestion_, (score.qno < 0 ? qNumer : score.qno) + 1);
        // While a change is pending, a further message only raises serverQuestion_, which
        // LoadNextQuistion reads when the clip gets there.
        if (!nextPending_) {
            nextPending_ = true;
            startCoroutine(NextQuestionAfter(kNextQuestionWait));
        }
    }
}

void Multi_QuetionQuiz::ShowGameOver(const GameOvers& record) {
    const bool shown = Gameover_Pnl->activeInHierarchy();
    gameOvers = record;
    const std::string self = SpaceScreenStatics::UserID(world());
    // The record's figure for this player replaces the local score; it must be in place before the
    // result panel is filled, since Multi_Win::Fill reads it.
    if (!IsBot() && record.gameovedata.frienduserid == self)
        Statics(world()).MyScore = record.gameovedata.friendcoin;
    EndMatch();
    if (!shown) {
        // Showing the panel makes Multi_Win fill itself from gameOvers and the scores, so both are
        // set first. A panel already on the screen is refilled directly instead, except in a bot
        // match, whose result was worked out locally.
        Gameover_Pnl->setActive(true);
    } else if (!IsBot()) {
        if (auto* result = Multi_Win::inst(world())) result->Fill();
    }
}

void Multi_QuetionQuiz::OpponentDisConnect() {
    if (IsBot()) return;
    // Writes the result locally, as a win for this player, in the same record the server's result
    // would use, so Multi_Win needs no separate case.
    gameOvers.gameovedata.winuserid = SpaceScreenStatics::UserID(world());
    gameOvers.gameovedata.isDrawGame = false;
    const bool shown = Gameover_Pnl->activeInHierarchy();
    EndMatch();
    if (!shown)
        Gameover_Pnl->setActive(true);
    else if (auto* result = Multi_Win::inst(world()))
        result->Fill();
}

void Multi_QuetionQuiz::StopCountdown() {
    if (auto* audio = world().instance<AudioService>()) audio->Stop("countdowun");
}

// ---- The end ----

void Multi_QuetionQuiz::Gameover() {
    // Reached only in a bot match, after its last question; a real match ends through ShowGameOver
    // or OpponentDisConnect.
    StopCountdown();
    if (auto* link = ServerController::inst(world()))
        link->OnCallGameOver(Statics(world()).MyScore, true);
    EndMatch();
    Gameover_Pnl->setActive(true);
}

void Multi_QuetionQuiz::EndMatch() {
    // Set first, because BotAnswer, NextQuestionAfter and the clip's events test it when they
    // wake. This can run more than once for a match, for instance when ShowGameOver follows
    // Gameover.
    ended_ = true;
    nextPending_ = false;
    stopClock();
    setOptionsEnabled(false);
    Quit_Pnl->setActive(false);
    if (auto* scene = ManageMultiplayerScene::inst(world())) scene->Closed();
}

void Multi_QuetionQuiz::Home() {
    StopCountdown();
    world().loadScreen("MainManu");
}

// ---- Views ----

void Multi_QuetionQuiz::setOptionsEnabled(bool enabled) {
    for (View* option : Option_Img) option->setInteractable(enabled);
}

// The mark stays visible until LoadQue hides it for the next question.
void Multi_QuetionQuiz::mark(View& view, bool right) {
    view.setColor(right ? right_ : wrong_);
    view.setActive(true);
}

void Multi_QuetionQuiz::stopClock() {
    if (auto* clock = TimerManager::inst(world())) clock->StopTimer();
}

void Multi_QuetionQuiz::startClock() {
    if (auto* clock = TimerManager::inst(world())) clock->StartTimer();
}

}  // namespace kw
