#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/platform/Image.hpp"
#include "game/shell/RewardTargets.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// The class-wide state of the lifelines: which were used in this climb.
struct LifeLineStatics {
    bool isPhone = false;
    bool isFifty = false;
    bool isChQue = false;
    bool isAudi = false;
    std::string Ans;         // the answer text the last lifeline looked at
    bool isAdsShow = false;  // the lifeline about to apply was paid by video
};

// The four lifelines of the classic climb (phone a friend, fifty-fifty, change question,
// audience poll), each usable once per climb, paid with coins ("Lifeline_Coin") or by a
// rewarded video. Sits on the lifeline bar; a lifeline applies only while a question is
// open and nothing is chosen, otherwise it only starts the question clock.
//
// Each lifeline button opens the payment choice (`Lifeline_Panel`) and stops the clock
// while the player chooses: `LifeCoin_btn` pays with coins, `LifeVideo_btn` asks for the
// video, `LifeClose_btn` closes the choice and starts the clock again. The phone panel's
// `PhoneClose_btn` and the poll's `Ok_btn` close their panels and start the clock again.
//
// Design parameters: the pictures of each lifeline when available ("APhone", "AFifty",
// "AChangeQ", "AAudience") and when used ("DPhone", "DFifty", "DChangeQ", "DAudience"),
// asset paths.
class LifeLine : public Behaviour, public LifeLineState, public PaidLifelines {
  public:
    enum class Kind { Phone, Fifty, ChangeQ, Audience };

    LifeLine(World& world, View* host, const nlohmann::json& params);
    ~LifeLine() override;

    static LifeLine* Instance(World& world);
    static LifeLineStatics& Statics(World& world);

    int off = 0;  // options removed so far by the current fifty-fifty

    // Paying with a video.
    void PhoneAFriend();
    void FiftyFifty();
    void ChangeQue();
    void AudiencePoll();
    // Paying with coins: "PhoneFriend", "50:50", "ChangeQue", "Audiance".
    void Use_Lifeline(const std::string& type);

    // PaidLifelines (also called after a coin payment).
    void SetIsAdsShow(bool paidByVideo) override;
    void PhoneSuccessfully() override;
    void FiftySuccessfully() override;
    void ChangeSuccessfully() override;
    void AudianceSuccessfull() override;

    // LifeLineState.
    bool isChQue() const override;

    void ResetLifeLine();
    void Desable_LifeLine();
    void Active_LifeLine();
    // Re-enables the buttons of the lifelines not used in this climb.
    void EnableUnused();
    // Shows the four option texts and labels of the question screen.
    void ShowOptionTexts();
    // Puts the four option rows back in place.
    void ReSetOption();

    // The payment choice of a lifeline button.
    void OpenChoice(Kind kind);

    void bind() override;

  private:
    struct Button {
        View* button = nullptr;
        View* image = nullptr;
        platform::Image available, used;
    };
    Button& at(Kind kind) { return buttons_[static_cast<std::size_t>(kind)]; }
    bool& usedFlag(Kind kind);
    // The open question's answer as received, or nothing without an open question.
    std::optional<std::string> answer() const;
    bool applies(Kind kind);
    void markUsed(Kind kind);
    void startClock();
    void stopClock();
    void payWithCoins();
    void payWithVideo();

    std::array<Button, 4> buttons_{};
    std::array<View*, 4> AudiLevel{};
    View* PhoneF = nullptr;
    View* PhoneFoP = nullptr;
    View* audip = nullptr;
    View* Lifeline_Panel = nullptr;
    View* LifeCoin_txt = nullptr;
    Kind pending_ = Kind::Phone;
};

}  // namespace kw
