/*
 * Collects four text entries, passes them to the server connection as one withdrawal request and
 * shows the answer. bind looks up the views and attaches the length limits and the submit click. A
 * click runs SendEmailF, which marks empty fields or sends; the answer comes back through
 * WithdrawalAnswered. The two share waiting_, which holds back a second request until the first is
 * answered. Fields, warnings and kMaxBytes are matched by index, so all three must keep the same
 * order.
 */
#include "game/wallet/Giftinfo.hpp"

#include <string>
#include <string_view>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/net/ServerController.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(Giftinfo);

namespace {

// Checks the kind as well as the name, so a layout mistake throws while binding instead of leaving
// a null or wrong view for later code.
View& inside(View& form, const std::string& name, ViewKind kind, const std::string& screen) {
    View* v = form.find(name);
    if (!v || v->kind() != kind) throw MissingView(screen, name, "needed by Giftinfo");
    return *v;
}

// The longest start of `text` that fits in `bytes` without cutting a UTF-8 sequence.
std::string FitUtf8(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return std::string(text);
    // text is longer than bytes here, so text[end] is a valid read. Bytes of the form 10xxxxxx
    // continue a character, and stepping back over them puts the cut where a character starts.
    // With a limit of 100 and a two-byte character at indexes 99 and 100, end moves from 100 to 99
    // and the whole character is dropped.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

}  // namespace

Giftinfo::Giftinfo(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<Giftinfo>(this);
    world.setInstance<CashWithdrawal>(this);
}

Giftinfo::~Giftinfo() {
    world().clearInstance<CashWithdrawal>(this);
}

Giftinfo* Giftinfo::inst(World& world) {
    return world.instance<Giftinfo>();
}

void Giftinfo::bind() {
    const std::string& s = screen().name();
    View& form = *host();
    UserName = &inside(form, "UserName", ViewKind::Input, s);
    User_Number = &inside(form, "User_Number", ViewKind::Input, s);
    User_Mail = &inside(form, "User_Mail", ViewKind::Input, s);
    User_Adress = &inside(form, "User_Adress", ViewKind::Input, s);
    // View names count from 1 and the array from 0: index 0 holds Warrinig_1, the warning of
    // UserName.
    for (std::size_t i = 0; i < Warrinig.size(); ++i)
        Warrinig[i] = &inside(form, "Warrinig_" + std::to_string(i + 1), ViewKind::Text, s);
    Submit = &inside(form, "Gift_Submit_btn", ViewKind::Button, s);
    SuccefullyComplete_Panel = &screen().view("SuccefullyComplete_Panel");
    FailedTransuction_Panel = &screen().view("FailedTransuction_Panel");

    const auto entries = fields();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        View* field = entries[i];
        const std::size_t limit = kMaxBytes[i];
        field->onTextChanged.add([field, limit](const std::string& text) {
            // The cut text is within the limit, so if setText fires this handler again, the second
            // pass changes nothing.
            if (text.size() > limit) field->setText(FitUtf8(text, limit));
        });
    }
    Submit->onClick.add([this] { SendEmailF(); });
}

void Giftinfo::onEnable() {
    for (View* warning : Warrinig) warning->setActive(false);
}

void Giftinfo::SendEmailF() {
    const auto entries = fields();
    bool complete = true;
    // There is no early exit, because a warning must also be hidden again when its field was
    // filled since the last click.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool empty = entries[i]->text().empty();
        Warrinig[i]->setActive(empty);
        complete = complete && !empty;
    }
    if (!complete || waiting_) return;
    auto* server = ServerController::inst(world());
    if (!server) {
        FailedTransuction_Panel->setActive(true);
        return;
    }
    // Without network the link drops the request with the no-connection panel: the form
    // stays ready for the next try.
    if (world().device().isReachable()) {
        waiting_ = true;
        Submit->setInteractable(false);
    }
    server->OnCashWithdrawalRequest(
        FitUtf8(UserName->text(), kMaxBytes[0]), FitUtf8(User_Number->text(), kMaxBytes[1]),
        FitUtf8(User_Mail->text(), kMaxBytes[2]), FitUtf8(User_Adress->text(), kMaxBytes[3]));
}

void Giftinfo::WithdrawalAnswered(bool accepted) {
    // Unlocked before the result is looked at, so either outcome allows another request.
    waiting_ = false;
    Submit->setInteractable(true);
    if (!accepted) {
        FailedTransuction_Panel->setActive(true);
        return;
    }
    world().log().write("success");
    SuccefullyComplete_Panel->setActive(true);
    host()->setActive(false);
}

}  // namespace kw
