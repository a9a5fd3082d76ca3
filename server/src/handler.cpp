#include "server/src/handler.hpp"

#include "server/src/accounts.hpp"
#include "server/src/log.hpp"

namespace kw::server {
namespace {

// Event names come from outside: log a bounded, printable form of them.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 64))
        out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    return out;
}

}  // namespace

void answerRefusal(Session& session, const std::string& event, const std::string& reason,
                   const std::string& msg, const std::string& clientRequestId,
                   const nlohmann::json& fields) {
    nlohmann::json answer = fields.is_object() ? fields : nlohmann::json::object();
    answer["status"] = false;
    answer["event"] = printable(event);
    answer["reason"] = reason;
    answer["msg"] = msg.empty() ? reason : msg;
    if (!clientRequestId.empty()) answer["requestid"] = clientRequestId;
    session.emit("resRefused", answer);
}

void refuse(Metrics& metrics, Session& session, const std::string& event, const Refusal& refusal,
            const std::string& requestId, const std::string& clientRequestId) {
    const bool signIn = refusal.kind == RefusalKind::signIn;
    if (signIn)
        metrics.signInRefusal(refusal.reason);
    else
        metrics.refusal(refusal.reason);
    if (refusal.quiet) return;
    nlohmann::json fields = {
        {"session", session.id()}, {"event", printable(event)}, {"reason", refusal.reason}};
    if (!refusal.detail.empty()) fields["detail"] = refusal.detail;
    if (auto account = session.account()) fields["account"] = *account;
    if (!requestId.empty()) fields["request"] = requestId;
    Log::warn(signIn ? "sign-in refused" : "request refused", std::move(fields));
    // A sign-in has an answer form of its own (the handler returns it).
    if (!signIn && !refusal.noAnswer)
        answerRefusal(session, event, refusal.reason, refusal.detail, clientRequestId,
                      refusal.answer);
}

Reply refuse(RequestContext& ctx, const Refusal& refusal) {
    refuse(ctx.server.metrics, ctx.session, ctx.event, refusal, ctx.requestId, ctx.clientRequestId);
    if (refusal.kind == RefusalKind::signIn)
        return nlohmann::json{{"status", false}, {"msg", refusal.detail}};
    return std::nullopt;
}

Refusal withBalances(RequestContext& ctx, Refusal refusal) {
    const auto account = ctx.server.store.transact(
        [&](db::Tx& tx) { return Accounts::byId(tx, ctx.account()); }, db::TxMode::read);
    if (account)
        refusal.answer["coinupdate"] = {{"coin", account->coin},
                                        {"diamond", account->diamond},
                                        {"exp", account->exp},
                                        {"level", account->level}};
    return refusal;
}

}  // namespace kw::server
