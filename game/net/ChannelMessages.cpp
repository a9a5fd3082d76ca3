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

}  // namespace

void OnRefusedResponse(ServerController& link, const Json& answer) {
    World& w = link.world();
    const auto refused = link.session().onRefused(answer);
    if (!refused) return;  // it goes again, or it names no request of this run
    const std::string reason = TextOf(answer, "reason");
    w.log().write("ServerController: the server refused " + refused->event + " (" + reason + ")");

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
    // The player waited for it, or it moved coins: they are told, and the wait ends.
    if (!refused->awaited && !refused->wallet) return;
    auto* ui = w.instance<ScreenShell>();
    if (!ui) return;
    ui->ShowLoading(false);
    if (reason == "insufficient_coins")
        ui->Error(
            Say(w, "Not enough coins", "पर्याप्त सिक्के नहीं"),
            Say(w, "You do not have enough coins for this.", "इसके लिए आपके पास पर्याप्त सिक्के नहीं हैं।"));
    else
        ui->Error(Say(w, "Not possible", "यह संभव नहीं"),
                  Say(w, "The server did not accept this. Please try again later.",
                      "सर्वर ने इसे स्वीकार नहीं किया। कृपया बाद में फिर से कोशिश करें।"));
}

}  // namespace kw::net
