#pragma once
#include <cstdint>
#include <string>

namespace kw {

// The reward keys with which screens ask for a rewarded video
// (AdService::OnShowRewardAds), and the pending lifeline keys of a "lifeline" reward
// (AdmobManagerStatics::lifelinekey).
namespace rewardkeys {
inline constexpr const char* Double = "2x";                  // payout panel: doubled winnings
inline constexpr const char* DoubleReward = "2x_Reward";     // daily reward: doubled day
inline constexpr const char* DoubleRound = "2x_Round";       // daily round: doubled payout
inline constexpr const char* Add_Time = "Add_Time";          // question clock: extra time
inline constexpr const char* Skip_que = "Skip_que";          // classic climb: skip a question
inline constexpr const char* Free_Play = "Free_Play";        // stage menu: play without a fee
inline constexpr const char* ReviveGame = "ReviveGame";      // revive offer: replay the question
inline constexpr const char* Reward1k = "Reward1k";          // free coins
inline constexpr const char* Decrese20Min = "Decrese20Min";  // spin wheel: shorter rest
inline constexpr const char* lifeline = "lifeline";          // the pending lifeline
}  // namespace rewardkeys

namespace lifelinekeys {
inline constexpr const char* phoneafriend = "phoneafriend";
inline constexpr const char* fiftyfifty = "fiftyfifty";
inline constexpr const char* audiancepoll = "audiancepoll";
inline constexpr const char* changeque = "changeque";
}  // namespace lifelinekeys

// The process-wide fields of the ad network driver (AdmobManager), class-wide
// (`world.shared<AdmobManagerStatics>()`): the screens set what a video is to pay before
// they ask for it, and the reward dispatch reads it.
struct AdmobManagerStatics {
    // Which lifeline a "lifeline" reward unlocks ("phoneafriend", "fiftyfifty",
    // "audiancepoll", "changeque"); set by the lifelines, kept for the whole run.
    std::string lifelinekey;
    bool isBannerShow = false;  // a banner has been created and not destroyed
    // What a "2x" reward sends; set by the payout panel before it asks for the video.
    std::int32_t Coins = 0;
    std::int32_t Diamonds = 0;
};

}  // namespace kw
