// The server link's session: the requests waiting for their answers, the silent re-login
// after a reconnect, and the wallet requests kept in the settings store (detail/LinkSession.hpp).
#include "game/net/detail/LinkSession.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/net/ServerController.hpp"
#include "game/net/detail/AccountAnswers.hpp"
#include "game/net/detail/Link.hpp"
#include "game/platform/SocketIoClient.hpp"
#include "protocol/FieldLimits.hpp"

namespace kw::net {

namespace {

constexpr double kSendDelay = 0.5;
// A request refused for a passing reason (rate, queue) goes again after this.
constexpr double kTransientRetry = 2.0;
// Bounds: the wallet requests kept in the store, and all requests waiting.
constexpr std::size_t kMaxStored = 200;
constexpr std::size_t kMaxEntries = 500;

constexpr std::array<std::string_view, 7> kWalletEvents = {
    "reqCoinUpdate",        "reqQuesionBank",       "reqUnlockCat",  "reqCoinPurchase",
    "reqClaimNotification", "reqUpdateDailyReward", "reqLogoUpdate",
};
constexpr std::array<std::string_view, 5> kLoginEvents = {
    "reqRegister", "reqLogin", "reqGuestRegister", "reqGuestLogin", "reqTransferGuest",
};
constexpr std::array<std::string_view, 6> kTransientReasons = {
    "not_logged_in", "rate_limited", "queue_full", "draining", "server_error", "unavailable",
};

template <std::size_t N>
bool In(const std::array<std::string_view, N>& table, std::string_view value) {
    return std::find(table.begin(), table.end(), value) != table.end();
}

// "reqX" <-> "resX".
std::string AnswerOf(const std::string& request) {
    return request.rfind("req", 0) == 0 ? "res" + request.substr(3) : request;
}
std::string RequestOf(const std::string& answer) {
    return answer.rfind("res", 0) == 0 ? "req" + answer.substr(3) : answer;
}

std::string TextOr(const Json& object, const char* name, const std::string& fallback = "") {
    if (!object.is_object()) return fallback;
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The login that binds a new connection to the account a login request opened.
std::optional<std::pair<std::string, Json>> LoginFormOf(const std::string& event,
                                                        const Json& payload) {
    if (event == "reqGuestRegister" || event == "reqGuestLogin")
        return std::pair<std::string, Json>{"reqGuestLogin",
                                            {{"userid", TextOr(payload, "userid")}}};
    if (event == "reqRegister" || event == "reqLogin" || event == "reqTransferGuest")
        return std::pair<std::string, Json>{
            "reqLogin",
            {{"userid", TextOr(payload, "userid")}, {"token", TextOr(payload, "token")}}};
    return std::nullopt;
}

constexpr const char* kRefusedEvent = "resRefused";
constexpr const char* kStoreKey = "PendingRequests";
constexpr const char* kIdBaseKey = "RequestIdBase";
constexpr const char* kIdNextKey = "RequestIdNext";

}  // namespace

bool LinkSession::IsWallet(const std::string& event) {
    return In(kWalletEvents, event);
}

bool LinkSession::IsTransient(const std::string& reason) {
    return In(kTransientReasons, reason);
}

LinkSession::LinkSession(ServerController& link) : link_(link) {}

World& LinkSession::world() const {
    return link_.world();
}

double LinkSession::now() const {
    return world().time();
}

double LinkSession::realNow() const {
    return world().scheduler().realtime();
}

// ---- Sending ----

std::string LinkSession::nextRequestId() {
    auto& settings = world().settings();
    std::string base = settings.getString(kIdBaseKey);
    if (base.empty()) {
        // Random per installation, so that a store started anew never repeats an old id.
        static const char* kHex = "0123456789abcdef";
        for (int i = 0; i < 16; ++i) base += kHex[world().random().range(0, 16)];
        settings.setString(kIdBaseKey, base);
    }
    const int next = settings.getInt(kIdNextKey, 1);
    settings.setInt(kIdNextKey, next + 1);
    return limits::FitUtf8(base + "-" + std::to_string(next), limits::kRequestId);
}

void LinkSession::send(const std::string& event, Json payload, bool awaited) {
    OutboxEntry entry;
    entry.seq = nextSeq_++;
    entry.event = event;
    entry.wallet = IsWallet(event);
    entry.requestId = TextOr(payload, "requestid");
    entry.account = TextOr(payload, "userid");
    entry.payload = std::move(payload);
    entry.awaited = awaited;
    entry.readyAt = now() + kSendDelay;
    entry.deadline = realNow() + world().config().requestTimeoutSeconds;
    entries_.push_back(std::move(entry));
    // Bounded: beyond the limit the oldest request that is not a wallet request goes.
    if (entries_.size() > kMaxEntries) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [](const OutboxEntry& e) { return !e.wallet; });
        if (it == entries_.end()) it = entries_.begin();
        world().log().write("ServerController: too many requests waiting; " + it->event +
                            " is dropped");
        forget(it);
    }
    if (entries_.back().wallet) save();
}

void LinkSession::giveUpLast() {
    if (!entries_.empty()) entries_.back().timedOut = true;
}

bool LinkSession::mayLeave(const OutboxEntry& entry) const {
    if (entry.timedOut && !entry.wallet) return false;  // waits for the player's retry
    if (state_ == LinkState::down || state_ == LinkState::loggingIn) return false;
    if (entry.restored) return loggedIn_ && entry.account == account_;
    return true;
}

void LinkSession::emit(OutboxEntry& entry) {
    entry.sent = true;
    if (entry.emits++ > 0 || entry.restored)
        world().log().write("ServerController: sending " + entry.event + " again" +
                            (entry.requestId.empty() ? "" : " (" + entry.requestId + ")"));
    if (In(kLoginEvents, entry.event)) pendingLoginForm_ = LoginFormOf(entry.event, entry.payload);
    if (link_.socket) link_.socket->emit(entry.event, entry.payload);
}

void LinkSession::pump() {
    const double t = now();
    if (state_ == LinkState::loggingIn && reloginAgainAt_ > 0 && t >= reloginAgainAt_) relogin();
    for (auto& entry : entries_) {
        if (entry.sent) continue;
        const bool apart = entry.restored || (entry.timedOut && !entry.wallet);
        if (!apart && entry.readyAt > t) break;  // later calls wait their turn
        if (!mayLeave(entry)) {
            if (apart) continue;
            break;
        }
        emit(entry);
    }

    // Awaited answers that are late: the loading panel gives up.
    const double real = realNow();
    bool late = false;
    for (auto& entry : entries_) {
        if (!entry.awaited || entry.timedOut || real < entry.deadline) continue;
        entry.timedOut = true;
        late = true;
        world().log().write(
            "ServerController: no answer to " + entry.event + " after " +
            std::to_string(static_cast<int>(world().config().requestTimeoutSeconds)) + " s");
    }
    if (late) {
        if (auto* ui = world().instance<ScreenShell>()) {
            ui->ShowLoading(false);
            ui->NoInternetConnection();
        }
    }
}

void LinkSession::retry() {
    bool any = false;
    for (auto& entry : entries_) {
        if (!entry.timedOut) continue;
        entry.timedOut = false;
        entry.sent = false;  // sent again: a wallet request's id keeps it to one change
        entry.deadline = realNow() + world().config().requestTimeoutSeconds;
        any = true;
    }
    if (state_ == LinkState::loggingIn) {
        relogin();
        any = true;
    } else if (state_ == LinkState::down && link_.activated() && link_.socket) {
        link_.socket->connect();  // a client that stopped trying starts again
    }
    if (any)
        if (auto* ui = world().instance<ScreenShell>()) ui->ShowLoading(true);
}

// ---- The connection ----

void LinkSession::requeueSent() {
    for (auto& entry : entries_) entry.sent = false;
}

void LinkSession::onConnect() {
    relogin();
}

void LinkSession::onDisconnect() {
    state_ = LinkState::down;
    loggedIn_ = false;
    requeueSent();
}

void LinkSession::relogin() {
    if (!loginForm_) {
        state_ = LinkState::up;
        return;
    }
    state_ = LinkState::loggingIn;
    reloginAgainAt_ = 0;
    requeueSent();
    // The login as the player last opened it, with this run's push token and language.
    const auto& [event, form] = *loginForm_;
    Request json;
    json["userid"] = TextOr(form, "userid");
    json["firetoken"] = WireText(SpaceScreenStatics::Record(world()).FirebaseToken);
    json["language"] = StoredLanguage(world());
    if (event == "reqLogin") json["token"] = TextOr(form, "token");
    LogRequest(world(), json);
    world().log().write("ServerController: logging in again after the reconnect");
    if (link_.socket) link_.socket->emit(event, Json(json));
}

// ---- Answers ----

void LinkSession::loginAccepted(const Json& data) {
    loggedIn_ = true;
    if (Has(data, "userid")) account_ = Text(data, "userid");
}

bool LinkSession::onAnswer(const std::string& event, const Json& answer) {
    const bool withData =
        answer.is_object() && answer.contains("data") && answer["data"].is_object();
    // The silent re-login: the player record takes the server's balances, no screen changes.
    if (state_ == LinkState::loggingIn && loginForm_ && event == AnswerOf(loginForm_->first)) {
        if (!withData) {
            world().log().write("ServerController: the server refused the stored login");
            loginForm_.reset();
            loggedIn_ = false;
            state_ = LinkState::up;
            StoredLoginRefused(link_, answer);
            return false;
        }
        const Json& data = answer["data"];
        loginAccepted(data);
        auto& record = SpaceScreenStatics::Record(world());
        const auto take = [&](const char* field, std::int32_t& out) {
            try {
                out = Integer(data, field);
            } catch (const FieldMissing&) {
                // A field that does not read leaves the record's value.
            }
        };
        take("coin", record.CoinsCounter);
        take("diamond", record.DimondCounter);
        take("level", record.UserLevel);
        take("exp", record.UserExp);
        state_ = LinkState::up;
        world().log().write("ServerController: logged in again");
        pump();
        return false;
    }
    if (In(kLoginEvents, RequestOf(event))) {
        if (withData) {
            loginAccepted(answer["data"]);
            if (pendingLoginForm_) loginForm_ = pendingLoginForm_;
        }
        pendingLoginForm_.reset();
    }

    // A refusal closes its request in onRefused(), which its handler calls.
    if (event == kRefusedEvent) return true;

    // The request this answers: the one its echoed id names, else the oldest sent one.
    const std::string requestId = TextOr(answer, "requestid");
    const std::string request = RequestOf(event);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const OutboxEntry& e) {
        return requestId.empty() ? e.sent && e.event == request : e.requestId == requestId;
    });
    if (it != entries_.end()) {
        const bool late = it->timedOut;
        forget(it);
        const bool stillLate = std::any_of(entries_.begin(), entries_.end(),
                                           [](const OutboxEntry& e) { return e.timedOut; });
        if (late && !stillLate)
            if (auto* ui = world().instance<ScreenShell>()) ui->HideNoInternet();
    }
    return true;
}

std::optional<OutboxEntry> LinkSession::onRefused(const Json& refusal) {
    const std::string event = TextOr(refusal, "event");
    const std::string reason = TextOr(refusal, "reason");
    const std::string requestId = TextOr(refusal, "requestid");
    // The silent re-login itself: it goes again a little later, or the login was refused.
    if (state_ == LinkState::loggingIn && loginForm_ && event == loginForm_->first) {
        if (IsTransient(reason)) {
            reloginAgainAt_ = now() + kTransientRetry;
        } else {
            world().log().write("ServerController: the server refused the stored login");
            loginForm_.reset();
            loggedIn_ = false;
            state_ = LinkState::up;
            StoredLoginRefused(link_, refusal);
        }
        return std::nullopt;
    }
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const OutboxEntry& e) {
        return requestId.empty() ? e.sent && e.event == event : e.requestId == requestId;
    });
    if (it == entries_.end()) return std::nullopt;
    if (IsTransient(reason)) {
        if (reason == "not_logged_in") {
            if (state_ == LinkState::loggingIn) {
                // Sent before the re-login went out: it goes again after it.
                it->sent = false;
                return std::nullopt;
            }
            if (loginForm_) {
                // The server has lost the login of this connection: log in again.
                relogin();
                return std::nullopt;
            }
            if (it->wallet) {
                // Made before any login of this run: it waits for its account's login.
                it->sent = false;
                it->restored = true;
                return std::nullopt;
            }
        } else {
            it->sent = false;
            it->readyAt = now() + kTransientRetry;
            return std::nullopt;
        }
    }
    OutboxEntry gone = *it;
    forget(it);
    return gone;
}

// ---- The store ----

void LinkSession::forget(std::deque<OutboxEntry>::iterator it) {
    const bool wallet = it->wallet;
    entries_.erase(it);
    if (wallet) save();
}

void LinkSession::save() {
    Json list = Json::array();
    for (const auto& entry : entries_)
        if (entry.wallet) list.push_back({{"event", entry.event}, {"payload", entry.payload}});
    // Bounded: the oldest go first, with a log line each.
    while (list.size() > kMaxStored) {
        world().log().write("ServerController: too many wallet requests unanswered; " +
                            list[0]["event"].get<std::string>() + " is forgotten");
        list.erase(list.begin());
    }
    world().settings().setString(kStoreKey, list.dump());
}

void LinkSession::restore() {
    const std::string stored = world().settings().getString(kStoreKey);
    if (stored.empty()) return;
    const Json list = Json::parse(stored, nullptr, false);
    if (!list.is_array()) {
        world().log().write("ServerController: the stored wallet requests do not read; dropped");
        world().settings().setString(kStoreKey, "");
        return;
    }
    bool skipped = false;
    for (const auto& item : list) {
        if (!item.is_object() || !item.contains("payload") || !item["payload"].is_object())
            continue;
        const std::string event = TextOr(item, "event");
        if (!IsWallet(event)) continue;
        // The climb an unanswered question bank would open went with its run: sent now, it
        // would only charge the fee of a climb nobody can play (and its answer carries no
        // balance to show). Unanswered, the server charged nothing, or the login shows it.
        if (event == "reqQuesionBank") {
            world().log().write(
                "ServerController: the question bank of an earlier run is not asked again");
            skipped = true;
            continue;
        }
        OutboxEntry entry;
        entry.seq = nextSeq_++;
        entry.event = event;
        entry.payload = item["payload"];
        entry.wallet = true;
        entry.restored = true;
        entry.requestId = TextOr(entry.payload, "requestid");
        entry.account = TextOr(entry.payload, "userid");
        entries_.push_back(std::move(entry));
    }
    if (skipped) save();  // the store keeps only what goes again
    if (!entries_.empty())
        world().log().write("ServerController: " + std::to_string(entries_.size()) +
                            " wallet request(s) of an earlier run wait for their login");
}

}  // namespace kw::net
