#include "server/src/account/account_answer.hpp"

namespace kw::server {
namespace {

std::string pictureOut(const std::string& stored, const std::string& base) {
    if (stored.empty()) return {};
    return absoluteUrl(base, stored);
}

}  // namespace

nlohmann::json accountData(const AccountView& view, const AnswerContext& ctx, bool offerRings) {
    const Account& a = view.account;
    std::string profilepic = pictureOut(a.profilePic, ctx.publicBase);
    if (profilepic.empty() && a.loginType == "guest" && ctx.catalogue &&
        !ctx.catalogue->guestPicture.empty())
        profilepic = absoluteUrl(ctx.publicBase, ctx.catalogue->guestPicture);

    nlohmann::json rings = nlohmann::json::array();
    if (offerRings && ctx.catalogue)
        for (const auto& pic : ctx.catalogue->rings)
            rings.push_back({{"pic", absoluteUrl(ctx.publicBase, pic)}});

    return {{"userid", a.id},
            {"name", a.name},
            {"refercode", a.referCode},
            {"coin", a.coin},
            {"diamond", a.diamond},
            {"level", a.level},
            {"exp", a.exp},
            {"dailyround", ctx.daily.roundsPlayed},
            {"dailyrounddate", usDateText(ctx.daily.now)},
            {"nextrounddate", usDateText(ctx.daily.nextPeriod)},
            {"isads", view.isAds ? "true" : "false"},
            {"remove_ad", view.removeAd ? "true" : "false"},
            {"profilepic", profilepic},
            {"ringpic", pictureOut(a.ringPic, ctx.publicBase)},
            {"language", a.language},
            {"ring", std::move(rings)},
            {"unlock", view.unlock}};
}

nlohmann::json accountAnswer(const AccountView& view, const AnswerContext& ctx, bool offerRings,
                             std::optional<bool> status) {
    nlohmann::json answer = {{"flag", ctx.daily.open},
                             {"data", accountData(view, ctx, offerRings)}};
    if (status) answer["status"] = *status;
    return answer;
}

std::optional<std::string> ringPathOf(const std::string& url, const Catalogue& catalogue) {
    if (url.empty()) return std::string();
    std::string path = url;
    if (const auto scheme = url.find("://"); scheme != std::string::npos) {
        const auto slash = url.find('/', scheme + 3);
        if (slash == std::string::npos) return std::nullopt;
        path = url.substr(slash);
    }
    for (const auto& ring : catalogue.rings)
        if (ring == path) return ring;
    return std::nullopt;
}

}  // namespace kw::server
