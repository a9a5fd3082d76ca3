// Catalogue and question messages: categories, question banks, unlocks, logo quiz, partner click
// counter. Each answer handler runs after the dispatcher has logged the answer; a field read with
// the net:: readers that is missing or unreadable ends the handler there. A handler without a body
// here has no effect beyond its log line yet.
#include "game/engine/World.hpp"
#include "game/model/MainManuManagamentStatics.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/Question.hpp"
#include "game/net/ServerController.hpp"
#include "game/quiz/LevelManager.hpp"
#include "game/quiz/QuestionManager.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

void ServerController::OnGetMainCategoryRequest() {
    ShowLoadingPanel();
    OnRequestSend("reqMainCategoryList", Request::object());
}

void ServerController::OnGetSubCategoryRequest(const std::string& mid) {
    ShowLoadingPanel();
    Request json;
    json["mid"] = mid;
    json["userid"] = StoredUserId();
    OnRequestSend("reqSubCategoryList", json);
}

void ServerController::OnQuetionBankRequest(const std::string& subcatid, const std::string& qtype,
                                            int entryfee, const OptText& ltype) {
    ShowLoadingPanel();
    Request json;
    json["userid"] = StoredUserId();
    json["subcat"] = subcatid;
    json["qtype"] = qtype;
    json["entryfee"] = entryfee;
    json["ltype"] = WireText(ltype);
    json["language"] = StoredLanguage();
    OnRequestSend("reqQuesionBank", json);
}

void ServerController::OnDailyQuizQueBankRequest() {
    ShowLoadingPanel();
    Request json;
    json["userid"] = StoredUserId();
    json["ltype"] = RecordLtype();
    json["language"] = StoredLanguage();
    OnRequestSend("reqDailyQuesionBank", json);
}

void ServerController::OnCategoryunlockRequest(const std::string& subcatid, int coin,
                                               const std::string& ctype) {
    Request json;
    json["userid"] = StoredUserId();
    json["subcat"] = subcatid;
    json["coin"] = coin;
    json["ctype"] = ctype;
    json["ltype"] = RecordLtype();
    OnRequestSend("reqUnlockCat", json);
}

void ServerController::LogoLevelRequest() {
    Request json;
    json["userid"] = StoredUserId();
    json["ltype"] = RecordLtype();
    OnRequestSend("reqLevelLogo", json);
}

void ServerController::GetLogoQuizData(int level) {
    Request json;
    json["userid"] = StoredUserId();
    json["ltype"] = RecordLtype();
    json["logolevel"] = level;
    OnRequestSend("reqLogoQuestionList", json);
}

void ServerController::GiveAnsLogoRequest(int idex, int coin) {
    Request json;
    json["userid"] = StoredUserId();
    json["ltype"] = RecordLtype();
    json["answerlogo"] = idex;
    json["coin"] = coin;
    OnRequestSend("reqLogoUpdate", json);
}

void ServerController::OnMoreAppCountRequest(const std::string& skuname) {
    Request json;
    json["sku_name"] = skuname;
    OnRequestSend("reqMoreAppCount", json);
}

// ---- Answers ----

// The main categories, in the server's order; then the category browser. Read whole: a
// missing list gives an empty one. The loading panel stays until the new screen replaces it.
void ServerController::OnGetMainCategoryResponse(const Json& answer) {
    if (!answer.is_object()) throw net::FieldMissing("maincat", "the answer is no object");
    std::vector<MainCatList> lists;
    net::RecordField(answer, "maincat", lists);
    world().shared<MainManuManagamentStatics>().mainCatLists = std::move(lists);
    if (auto* ui = UiManager::inst(world()))
        ui->LoadLevel("Level");
    else
        world().loadScreen("Level");
}

// The stages of the opened main category; then the stage menu.
void ServerController::OnGetSubCategoryResponse(const Json& answer) {
    if (auto* ui = UiManager::inst(world())) ui->ShowLoading(false);
    if (!answer.is_object()) throw net::FieldMissing("subcat", "the answer is no object");
    std::vector<Subcat> stages;
    net::RecordField(answer, "subcat", stages);
    auto& menu = world().shared<MainManuManagamentStatics>();
    menu.rootObject.data.subcat = std::move(stages);
    ++menu.subcatGeneration;
    if (auto* panels = LevelManager::inst(world())) panels->OnOpenQuestionQuiz();
}
// The question bank of the climb that the question screen waits for. Read whole: a missing
// list gives an empty bank.
void ServerController::OnQuetionBankResponse(const Json& answer) {
    if (!answer.is_object()) throw net::FieldMissing("questionbank", "the answer is no object");
    std::vector<Questionbank> bank;
    net::RecordField(answer, "questionbank", bank);
    QuestionManager::Bank(world()) = std::move(bank);
}
void ServerController::OnMoreAppCountResponse(const Json&) {}
// The balance after an unlock and the account's unlock list. A `coin` that is not a JSON
// integer stops the handler before anything changes.
void ServerController::OnCategoryUnlockResponse(const Json& answer) {
    if (auto* ui = UiManager::inst(world())) ui->ShowLoading(false);
    const Json& data = net::Field(answer, "data");
    const int coin = net::StrictInteger(data, "coin");
    auto& record = world().shared<SpaceScreenStatics>();
    record.CoinsCounter = coin;
    if (!data.is_object()) throw net::FieldMissing("data", "not an object");
    std::vector<Unlock> unlock;
    net::RecordField(data, "unlock", unlock);
    record.unlock = std::move(unlock);
}
void ServerController::OnDailyQuizQueBankResponse(const Json&) {}
void ServerController::GetLogoQuizDataponse(const Json&) {}
void ServerController::LogoLevelResponse(const Json&) {}
void ServerController::GiveAnsLogoResponse(const Json&) {}

}  // namespace kw
