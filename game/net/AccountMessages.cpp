// Account messages: registration, login, guest accounts, guest transfer, rings, language.
// Each answer handler runs after the dispatcher has logged the answer; a field read
// with the net:: readers that is missing or unreadable ends the handler there.
#include <map>
#include <vector>

#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/ServerTime.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/net/ServerController.hpp"
#include "game/net/detail/AccountAnswers.hpp"
#include "game/net/detail/DailyClock.hpp"
#include "game/net/detail/Link.hpp"
#include "protocol/FieldLimits.hpp"

namespace kw {

namespace {

// The social access token of a request: a log secret, sent as "token" ("" without one).
void AddToken(World& world, net::Request& json, const ServerController::OptText& token) {
    const std::string text = net::WireText(token);
    // The token is registered as a secret before it goes into the request, and so before the
    // caller hands that request to OnRequestSend. Keep this order, or a log line written while
    // sending could come before the log knows what to hide.
    world.log().addSecret(text);
    json["token"] = text;
}

// A display name as the server takes it: no longer than the table of limits allows (a
// social network's name may be longer; a typed one is held to it by its field).
std::string NameField(const ServerController::OptText& name) {
    return limits::FitUtf8(net::WireText(name), limits::kName);
}

}  // namespace

// Sends the whole starting profile, including the coin and diamond balance the caller passes in.
// The account answer brings its own figures, and OnRegisterResponse puts those into the record. No
// language is sent here, unlike in the login and transfer requests.
void ServerController::OnRegisterRequest(const OptText& User_Id, const OptText& User_Name,
                                         const OptText& User_Pic, const std::string& Login_Typ,
                                         const OptText& Firebse_Token, int User_Coin,
                                         int User_Diamond, const OptText& Refer_code,
                                         const OptText& token) {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["userid"] = net::WireText(User_Id);
    json["name"] = NameField(User_Name);
    json["profilepic"] = net::WireText(User_Pic);
    json["type"] = Login_Typ;
    json["dtype"] = "ANDROID";
    json["firetoken"] = net::WireText(Firebse_Token);
    json["coin"] = User_Coin;
    json["diamond"] = User_Diamond;
    json["refercode"] = net::WireText(Refer_code);
    AddToken(world(), json, token);
    net::OnRequestSend(*this, "reqRegister", json);
}

// A login names the account but sends no name, picture or balance: OnLoginResponse fills these in
// the record from the answer. The stored language goes along.
void ServerController::OnLoginRequest(const OptText& User_Id, const OptText& Firebse_Token,
                                      const OptText& token) {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["userid"] = net::WireText(User_Id);
    json["firetoken"] = net::WireText(Firebse_Token);
    json["language"] = net::StoredLanguage(world());
    AddToken(world(), json, token);
    net::OnRequestSend(*this, "reqLogin", json);
}

// The guest form of registration has no social token, so nothing is added to the log's secrets.
// The other fields match OnRegisterRequest, except that the picture is left empty.
void ServerController::OnGuestRegisterRequset(const OptText& User_Id, const OptText& User_Name,
                                              const std::string& Login_Typ,
                                              const OptText& Firebse_Token, int User_Coin,
                                              int User_Diamond, const OptText& Refer_code) {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["userid"] = net::WireText(User_Id);
    json["name"] = NameField(User_Name);
    // A guest has no picture address of its own to send. OnGuestRegisterResponse sets User_Pic_Url
    // from GuestPictureUrl instead.
    json["profilepic"] = "";
    json["type"] = Login_Typ;
    json["dtype"] = "ANDROID";
    json["firetoken"] = net::WireText(Firebse_Token);
    json["coin"] = User_Coin;
    json["diamond"] = User_Diamond;
    json["refercode"] = net::WireText(Refer_code);
    net::OnRequestSend(*this, "reqGuestRegister", json);
}

void ServerController::OnGuestLoginRequest(const OptText& User_Id, const OptText& Firebse_Token) {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["userid"] = net::WireText(User_Id);
    json["firetoken"] = net::WireText(Firebse_Token);
    json["language"] = net::StoredLanguage(world());
    net::OnRequestSend(*this, "reqGuestLogin", json);
}

void ServerController::OnGuestLogin() {
    // A guest logs in again under the identifier it registered with: the device's
    // unique identifier (the server answers with the account's own id).
    SpaceScreenStatics::SetUserID(world(), world().device().uniqueId());
    // The identifier is read back from the store, so this call has to come after SetUserID above;
    // otherwise the request would carry whatever id was stored before.
    OnGuestLoginRequest(net::StoredUserId(world()),
                        world().shared<SpaceScreenStatics>().FirebaseToken);
}

void ServerController::OnUserSwichToSocialRequest(const OptText& guestuId, const OptText& userid,
                                                  const OptText& name, const std::string& type,
                                                  const OptText& profilepic, const OptText& ringpic,
                                                  const OptText& firetoken, const OptText& token) {
    net::ShowLoadingPanel(world());
    net::Request json;
    // Two identities travel together: guestuserid is the account to be moved, userid the social
    // login it moves to. Swapping them would still make a well-formed request, so check the
    // argument order at the call.
    json["guestuserid"] = net::WireText(guestuId);
    json["userid"] = net::WireText(userid);
    json["name"] = NameField(name);
    json["type"] = type;
    json["profilepic"] = net::WireText(profilepic);
    json["ringpic"] = net::WireText(ringpic);
    json["firetoken"] = net::WireText(firetoken);
    json["language"] = net::StoredLanguage(world());
    AddToken(world(), json, token);
    net::OnRequestSend(*this, "reqTransferGuest", json);
}

// Differs from OnGuestRingSelectRequest in the message name alone; the caller picks the one that
// fits the account. The record's RingLoginUrl is not changed here, nor in the handler of the
// answer.
void ServerController::OnRingSelectRequest(const OptText& url) {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["ringpic"] = net::WireText(url);
    net::OnRequestSend(*this, "reqRingUpdate", json);
}

void ServerController::OnGuestRingSelectRequest(const OptText& url) {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["ringpic"] = net::WireText(url);
    net::OnRequestSend(*this, "reqGuestRingUpdate", json);
}

// Sends the language passed in, not the stored one, and does not store it either.
// ChangeLanguageResponse restarts the app, which then starts in the stored language, so the caller
// must see to the storing. The type field holds the login type, not the language. No loading panel
// is shown.
void ServerController::ChangeLanguageRequest(const std::string& langtype,
                                             const OptText& Login_Typ) {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["type"] = net::WireText(Login_Typ);
    json["language"] = langtype;
    net::OnRequestSend(*this, "reqChangeLanguage", json);
}

// ---- Answers ----

namespace net {

namespace {

using Json = nlohmann::json;

// The lists of the account object that the account answers keep.
struct AccountLists {
    std::vector<Ring> ring;
    std::vector<Unlock> unlock;
};

// nlohmann::json finds this function by argument-dependent lookup, so it must stay in the same
// namespace as AccountLists. A list absent from the account object comes out empty, and a handler
// that copies it into the record then replaces the earlier list with an empty one.
void from_json(const Json& j, AccountLists& lists) {
    net::RecordField(j, "ring", lists.ring);
    net::RecordField(j, "unlock", lists.unlock);
}

// Where the server keeps the picture every guest shows.
constexpr const char* kGuestPicturePath = "/pictures/avatars/guest.png";

std::string GuestPictureUrl(const World& world) {
    // Trailing slashes are stripped because the path brings its own: a base ending in "game//"
    // becomes "game" and gives "game/pictures/avatars/guest.png". An empty base leaves the bare
    // path.
    std::string base = world.config().gameServerUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kGuestPicturePath;
}

// Sends the event with one parameter, the name of the request behind it. On a platform without an
// analytics service the event is dropped and the handler goes on.
void Analytics(World& world, const char* event, const char* method) {
    if (auto* analytics = world.platform().analytics)
        analytics->logEvent(event, {{"method", method}});
}

void HideLoading(World& world) {
    if (auto* ui = world.instance<ScreenShell>()) ui->ShowLoading(false);
}

// A login the server did not accept: the player is told on the screen that sent it and
// can try again.
void SignInRefused(World& world, const Json& answer, const char* what) {
    // The Has test keeps a refusal without msg from ending the handler here, which would leave the
    // loading panel up and the player without an explanation.
    const std::string msg = Has(answer, "msg") ? Text(answer, "msg") : "";
    // With what as "registration" and a msg of "closed" the line ends in "refused the registration
    // (closed)"; with an empty msg the brackets are left out. The server's text goes to the log,
    // while the error panel below shows a fixed sentence.
    world.log().write(std::string("Account: the server refused the ") + what +
                      (msg.empty() ? "" : " (" + msg + ")"));
    auto* ui = world.instance<ScreenShell>();
    if (!ui) return;
    ui->ShowLoading(false);
    // ShowLoginFailed returns false on a screen that has no such panel; the general error panel
    // then takes its place, so the player sees one of the two and not both.
    if (!ui->ShowLoginFailed())
        ui->Error(Say(world, "Login Failed", "लॉगिन नहीं हो सका"),
                  Say(world, "We could not sign you in. Please try again.",
                      "हम आपको साइन इन नहीं कर सके। कृपया फिर से कोशिश करें।"));
}

// This is the step that moves a social login on: GetLoginSprite opens the main menu once the
// picture is downloaded. Without a registered start screen only the log line is written and no
// screen is opened from here.
void LoginPicture(World& world, const std::string& url) {
    if (auto* start = world.instance<LoginPictures>())
        start->GetLoginSprite(url);
    else
        world.log().write("Account: no start screen for the login picture");
}

// The account fields every answer starts with, read in the order given.
enum class AccountField {
    userid,
    name,
    refercode,
    coin,
    diamond,
    level,
    exp,
    dailyround,
    dailyrounddate,
    nextrounddate,
    isads,
    remove_ad,
    ringpic,
};

// Stores field by field, in the caller's order, and does not roll back. With the list userid,
// name, coin and an unreadable coin, the new id and name are already in place while CoinsCounter
// keeps its old value, and the rest of the handler does not run. List a field only where the
// answer is sure to carry it. A new field needs both an enumerator and a case, since the switch
// has no default.
void Read(World& world, const Json& data, std::initializer_list<AccountField> fields) {
    auto& record = SpaceScreenStatics::Record(world);
    for (AccountField f : fields) {
        switch (f) {
            case AccountField::userid:
                // Replaces the id the login was sent with by the account's own id. Later requests
                // take theirs from StoredUserId, so this has to be stored before the player can go
                // on.
                SpaceScreenStatics::SetUserID(world, net::Text(data, "userid"));
                break;
            case AccountField::name:
                record.UserName = net::Text(data, "name");
                break;
            case AccountField::refercode:
                SpaceScreenStatics::SetReferCode(world, net::Text(data, "refercode"));
                break;
            case AccountField::coin:
                record.CoinsCounter = net::Integer(data, "coin");
                break;
            case AccountField::diamond:
                record.DimondCounter = net::Integer(data, "diamond");
                break;
            case AccountField::level:
                record.UserLevel = net::Integer(data, "level");
                break;
            case AccountField::exp:
                record.UserExp = net::Integer(data, "exp");
                break;
            case AccountField::dailyround:
                record.DailyRoundCounter = net::Integer(data, "dailyround");
                break;
            case AccountField::dailyrounddate:
                // This date and TargetDate below go into the shared record, and DailyClockUpdate
                // is handed just the world and a flag. Handlers therefore read both dates before
                // they call it.
                record.CourrentTime = net::Text(data, "dailyrounddate");
                break;
            case AccountField::nextrounddate:
                record.TargetDate = net::Text(data, "nextrounddate");
                break;
            case AccountField::isads:
                // Kept as the server's text, like isAdsShow below; nothing is converted to a bool
                // here, so code that uses them has to compare strings.
                record.IsRewardAds = net::Text(data, "isads");
                break;
            case AccountField::remove_ad:
                record.isAdsShow = net::Text(data, "remove_ad");
                break;
            case AccountField::ringpic:
                record.RingLoginUrl = net::Text(data, "ringpic");
                break;
        }
    }
}

}  // namespace

// The answer has three outcomes. Without data the registration was refused; with data and a true
// status the account is new and the ring choice follows; with data and any other status the
// identity was known already and the main menu follows.
void OnRegisterResponse(ServerController& link, const Json& answer) {
    World& w = link.world();
    auto& record = SpaceScreenStatics::Record(w);
    if (!net::Has(answer, "data")) {
        // Refused: the device keeps no social login it could not open.
        w.settings().setString(keys::LoginStatus, loginstatus::Fresh);
        SignInRefused(w, answer, "registration");
        return;
    }
    // Has comes first because Flag on an absent status would end the handler. An answer with data
    // but no status is therefore treated as a known identity.
    if (net::Has(answer, "status") && net::Flag(answer, "status")) {
        // A new account: the ring choice follows.
        Analytics(w, "sign_up", "OnRegisterRequest");
        const Json& data = net::Field(answer, "data");
        using F = AccountField;
        Read(w, data,
             {F::userid, F::name, F::coin, F::diamond, F::refercode, F::level, F::exp,
              F::dailyround, F::dailyrounddate, F::nextrounddate, F::isads, F::remove_ad});
        DailyClockUpdate(w, false);
        // The flag stands in the answer itself, beside data, and not among the account fields, so
        // Read cannot fetch it.
        record.isDailyRoundDone = net::Flag(answer, "flag");
        const std::string profilepic = net::Text(data, "profilepic");
        record.User_Pic_Url = profilepic;
        // The result is dropped; the call matters for its check. An answer without ring ends here,
        // whereas RecordOf below would accept it and leave the ring choice with an empty list.
        net::Text(data, "ring");
        const auto lists = net::RecordOf<AccountLists>(answer, "data");
        record.ringlist = lists.ring;
        record.unlock = lists.unlock;
        // The daily quiz, unlock and logo requests send this value as their ltype, through
        // RecordLtype, so it must match the kind of account just opened.
        record.ltype = "social";
        // GetSprite leads to the ring choice, not to the main menu as GetLoginSprite does. The
        // ring list is stored above first, so that it is there when the choice opens.
        if (auto* start = w.instance<LoginPictures>()) start->GetSprite(profilepic);
        return;
    }
    // An identity the server already knows: on to the main menu.
    const Json& data = net::Field(answer, "data");
    using F = AccountField;
    // Unlike the branch for a new account, this list has no remove_ad, so isAdsShow keeps the
    // value it had.
    Read(w, data,
         {F::userid, F::name, F::refercode, F::coin, F::diamond, F::level, F::exp, F::dailyround,
          F::dailyrounddate, F::nextrounddate, F::isads});
    DailyClockUpdate(w, true);
    record.isDailyRoundDone = net::Flag(answer, "flag");
    const std::string profilepic = net::Text(data, "profilepic");
    Read(w, data, {F::ringpic});
    // Just the unlock list is taken over. The record's ringlist stays as it was, because a known
    // account skips the ring choice and brings its chosen ring as ringpic.
    record.unlock = net::RecordOf<AccountLists>(answer, "data").unlock;
    LoginPicture(w, profilepic);
    record.ltype = "social";
}

void OnLoginResponse(ServerController& link, const Json& answer) {
    World& w = link.world();
    auto& record = SpaceScreenStatics::Record(w);
    if (!net::Has(answer, "data")) {
        // A refused stored login goes another way than SignInRefused: the device is marked as
        // fresh and the login screen is loaded, instead of a message on the current screen.
        StoredLoginRefused(link, answer);
        return;
    }
    const Json& data = net::Field(answer, "data");
    using F = AccountField;
    Read(w, data,
         {F::userid, F::name, F::refercode, F::coin, F::diamond, F::level, F::exp, F::dailyround,
          F::dailyrounddate, F::nextrounddate, F::isads, F::remove_ad});
    DailyClockUpdate(w, false);
    record.isDailyRoundDone = net::Flag(answer, "flag");
    const std::string profilepic = net::Text(data, "profilepic");
    record.User_Pic_Url = profilepic;
    Read(w, data, {F::ringpic});
    record.unlock = net::RecordOf<AccountLists>(answer, "data").unlock;
    LoginPicture(w, profilepic);
    HideLoading(w);
    record.ltype = "social";
    // Logged last, so a login counts only once the needed fields have been read; an unreadable one
    // ends the handler earlier and no event is sent.
    Analytics(w, "login", "OnLoginRequest");
}

// Ends the wait begun by OnRingSelectRequest. The content of the answer is not read and the record
// does not change.
void OnRingSelectResponse(ServerController& link, const Json&) {
    HideLoading(link.world());
}

void OnGuestRegisterResponse(ServerController& link, const Json& answer) {
    World& w = link.world();
    auto& record = SpaceScreenStatics::Record(w);
    // The panel is hidden before anything is read, so a missing field further down cannot leave it
    // covering the screen.
    HideLoading(w);
    if (!net::Has(answer, "data")) {
        SignInRefused(w, answer, "guest registration");
        return;
    }
    // The device is a guest's from now on (not before: a refused registration must not
    // leave a login behind that the server does not know).
    w.settings().setString(keys::LoginStatus, loginstatus::Guest);
    // Sent before the fields are read, so the event is logged even when an unreadable field ends
    // the handler afterwards.
    Analytics(w, "sign_up", "OnGuestRegisterRequest");
    const Json& data = net::Field(answer, "data");
    using F = AccountField;
    Read(w, data,
         {F::userid, F::name, F::coin, F::diamond, F::refercode, F::level, F::exp, F::dailyround,
          F::isads, F::remove_ad});
    record.isDailyRoundDone = net::Flag(answer, "flag");
    // The two dates are read apart from the other fields but still ahead of DailyClockUpdate,
    // which would otherwise work with the dates of an earlier answer.
    Read(w, data, {F::dailyrounddate, F::nextrounddate});
    DailyClockUpdate(w, true);
    // Again read just for the check: an answer without ring stops before the lists are stored and
    // the ring choice is opened.
    net::Text(data, "ring");
    const auto lists = net::RecordOf<AccountLists>(answer, "data");
    record.ringlist = lists.ring;
    record.ltype = "guest";
    record.unlock = lists.unlock;
    // The address is built from the configured game server and not taken from the answer, so
    // guests share one picture.
    record.User_Pic_Url = GuestPictureUrl(w);
    // UserPic stays the picture the guest form gave.
    if (auto* rings = w.instance<RingChoice>())
        rings->OnCreateRing();
    else
        w.log().write("Account: no ring choice panel on this screen");
}

void OnGuestLoginResponse(ServerController& link, const Json& answer) {
    World& w = link.world();
    auto& record = SpaceScreenStatics::Record(w);
    if (!net::Has(answer, "data")) {
        StoredLoginRefused(link, answer);
        return;
    }
    Analytics(w, "sign_up", "reqGuestLogin");
    const Json& data = net::Field(answer, "data");
    using F = AccountField;
    Read(w, data,
         {F::userid, F::name, F::coin, F::diamond, F::refercode, F::level, F::exp, F::ringpic,
          F::remove_ad});
    record.isDailyRoundDone = net::Flag(answer, "flag");
    Read(w, data, {F::dailyround, F::dailyrounddate, F::nextrounddate, F::isads});
    DailyClockUpdate(w, true);
    const auto lists = net::RecordOf<AccountLists>(answer, "data");
    // The avatar image comes from the start screen. When none is registered, UserPic keeps its
    // present picture and the login still goes on.
    if (auto* start = w.instance<LoginPictures>()) record.UserPic = start->GuestAvatar();
    record.User_Pic_Url = GuestPictureUrl(w);
    record.unlock = lists.unlock;
    // The menu is loaded directly, because a guest has no profile picture whose download would
    // open it, as LoginPicture arranges for social accounts.
    w.loadScreen("MainManu");
    record.ltype = "guest";
}

void OnGuestRingSelectResponse(ServerController& link, const Json&) {
    HideLoading(link.world());
}

// Moves the running session from the guest to the social account: the stored id, balance, ring and
// unlocks are replaced by those of the answer. The dates, the daily-round counter and
// isDailyRoundDone keep their values, so there is no DailyClockUpdate call either.
void OnUserSwichToSocialResponse(ServerController& link, const Json& answer) {
    World& w = link.world();
    auto& record = SpaceScreenStatics::Record(w);
    if (!net::Has(answer, "data")) {
        // The connection is still the guest's, and so is the device.
        w.settings().setString(keys::LoginStatus, loginstatus::Guest);
        SignInRefused(w, answer, "move of the guest account");
        return;
    }
    const Json& data = net::Field(answer, "data");
    using F = AccountField;
    // The daily-round fields are not part of a transfer.
    Read(w, data,
         {F::userid, F::name, F::refercode, F::coin, F::diamond, F::level, F::exp, F::isads});
    const std::string profilepic = net::Text(data, "profilepic");
    Read(w, data, {F::ringpic, F::remove_ad});
    LoginPicture(w, profilepic);
    HideLoading(w);
    record.unlock = net::RecordOf<AccountLists>(answer, "data").unlock;
    record.ltype = "social";
}

// Shared by the social and the guest login answers when they carry no data.
void StoredLoginRefused(ServerController& link, const Json& answer) {
    World& w = link.world();
    const std::string msg = Has(answer, "msg") ? Text(answer, "msg") : "";
    w.log().write("Login: the server refused the stored login" +
                  (msg.empty() ? std::string() : " (" + msg + ")") + ", opening the login screen");
    // Written before the login screen is loaded, so the refused login is no longer marked as the
    // device's when that screen starts.
    w.settings().setString(keys::LoginStatus, loginstatus::Fresh);
    HideLoading(w);
    w.loadScreen("Login");
}

// The restart does not depend on what the answer says. Where the platform has no bridge, nothing
// happens and the game keeps running.
void ChangeLanguageResponse(ServerController& link, const Json&) {
    // The game starts again from the start screen with the new stored language.
    if (auto* bridge = link.world().platform().bridge) bridge->restartApp();
}

}  // namespace net

}  // namespace kw
