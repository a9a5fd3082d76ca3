// The channel's own messages: the server's answer to a request it did not do ("resRefused").
// The handler runs after the dispatcher has logged the answer.
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/net/ServerController.hpp"
#include "game/net/detail/ChannelAnswers.hpp"
#include "game/net/detail/Link.hpp"
#include "game/net/detail/LinkSession.hpp"

namespace kw::net {

namespace {

std::string TextOf(const Json& answer, const char* name) {
    return Has(answer, name) ? Text(answer, name) : std::string();
}

// Hands a refusal of `event` to the handler of its own answer as {"status": false, "msg"}.
void AnswerAsRefused(ServerController& link, const std::string& event, const Json& answer) {
    const std::string answerEvent = "res" + event.substr(3);
    for (const auto& route : AnswerTable())
        if (answerEvent == route.event) {
            try {
                route.handler(link, {{"status", false}, {"msg", TextOf(answer, "msg")}});
            } catch (const FieldMissing&) {
                // As for any answer: the handler stops at what it cannot read.
            }
        }
}

}  // namespace

void OnRefusedResponse(ServerController& link, const Json& answer) {
    World& w = link.world();
    const auto refused = link.session().onRefused(answer);
    if (!refused) return;  // it goes again, or it names no request of this run
    const std::string reason = TextOf(answer, "reason");
    w.log().write("ServerController: the server refused " + refused->event + " (" + reason + ")");

    // A login refused before its handler ran (its fields did not read): its own answer's
    // handler takes it as the refused login it is.
    static const char* const kLogins[] = {"reqRegister", "reqLogin", "reqGuestRegister",
                                          "reqGuestLogin", "reqTransferGuest"};
    for (const char* login : kLogins) {
        if (refused->event != login) continue;
        AnswerAsRefused(link, refused->event, answer);
        return;
    }

    // The balances the server holds, where the refusal carries them: what the screens
    // counted up or down for the request is undone.
    if (Has(answer, "coinupdate")) {
        const Json& totals = Field(answer, "coinupdate");
        auto& record = SpaceScreenStatics::Record(w);
        record.CoinsCounter = StrictInteger(totals, "coin");
        record.DimondCounter = StrictInteger(totals, "diamond");
        record.UserExp = StrictInteger(totals, "exp");
        record.UserLevel = StrictInteger(totals, "level");
    }
    // The panels that wait on an answer of their own take the refusal as theirs: the
    // withdrawal form shows its failure panel; the shop closes its confirmation, and the
    // player is told below.
    if (refused->event == "reqCashWithdrawal") {
        AnswerAsRefused(link, refused->event, answer);
        return;
    }
    if (refused->event == "reqCoinPurchase") AnswerAsRefused(link, refused->event, answer);
    // Sent again after a lost answer and refused as done already ("already_solved"): the
    // first sending was applied, and the login before the resend brought its balances.
    if ((refused->emits > 1 || refused->restored) && reason.rfind("already_", 0) == 0) {
        w.log().write("ServerController: " + refused->event + " had reached the server before");
        if (auto* ui = w.instance<ScreenShell>(); ui && refused->awaited) ui->ShowLoading(false);
        return;
    }
    // The player waited for it, or it moved coins: they are told, and the wait ends.
    if (!refused->awaited && !refused->wallet) return;
    auto* ui = w.instance<ScreenShell>();
    if (!ui) return;
    ui->ShowLoading(false);
    if (reason == "insufficient_coins")
        ui->Error(
            Say(w, "Not enough coins", "पर्याप्त सिक्के नहीं"),
            Say(w, "You do not have enough coins for this.", "इसके लिए आपके पास पर्याप्त सिक्के नहीं हैं।"));
    else if (reason == "insufficient_diamonds")
        ui->Error(Say(w, "Not enough diamonds", "पर्याप्त हीरे नहीं"),
                  Say(w, "You do not have enough diamonds for this.",
                      "इसके लिए आपके पास पर्याप्त हीरे नहीं हैं।"));
    else
        ui->Error(Say(w, "Not possible", "यह संभव नहीं"),
                  Say(w, "The server did not accept this. Please try again later.",
                      "सर्वर ने इसे स्वीकार नहीं किया। कृपया बाद में फिर से कोशिश करें।"));
}

}  // namespace kw::net
