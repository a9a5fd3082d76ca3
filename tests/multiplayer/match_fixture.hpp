#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/World.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/multiplayer/Multi_QuetionQuiz.hpp"
#include "game/shell/ShellTargets.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {

// The sounds the screens ask for, in order.
struct FakeAudio : AudioService {
    std::vector<std::string> played, stopped;
    void S_Play(const std::string& name) override { played.push_back(name); }
    void M_Play(const std::string& name) override { played.push_back(name); }
    void S_Pause(const std::string&) override {}
    void Stop(const std::string& name) override { stopped.push_back(name); }
    void StopAll() override {}
    int Sound() const override { return 1; }
    void SetSound(int) override {}
    int Music() const override { return 1; }
    void SetMusic(int) override {}
    int count(const std::string& name) const {
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }
};

// A running game with the server link, logged in as "me" (Asha, level 4), that opens the
// "Multiplayer" screen on demand.
class MatchFixture : public ::testing::Test {
  protected:
    static constexpr const char* kServices = R"({"name":"MatchServices","views":[
        {"name":"ServerController","kind":"node","behaviours":[{"type":"ServerController"}]}]})";
    static constexpr const char* kSelf = "me";

    MatchFixture() {
        game.platform().assets.put("screens/MatchServices.json", kServices);
        game.loadScreen("MatchServices");
        game.frame();
        game.frame();
        game.world().setInstance<AudioService>(&audio);
        game.world().settings().setString("UserName", kSelf);
        auto& record = game.world().shared<SpaceScreenStatics>();
        record.UserName = "Asha";
        record.ltype = "social";
        record.UserLevel = 4;
        record.CoinsCounter = 1000;
    }
    ~MatchFixture() override { game.world().clearInstance<AudioService>(&audio); }

    // Question i: options "A i".."D i", the right one "B i" (or `right`).
    static nlohmann::json question(int i, const std::string& right = "B") {
        const std::string n = std::to_string(i);
        return {{"type", "text"},        {"que", "Question " + n}, {"options1", "A " + n},
                {"options2", "B " + n},  {"options3", "C " + n},   {"options4", "D " + n},
                {"ans", right + " " + n}};
    }
    static nlohmann::json user(const std::string& id, const std::string& name,
                               const std::string& level = "4") {
        return {{"_id", id},
                {"userid", id},
                {"name", name},
                {"ringpic", "http://server:7350/pictures/rings/ring-03.png"},
                {"profilepic", "http://server:7350/pictures/avatars/" + id + ".png"},
                {"level", level},
                {"ltype", "social"}};
    }
    // A match answer: the bot's (the player alone) or a real one (`users` in order).
    static nlohmann::json matchAnswer(bool bot, nlohmann::json users, int questions = 10,
                                      const std::string& room = "room-1") {
        nlohmann::json bank = nlohmann::json::array();
        for (int i = 0; i < questions; ++i) bank.push_back(question(i));
        return {{"status", true},
                {"msg", "matched"},
                {"listData",
                 {{"_id", room},
                  {"roomname", room},
                  {"isPlay", true},
                  {"language", "english"},
                  {"user", std::move(users)}}},
                {"dailyquestionbank", bank},
                {"isBot", bot}};
    }
    static nlohmann::json botMatch(int questions = 10) {
        return matchAnswer(true, nlohmann::json::array({user(kSelf, "Asha")}), questions);
    }
    static nlohmann::json realMatch(bool selfFirst = true) {
        auto users = selfFirst
                         ? nlohmann::json::array({user(kSelf, "Asha"), user("ravi", "Ravi", "7")})
                         : nlohmann::json::array({user("ravi", "Ravi", "7"), user(kSelf, "Asha")});
        return matchAnswer(false, users);
    }
    // A "resRandomScore" of `who`.
    static nlohmann::json score(const std::string& who, int total, bool right, bool next, int qno,
                                bool over = false) {
        return {{"status", true},
                {"msg", "score"},
                {"score",
                 {{"userid", who},
                  {"playcoin", total},
                  {"isans", right},
                  {"newQuestion", next},
                  {"isGameOver", over},
                  {"qno", qno}}}};
    }

    // Opens "Multiplayer" (its search leaves half a second later).
    void open() {
        game.loadScreen("Multiplayer");
        game.frame();
    }
    // Delivers the match answer and runs to the first question (matching panel, countdown,
    // fade).
    void startMatch(const nlohmann::json& answer) {
        game.platform().socket.deliver("resRandomConnect", answer);
        game.frame();
        ASSERT_TRUE(game.runUntil([&] { return quiz().Ended() || firstQuestionShown(); }, 20));
    }
    bool firstQuestionShown() {
        return game.shown("Q_Text") && !game.text("Q_Text").empty() &&
               game.view("Option_Img_A").interactable();
    }
    // Picks option `letter` of the shown question.
    void pick(char letter) { game.click(std::string("Option_Img_") + letter); }
    // Runs until the question `index` is on screen with its options enabled.
    bool waitForQuestion(int index, double maxSeconds = 20) {
        return game.runUntil(
            [&] {
                return quiz().qNumer == index && game.view("Option_Img_A").interactable() &&
                       game.text("Q_Text") == "Question " + std::to_string(index);
            },
            maxSeconds);
    }

    Multi_QuetionQuiz& quiz() { return *Multi_QuetionQuiz::inst(game.world()); }
    Multi_QuetionQuizStatics& scores() { return Multi_QuetionQuiz::Statics(game.world()); }
    std::vector<sim::SocketEmit> sent(const std::string& event) {
        return game.platform().socket.emitted(event);
    }

    sim::SimGame game;
    FakeAudio audio;
};

}  // namespace kw::test
