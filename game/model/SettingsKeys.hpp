#pragma once

namespace kw {

// Keys of the settings store that the game reads and writes, with the default each
// reader supplies when the key is absent noted beside it.
namespace keys {
inline constexpr const char* UserName = "UserName";        // text, "": the user id
inline constexpr const char* ReferCode = "ReferCode";      // text, ""
inline constexpr const char* LoginStatus = "LoginStatus";  // text, "Fresh"
inline constexpr const char* GameMode = "GameMode";        // text, "": "online" or "offline"
inline constexpr const char* language = "language";        // text, "english" (some readers: "")
inline constexpr const char* Sound = "Sound";              // integer, 1
inline constexpr const char* Music = "Music";              // integer, 1
inline constexpr const char* Coin = "Coin";                // integer, 0: offline coin balance
inline constexpr const char* Diamond = "Diamond";          // integer, 0: offline diamond balance
inline constexpr const char* iscitylock = "iscitylock";    // text, "": followed by the page number
inline constexpr const char* TargetDate = "TargetDate";    // text date, tested with hasKey
inline constexpr const char* HowMuchTimePlayGame_Couter = "HowMuchTimePlayGame_Couter";  // int, 0
inline constexpr const char* RateUs = "RateUs";                      // text, "No"
inline constexpr const char* refer = "refer";                        // text, ""
inline constexpr const char* BoatName = "BoatName";                  // text, ""
inline constexpr const char* BoatRing = "BoatRing";                  // integer, 0
inline constexpr const char* GeneralNotiCount = "GeneralNotiCount";  // integer, 0
}  // namespace keys

// Values of "LoginStatus" and "GameMode".
namespace loginstatus {
inline constexpr const char* Fresh = "Fresh";
inline constexpr const char* Guest = "Guest";
inline constexpr const char* Facebook = "Facebook";
inline constexpr const char* Google = "Google";
}  // namespace loginstatus
inline constexpr const char* kOnline = "online";
inline constexpr const char* kOffline = "offline";  // written by the "Play offline" choice

// Remote keywords: written by the keyword fetch under their own names, read as text
// by each reader when it needs them.
namespace keywords {
inline constexpr const char* GameVersion = "GameVersion";
inline constexpr const char* UpdateList = "UpdateList";
inline constexpr const char* UpdateLink = "UpdateLink";
inline constexpr const char* PrivacyPolicy = "PrivacyPolicy";
inline constexpr const char* TermAndCondition = "TermAndCondition";
inline constexpr const char* MoreGame = "MoreGame";
inline constexpr const char* GameZopLink = "GameZopLink";
inline constexpr const char* QurekaLink = "QurekaLink";
inline constexpr const char* Admob_Banner_Id = "Admob_Banner_Id";
inline constexpr const char* Admob_Interstitial_Id = "Admob_Interstitial_Id";
inline constexpr const char* Admob_RewardedVideo_Id = "Admob_RewardedVideo_Id";
inline constexpr const char* Admob_Open_Id = "Admob_Open_Id";
inline constexpr const char* Video_Reward_Coins = "Video_Reward_Coins";
inline constexpr const char* Video_Reward_SpinnerTimeDecres = "Video_Reward_SpinnerTimeDecres";
inline constexpr const char* Spinner_Prizes = "Spinner_Prizes";
inline constexpr const char* Spinner_P_Index = "Spinner_P_Index";
inline constexpr const char* CoinsPackge = "CoinsPackge";
inline constexpr const char* DimondPackge = "DimondPackge";
inline constexpr const char* Round_Que_Coins = "Round_Que_Coins";
inline constexpr const char* RoundQuestionTimeLimit = "RoundQuestionTimeLimit";
inline constexpr const char* Lifeline_Coin = "Lifeline_Coin";
inline constexpr const char* DebugMac = "DebugMac";
inline constexpr const char* AllUserCanDebug = "AllUserCanDebug";
}  // namespace keywords

}  // namespace kw
