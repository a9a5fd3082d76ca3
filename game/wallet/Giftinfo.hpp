#pragma once
#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"
#include "game/net/AnswerTargets.hpp"

namespace kw {

// The cash-withdrawal form: the player's name, phone number, e-mail address and postal
// address. When all four are filled the form sends them to the server
// ("reqCashWithdrawal"), which keeps the request and mails it to the game's mailbox; the
// mailbox and its password stay on the server. The form checks no balance and changes no
// wallet. Single instance `Giftinfo::inst(world)` while its screen is shown (and the server
// link's CashWithdrawal).
//
// Views, looked up inside its panel: the inputs "UserName", "User_Number", "User_Mail",
// "User_Adress"; their warnings "Warrinig_1" to "Warrinig_4"; the submit button
// "Gift_Submit_btn". On the screen: "SuccefullyComplete_Panel", "FailedTransuction_Panel".
class Giftinfo : public Behaviour, public CashWithdrawal {
  public:
    // The longest entry of each field, in bytes of UTF-8 (the server holds the same limits).
    static constexpr std::array<std::size_t, 4> kMaxBytes = {100, 32, 254, 500};

    Giftinfo(World& world, View* host, const nlohmann::json& params);
    ~Giftinfo() override;

    static Giftinfo* inst(World& world);

    View* UserName = nullptr;
    View* User_Number = nullptr;
    View* User_Mail = nullptr;
    View* User_Adress = nullptr;
    std::array<View*, 4> Warrinig{};
    View* SuccefullyComplete_Panel = nullptr;
    View* FailedTransuction_Panel = nullptr;
    View* Submit = nullptr;

    // All four filled: sends them (once until the server answers). Otherwise each warning
    // shows exactly while its field is empty, and nothing is sent. Blanks count as content.
    void SendEmailF();

    // CashWithdrawal: kept by the server (the success panel, the form closes) or refused
    // (the failure panel; the form stays with its entries).
    void WithdrawalAnswered(bool accepted) override;

    void bind() override;
    void onEnable() override;

  private:
    std::array<View*, 4> fields() const { return {UserName, User_Number, User_Mail, User_Adress}; }
    bool waiting_ = false;
};

}  // namespace kw
