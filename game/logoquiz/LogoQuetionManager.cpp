/*
 * Fetches the opened level's logo pictures through a chain of callbacks: DownloadImg starts a run,
 * fetchNext asks for the picture at `count`, and the answer stores it and calls fetchNext again. A
 * run ends in LogoQuiz::PicturesReady or, through fail, in PicturesFailed. LogoQuiz must have
 * filled logoQuizQue before DownloadImg is called, because the number of logos and their addresses
 * are read from there.
 */
#include "game/logoquiz/LogoQuetionManager.hpp"

#include <optional>
#include <string>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/logoquiz/LogoQuiz.hpp"
#include "game/platform/HttpClient.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(LogoQuetionManager);

namespace {
constexpr std::size_t kShortestUrl = 5;  // an address this short or shorter is not fetched
}

LogoQuetionManager::LogoQuetionManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<LogoQuetionManager>(this);
}

LogoQuetionManager::~LogoQuetionManager() {
    world().clearInstance<LogoQuetionManager>(this);
}

LogoQuetionManager* LogoQuetionManager::inst(World& world) {
    return world.instance<LogoQuetionManager>();
}

void LogoQuetionManager::DownloadImg() {
    auto* quiz = LogoQuiz::inst(world());
    // Raising run_ is what cancels an earlier download: its pending answer still carries the old
    // number and returns at the check.
    const int run = ++run_;
    count = 0;
    ImgCount = quiz ? quiz->logoCount() : 0;
    LogoImg.assign(static_cast<std::size_t>(ImgCount), platform::Image{});
    downloading_ = true;
    if (ImgCount == 0) return fail(run, "the level has no logos");
    fetchNext(run);
}

void LogoQuetionManager::fetchNext(int run) {
    if (run != run_) return;
    auto* quiz = LogoQuiz::inst(world());
    if (!quiz) return;
    // With three logos, `count` is 0, 1 and 2 for the fetches, and the call at 3 ends the run.
    if (count >= ImgCount) {
        downloading_ = false;
        quiz->PicturesReady();
        return;
    }
    const std::string url = quiz->logoQuizQue.logoQuestionList[static_cast<std::size_t>(count)].que;
    if (url.size() <= kShortestUrl)
        return fail(run, "logo " + std::to_string(count) + " has no picture address");
    auto* http = world().platform().http;
    if (!http) return fail(run, "no picture downloads");
    http->getImage(url, whileAlive([this, run](std::optional<platform::Image> picture) {
                       if (run != run_) return;
                       if (!picture || picture->empty())
                           return fail(run, "logo " + std::to_string(count) + " did not load");
                       LogoImg[static_cast<std::size_t>(count)] = *picture;
                       // Moves on only after the picture is stored, so after a failure `count` is
                       // still the index of the logo that failed.
                       ++count;
                       fetchNext(run);
                   }));
}

void LogoQuetionManager::fail(int run, const std::string& why) {
    if (run != run_) return;
    downloading_ = false;
    if (auto* quiz = LogoQuiz::inst(world())) quiz->PicturesFailed(why);
}

}  // namespace kw
