#pragma once
// The server link's own part: the request object, the one send path, the answer table and
// its dispatcher. Private to game/net (and its tests).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/model/FieldReader.hpp"
#include "game/net/ServerController.hpp"

namespace kw::net {

// A request object: its fields keep the order in which they were added.
using Request = nlohmann::ordered_json;
using OptText = ServerController::OptText;

// One row of the answer table: event, log prefix, handler.
struct AnswerRoute {
    const char* event;
    const char* logPrefix;
    std::function<void(ServerController&, const Json& answer)> handler;
};
// The answer table, in registration order (ServerController.cpp).
const std::vector<AnswerRoute>& AnswerTable();

// Runs one answer as the client delivered it: the log line, then the handler; a missing
// or unreadable field stops the handler silently.
void Dispatch(ServerController& link, const AnswerRoute& route, const Json& answer);

// The one path by which every request leaves: gives a wallet request its "requestid", logs
// it, and hands it to the link's session (detail/LinkSession.hpp), which emits it 0.5 s
// later once the connection allows. Without network a request is dropped with the
// no-connection panel (its retry sends it again when the loading panel waited for it); a
// wallet request is kept.
void OnRequestSend(ServerController& link, const std::string& sEvent, const Request& json);
// The "Send = " log line of a request, its tokens made secrets of the log first.
void LogRequest(World& world, const Request& json);

// A request field from a text that may be unset.
inline std::string WireText(const OptText& text) {
    return text.value_or(std::string());
}
// Values the requests carry: the stored user id, the stored language ("english" when
// absent), the player record's login type.
std::string StoredUserId(World& world);
std::string StoredLanguage(World& world);
std::string RecordLtype(World& world);
// Shows the screen shell's loading panel (a request whose answer changes the screen).
void ShowLoadingPanel(World& world);
// A text the link shows, in the stored language.
std::string Say(World& world, const char* english, const char* hindi);

}  // namespace kw::net
