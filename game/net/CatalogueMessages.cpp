// Catalogue and question messages: categories, question banks, unlocks, logo quiz, partner click
// counter. Each answer handler runs after the dispatcher has logged the answer; a field read with
// the net:: readers that is missing or unreadable ends the handler there. A handler without a body
// here has no effect beyond its log line yet.
#include "game/engine/World.hpp"
#include "game/model/DailyRecords.hpp"
#include "game/model/LogoRecords.hpp"
#include "game/model/MainManuManagamentStatics.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/Question.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/net/ServerController.hpp"
#include "game/net/detail/CatalogueAnswers.hpp"
#include "game/net/detail/DailyClock.hpp"
#include "game/net/detail/Link.hpp"

namespace kw {

void ServerController::OnGetMainCategoryRequest() {
    net::ShowLoadingPanel(world());
    net::OnRequestSend(*this, "reqMainCategoryList", net::Request::object());
}

void ServerController::OnGetSubCategoryRequest(const std::string& mid) {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["mid"] = mid;
    json["userid"] = net::StoredUserId(world());
    net::OnRequestSend(*this, "reqSubCategoryList", json);
}

void ServerController::OnQuetionBankRequest(const std::string& subcatid, const std::string& qtype,
                                            int entryfee, const OptText& ltype) {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["subcat"] = subcatid;
    json["qtype"] = qtype;
    json["entryfee"] = entryfee;
    json["ltype"] = net::WireText(ltype);
    json["language"] = net::StoredLanguage(world());
    net::OnRequestSend(*this, "reqQuesionBank", json);
}

void ServerController::OnDailyQuizQueBankRequest() {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["ltype"] = net::RecordLtype(world());
    json["language"] = net::StoredLanguage(world());
    net::OnRequestSend(*this, "reqDailyQuesionBank", json);
}

void ServerController::OnCategoryunlockRequest(const std::string& subcatid, int coin,
                                               const std::string& ctype) {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["subcat"] = subcatid;
    json["coin"] = coin;
    json["ctype"] = ctype;
    json["ltype"] = net::RecordLtype(world());
    net::OnRequestSend(*this, "reqUnlockCat", json);
}

void ServerController::LogoLevelRequest() {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["ltype"] = net::RecordLtype(world());
    json["language"] = net::StoredLanguage(world());
    net::OnRequestSend(*this, "reqLevelLogo", json);
}

void ServerController::GetLogoQuizData(int level) {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["ltype"] = net::RecordLtype(world());
    json["logolevel"] = level;
    net::OnRequestSend(*this, "reqLogoQuestionList", json);
}

void ServerController::GiveAnsLogoRequest(int idex, int coin, int logolevel, int logoindex) {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["ltype"] = net::RecordLtype(world());
    json["answerlogo"] = idex;
    json["coin"] = coin;
    if (logolevel >= 0 && logoindex >= 0) {
        json["logolevel"] = logolevel;
        json["logoindex"] = logoindex;
        json["requestid"] = "logo/" + std::to_string(logolevel) + "/" + std::to_string(logoindex);
    }
    net::OnRequestSend(*this, "reqLogoUpdate", json);
}

void ServerController::OnMoreAppCountRequest(const std::string& skuname) {
    net::Request json;
    json["sku_name"] = skuname;
    net::OnRequestSend(*this, "reqMoreAppCount", json);
}

// ---- Answers ----

namespace net {

// The main categories, in the server's order; then the category browser. Read whole: a
// missing list gives an empty one. The loading panel stays until the new screen replaces it.
void OnGetMainCategoryResponse(ServerController& link, const Json& answer) {
    if (!answer.is_object()) throw net::FieldMissing("maincat", "the answer is no object");
    std::vector<MainCatList> lists;
    net::RecordField(answer, "maincat", lists);
    link.world().shared<MainManuManagamentStatics>().mainCatLists = std::move(lists);
    if (auto* ui = link.world().instance<ScreenShell>())
        ui->LoadLevel("Level");
    else
        link.world().loadScreen("Level");
}

// The stages of the opened main category; then the stage menu.
void OnGetSubCategoryResponse(ServerController& link, const Json& answer) {
    if (auto* ui = link.world().instance<ScreenShell>()) ui->ShowLoading(false);
    if (!answer.is_object()) throw net::FieldMissing("subcat", "the answer is no object");
    std::vector<Subcat> stages;
    net::RecordField(answer, "subcat", stages);
    auto& menu = link.world().shared<MainManuManagamentStatics>();
    menu.rootObject.data.subcat = std::move(stages);
    ++menu.subcatGeneration;
    if (auto* panels = link.world().instance<StagePanels>()) panels->OnOpenQuestionQuiz();
}
// The question bank of the climb that the question screen waits for. Read whole: a missing
// list gives an empty bank.
void OnQuetionBankResponse(ServerController& link, const Json& answer) {
    if (!answer.is_object()) throw net::FieldMissing("questionbank", "the answer is no object");
    std::vector<Questionbank> bank;
    net::RecordField(answer, "questionbank", bank);
    link.world().shared<QuestionManagerStatics>().questionbank = std::move(bank);
}
// The click on a partner banner was counted: nothing more than the end of the wait.
void OnMoreAppCountResponse(ServerController& link, const Json&) {
    if (auto* ui = link.world().instance<ScreenShell>()) ui->ShowLoading(false);
}
// The balance after an unlock and the account's unlock list. A `coin` that is not a JSON
// integer stops the handler before anything changes.
void OnCategoryUnlockResponse(ServerController& link, const Json& answer) {
    if (auto* ui = link.world().instance<ScreenShell>()) ui->ShowLoading(false);
    const Json& data = net::Field(answer, "data");
    const int coin = net::StrictInteger(data, "coin");
    auto& record = link.world().shared<SpaceScreenStatics>();
    record.CoinsCounter = coin;
    if (!data.is_object()) throw net::FieldMissing("data", "not an object");
    std::vector<Unlock> unlock;
    net::RecordField(data, "unlock", unlock);
    record.unlock = std::move(unlock);
}
// The daily round's questions and the daily clock. An open round loads "DailyQuiz"; a closed
// one leaves the player where they are with the times of its `data` (a missing date, or a
// closed answer without `data`, stops the handler there).
void OnDailyQuizQueBankResponse(ServerController& link, const Json& answer) {
    World& world = link.world();
    auto& record = SpaceScreenStatics::Record(world);
    auto round = net::Record<DailyQuiz>(answer, "resDailyQuesionBank");
    record.dailyquestionbank = std::move(round.dailyquestionbank);
    record.DailyRoundCounter = round.dailyround;
    record.CourrentTime = net::Text(answer, "dailyrounddate");
    record.TargetDate = net::Text(answer, "nextrounddate");
    net::DailyClockUpdate(world, true);
    record.isDailyRoundDone = round.isRound;
    auto* ui = world.instance<ScreenShell>();
    if (ui) ui->ShowLoading(false);
    if (record.isDailyRoundDone) {
        if (ui)
            ui->LoadLevel("DailyQuiz");
        else
            world.loadScreen("DailyQuiz");
        return;
    }
    const Json& data = net::Field(answer, "data");
    record.CourrentTime = net::Text(data, "dailyrounddate");
    record.TargetDate = net::Text(data, "nextrounddate");
    net::DailyClockUpdate(world, true);
    world.log().write("Daily Quiz Round is over");
}
// ---- Logo quiz ----
// The logos of the opened level; the screen downloads their pictures. Read whole.
void GetLogoQuizDataponse(ServerController& link, const Json& answer) {
    auto logos = net::Record<LogoQuizQue>(answer, "logoQuestionList");
    if (auto* screen = link.world().instance<LogoQuizScreen>())
        screen->OnLogoQuestions(std::move(logos));
    else if (auto* ui = link.world().instance<ScreenShell>())
        ui->ShowLoading(false);
}
// The level list with the account's progress; the screen lists the levels. Read whole.
void LogoLevelResponse(ServerController& link, const Json& answer) {
    auto levels = net::Record<LogoLevelData>(answer, "listLevel");
    if (auto* screen = link.world().instance<LogoQuizScreen>())
        screen->OnLogoLevels(std::move(levels));
    else if (auto* ui = link.world().instance<ScreenShell>())
        ui->ShowLoading(false);
}
// The progress after a solved logo, and the balance the server paid into: the wallet shows
// the server's figure (a `coin` that is no JSON integer leaves it as it was).
void GiveAnsLogoResponse(ServerController& link, const Json& answer) {
    const auto progress = net::Record<LogoUpdate>(answer, "status");
    auto& record = link.world().shared<SpaceScreenStatics>();
    if (net::Has(answer, "coin")) record.CoinsCounter = net::StrictInteger(answer, "coin");
    if (net::Has(answer, "diamond")) record.DimondCounter = net::StrictInteger(answer, "diamond");
    if (auto* screen = link.world().instance<LogoQuizScreen>()) screen->OnLogoUpdate(progress);
}

}  // namespace net

}  // namespace kw
