#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/model/FieldReader.hpp"
#include "game/model/Question.hpp"
#include "game/platform/Image.hpp"

namespace kw {

class World;

// One avatar ring the server offers at registration: the URL of its picture.
struct Ring {
    std::string pic;
};

// The unlock state of one stage of the account; the account's list spans every category,
// so a stage finds its entry by `catid`.
struct Unlock {
    std::string catid;
    bool flag = false;  // true: unlocked
    int coin = 0;
};

// The player record: the class-wide fields of the start screen's controller, one per
// run (`world.shared<SpaceScreenStatics>()`). It lives in memory only; the answer
// handlers and the login flows fill it and every screen reads it. A field that nothing
// has written yet is unset (std::nullopt), which is not the same as an empty text.
// No operation resets it: a new login overwrites fields one by one. The single start
// screen itself is `world.instance<SpaceScreen>()`.
struct SpaceScreenStatics {
    // This run's record.
    static SpaceScreenStatics& Record(World& world);

    // Stored accessors (SpaceScreen.UserID, .ReferCode, .Gameversion): they read and write
    // the settings store, no copy in memory.
    static std::string UserID(World& world);  // key "UserName"
    static void SetUserID(World& world, const std::string& id);
    static std::string ReferCode(World& world);
    static void SetReferCode(World& world, const std::string& code);
    static std::string Gameversion(World& world);  // remote keyword "GameVersion"

    // The display name; the user id is stored apart (SpaceScreen::UserID).
    std::optional<std::string> UserName;
    std::optional<platform::Image> UserPic;
    std::optional<std::vector<Ring>> ringlist;
    std::optional<std::vector<Unlock>> unlock;
    std::optional<std::vector<platform::Image>> RingArray;
    std::string isAdsShow = "false";  // the account's remove_ad flag as text
    std::string UserEmail = "";
    std::string RoomName = "";
    std::string InviteFrdUid = "";
    std::string Frdltype = "";
    std::int32_t RingIndex = 0;
    std::optional<std::string> RingLoginUrl;
    std::string ltype = "";  // "guest" or "social"
    std::int32_t DailyRoundCounter = 0;
    std::string CourrentTime = "";
    std::string TargetDate = "";
    bool isDailyRoundDone = false;
    std::int32_t GeneralNotiCount = 0;
    std::string GameMode = "online";   // unused: the stored "GameMode" is read instead
    std::string socialLogintype = "";  // "Facebook" or "Google"
    std::optional<std::vector<Dailyquestionbank>> dailyquestionbank;
    std::int32_t CoinsCounter = 0;
    std::int32_t DimondCounter = 0;
    std::int32_t UserLevel = 0;
    std::int32_t UserExp = 0;
    std::optional<std::string> FirebaseToken;
    std::optional<std::string> User_Pic_Url;
    std::optional<std::string> Swich_uid;
    std::optional<std::string> IsRewardAds;
};

// Record reading of the plain records (fields the JSON lacks keep their defaults).

inline void from_json(const nlohmann::json& j, Ring& r) {
    net::RecordField(j, "pic", r.pic);
}

inline void from_json(const nlohmann::json& j, Unlock& u) {
    net::RecordField(j, "catid", u.catid);
    net::RecordField(j, "flag", u.flag);
    net::RecordField(j, "coin", u.coin);
}

}  // namespace kw
