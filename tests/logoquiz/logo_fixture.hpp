#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/logoquiz/LogoPlayManager.hpp"
#include "game/logoquiz/LogoQuiz.hpp"
#include "game/logoquiz/LogoQuizLevelitem.hpp"
#include "game/model/PlayerRecord.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {

// The logo quiz screen of the shipped design on a running game with the server link: the
// tests answer its requests as the server would and serve its pictures.
class LogoFixture : public ::testing::Test {
  protected:
    static constexpr const char* kServices = R"({"name":"LogoServices","views":[
        {"name":"ServerController","kind":"node","behaviours":[{"type":"ServerController"}]},
        {"name":"AudioManager","kind":"node","behaviours":[{"type":"AudioManager"}]}]})";

    LogoFixture() {
        game.platform().assets.put("screens/LogoServices.json", kServices);
        game.platform().settings.setString("UserName", "user-1");
        game.platform().settings.setString("GameMode", "online");
        game.loadScreen("LogoServices");
        game.frame();
        game.frame();
        game.world().shared<SpaceScreenStatics>().ltype = "guest";
    }

    // A level list of `levels` entries with the account on `current`, `solved` logos in.
    static nlohmann::json levelList(int levels, int current, int solved) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < levels; ++i)
            list.push_back({{"src", "http://pics.example/level-" + std::to_string(i) + ".png"},
                            {"name", "Level " + std::to_string(i)}});
        return {{"status", true},   {"msg", "Level list"},      {"completeAns", solved},
                {"totalans", 0},    {"completelevel", current}, {"totalLevel", levels},
                {"listLevel", list}};
    }
    static std::string picture(int level, int i) {
        return "http://pics.example/logos/" + std::to_string(level) + "/" + std::to_string(i) +
               ".png";
    }
    // The logos of a level: one picture each, answered as pictures by the HTTP fake.
    nlohmann::json logoList(int level, const std::vector<std::string>& answers, int solved) {
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const std::string url = picture(level, static_cast<int>(i));
            game.platform().http.answer(url, sim::SimHttpAnswer::image());
            list.push_back({{"que", url}, {"ans", answers[i]}, {"category", "Things"}});
        }
        return {{"status", true},        {"msg", "Logo list"}, {"logoQuestionList", list},
                {"completeAns", solved}, {"totalans", 0},      {"completelevel", level},
                {"logolevel", level},    {"logocoin", 50}};
    }

    // Opens the screen and answers its level list.
    void open(const nlohmann::json& levels) {
        game.loadScreen("LogoQuiz");
        game.frame();
        game.frame();
        flush();
        game.platform().socket.deliver("resLevelLogo", levels);
        game.frame();
        game.frame();
    }
    // Taps level entry `index` and answers with these logos; the pictures arrive.
    void openLevel(int index, const nlohmann::json& logos) {
        entryButton(index).click();
        flush();
        game.platform().socket.deliver("resLogoQuestionList", logos);
        game.advance(0.5);
    }
    // Opens the first level with these answers and starts the puzzle on logo `logo`.
    void play(const std::vector<std::string>& answers, int logo = 0, int solved = 0) {
        open(levelList(3, 0, solved));
        openLevel(0, logoList(0, answers, solved));
        ASSERT_TRUE(game.shown("InLevel_Panel"));
        cell(logo).click();
        game.frame();
    }
    // The requests made so far leave (half a second after they are made).
    void flush() { game.advance(0.6); }

    // Deals the next logo without a shuffle: the tiles are its letters, then the fillers.
    // `fillers` gives each filler as a letter.
    void unshuffled(const std::string& fillers) {
        std::vector<int> draws;
        for (char c : fillers) draws.push_back(c - 'A');
        for (int i = 0; i < 16; ++i) draws.push_back(i);
        for (int d : draws) game.platform().random.queueInts({d});
    }

    LogoQuiz& quiz() { return *LogoQuiz::inst(game.world()); }
    LogoPlayManager& puzzle() { return *LogoPlayManager::inst(game.world()); }
    View& entry(int i) { return *quiz().levelItems().at(static_cast<std::size_t>(i))->host(); }
    View& entryButton(int i) { return *entry(i).find("LevelItem_btn"); }
    View& cell(int i) { return *quiz().logoCells().at(static_cast<std::size_t>(i)); }
    View& tile(int k) { return game.view("Tile_" + std::to_string(k)); }
    std::string tileText(int k) { return game.text("Tile_" + std::to_string(k) + "_txt"); }
    void tap(int k) {
        tile(k).click();
        game.frame();
    }
    // The letters the slots show, "_" for an empty one.
    std::string slots() {
        std::string out;
        for (View* slot : puzzle().Ans_Obj()) {
            View* letter = slot->find("Latter");
            out += letter->activeSelf() ? letter->text() : "_";
        }
        return out;
    }
    // How many tiles are shown, and how many of those can be tapped.
    int shownTiles() {
        int n = 0;
        for (View* t : puzzle().Options()) n += t->activeInHierarchy() ? 1 : 0;
        return n;
    }
    int freeTiles() {
        int n = 0;
        for (View* t : puzzle().Options()) n += t->activeInHierarchy() && t->interactable() ? 1 : 0;
        return n;
    }

    sim::SimGame game;
};

}  // namespace kw::test
