// Account messages: registration, login, guest accounts, guest transfer, rings, language.
// Each answer handler runs after the dispatcher has logged the answer; a field read
// with the net:: readers that is missing or unreadable ends the handler there.
// A handler without a body here has no effect beyond its log line yet.
#include "game/engine/World.hpp"
#include "game/net/ServerController.hpp"
#include "game/startup/SpaceScreen.hpp"
#include "game/startup/SpaceScreenStatics.hpp"

namespace kw {

void ServerController::OnRegisterRequest(const OptText& User_Id, const OptText& User_Name,
                                         const OptText& User_Pic, const std::string& Login_Typ,
                                         const OptText& Firebse_Token, int User_Coin,
                                         int User_Diamond, const OptText& Refer_code) {
    ShowLoadingPanel();
    Request json;
    json["userid"] = WireText(User_Id);
    json["name"] = WireText(User_Name);
    json["profilepic"] = WireText(User_Pic);
    json["type"] = Login_Typ;
    json["dtype"] = "ANDROID";
    json["firetoken"] = WireText(Firebse_Token);
    json["coin"] = User_Coin;
    json["diamond"] = User_Diamond;
    json["refercode"] = WireText(Refer_code);
    OnRequestSend("reqRegister", json);
}

void ServerController::OnLoginRequest(const OptText& User_Id, const OptText& Firebse_Token) {
    ShowLoadingPanel();
    Request json;
    json["userid"] = WireText(User_Id);
    json["firetoken"] = WireText(Firebse_Token);
    json["language"] = StoredLanguage();
    OnRequestSend("reqLogin", json);
}

void ServerController::OnGuestRegisterRequset(const OptText& User_Id, const OptText& User_Name,
                                              const std::string& Login_Typ,
                                              const OptText& Firebse_Token, int User_Coin,
                                              int User_Diamond, const OptText& Refer_code) {
    ShowLoadingPanel();
    Request json;
    json["userid"] = WireText(User_Id);
    json["name"] = WireText(User_Name);
    json["profilepic"] = "";
    json["type"] = Login_Typ;
    json["dtype"] = "ANDROID";
    json["firetoken"] = WireText(Firebse_Token);
    json["coin"] = User_Coin;
    json["diamond"] = User_Diamond;
    json["refercode"] = WireText(Refer_code);
    OnRequestSend("reqGuestRegister", json);
}

void ServerController::OnGuestLoginRequest(const OptText& User_Id, const OptText& Firebse_Token) {
    ShowLoadingPanel();
    Request json;
    json["userid"] = WireText(User_Id);
    json["firetoken"] = WireText(Firebse_Token);
    json["language"] = StoredLanguage();
    OnRequestSend("reqGuestLogin", json);
}

void ServerController::OnGuestLogin() {
    // A guest logs in again by the device's network address.
    if (auto* address = world().platform().deviceAddress)
        SpaceScreen::SetUserID(world(), address->macAddress());
    OnGuestLoginRequest(StoredUserId(), world().shared<SpaceScreenStatics>().FirebaseToken);
}

void ServerController::OnUserSwichToSocialRequest(const OptText& guestuId, const OptText& userid,
                                                  const OptText& name, const std::string& type,
                                                  const OptText& profilepic, const OptText& ringpic,
                                                  const OptText& firetoken) {
    ShowLoadingPanel();
    Request json;
    json["guestuserid"] = WireText(guestuId);
    json["userid"] = WireText(userid);
    json["name"] = WireText(name);
    json["type"] = type;
    json["profilepic"] = WireText(profilepic);
    json["ringpic"] = WireText(ringpic);
    json["firetoken"] = WireText(firetoken);
    json["language"] = StoredLanguage();
    OnRequestSend("reqTransferGuest", json);
}

void ServerController::OnRingSelectRequest(const OptText& url) {
    ShowLoadingPanel();
    Request json;
    json["userid"] = StoredUserId();
    json["ringpic"] = WireText(url);
    OnRequestSend("reqRingUpdate", json);
}

void ServerController::OnGuestRingSelectRequest(const OptText& url) {
    ShowLoadingPanel();
    Request json;
    json["userid"] = StoredUserId();
    json["ringpic"] = WireText(url);
    OnRequestSend("reqGuestRingUpdate", json);
}

void ServerController::ChangeLanguageRequest(const std::string& langtype,
                                             const OptText& Login_Typ) {
    Request json;
    json["userid"] = StoredUserId();
    json["type"] = WireText(Login_Typ);
    json["language"] = langtype;
    OnRequestSend("reqChangeLanguage", json);
}

// ---- Answers ----

void ServerController::OnRegisterResponse(const Json&) {}
void ServerController::OnLoginResponse(const Json&) {}
void ServerController::OnRingSelectResponse(const Json&) {}
void ServerController::OnGuestRegisterResponse(const Json&) {}
void ServerController::OnGuestLoginResponse(const Json&) {}
void ServerController::OnGuestRingSelectResponse(const Json&) {}
void ServerController::OnUserSwichToSocialResponse(const Json&) {}
void ServerController::ChangeLanguageResponse(const Json&) {}

}  // namespace kw
