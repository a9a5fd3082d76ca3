#include "game/shell/CailmCoinsEffact.hpp"

#include <algorithm>
#include <cmath>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Scheduler.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(CailmCoinsEffact);

namespace {

// `value` moved toward `target` by at most `maxDelta`.
float moveTowards(float value, float target, float maxDelta) {
    if (std::fabs(target - value) <= maxDelta) return target;
    return value + (target > value ? maxDelta : -maxDelta);
}

void play(World& world, const char* clip) {
    if (auto* audio = world.instance<AudioService>()) audio->S_Play(clip);
}

}  // namespace

CailmCoinsEffact::CailmCoinsEffact(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params), ctype(params.value("ctype", std::string())) {}

CailmCoinsEffact* CailmCoinsEffact::On(View& view) {
    if (!view.screen()) return nullptr;
    for (const auto& b : view.screen()->behaviours())
        if (b->host() == &view && !b->destroyed())
            if (auto* fx = dynamic_cast<CailmCoinsEffact*>(b.get())) return fx;
    return nullptr;
}

void CailmCoinsEffact::start() {
    pictures_.clear();
    for (const auto& child : host()->children()) pictures_.push_back(child.get());
    Speeds.assign(pictures_.size(), 0);

    auto* server = ServerController::inst(world());
    const auto& ltype = world().shared<SpaceScreenStatics>().ltype;
    if (IsCoins) {
        pos = screen().find("Coins_Point");
        if (SendData && server)
            server->OnUpdateUserCoinRequest(SpaceScreenStatics::UserID(world()), Coins, 0, 0, ltype,
                                            ctype);
    }
    if (IsDimonds) {
        pos = screen().find("Dimond_Point");
        if (SendData && server)
            server->OnUpdateUserCoinRequest(SpaceScreenStatics::UserID(world()), 0, Dimond, 0,
                                            ltype, ctype);
    }
    host()->setPosition(0, 0);

    play(world(), "coinsganaret");
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i]->setActive(true);
        Speeds[i] = world().random().range(10.0f, 20.0f);
    }
    invoke(kGrowSeconds, [this] {
        moving_ = true;
        play(world(), "coinsmove");
        for (View* picture : pictures_) {
            invoke(kPictureSeconds, [this, picture] {
                auto it = std::find(pictures_.begin(), pictures_.end(), picture);
                if (it == pictures_.end()) return;
                Speeds.erase(Speeds.begin() + (it - pictures_.begin()));
                pictures_.erase(it);
                screen().destroy(*picture);
            });
        }
        invoke(kFlySeconds, [this] { end(); });
    });
}

void CailmCoinsEffact::fixedUpdate() {
    const float dt = static_cast<float>(Scheduler::kFixedStep);
    const bool diamonds = IsDimonds;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        View& p = *pictures_[i];
        const float speed = Speeds[i];
        if (!moving_) {
            const float grow = 0.5f * speed * dt;
            p.setScale(moveTowards(p.scaleX(), 1, grow), moveTowards(p.scaleY(), 1, grow));
            continue;
        }
        if (pos) {
            const float dx = pos->posX() - p.posX(), dy = pos->posY() - p.posY();
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float stepLength = speed * dt;
            if (distance <= stepLength || distance == 0)
                p.setPosition(pos->posX(), pos->posY());
            else
                p.setPosition(p.posX() + dx / distance * stepLength,
                              p.posY() + dy / distance * stepLength);
        }
        const float small = diamonds ? 0.5f : 0.35f;
        p.setScale(moveTowards(p.scaleX(), small, speed * dt),
                   moveTowards(p.scaleY(), small, speed * dt));
        if (diamonds) {
            const float t = std::clamp(dt * speed, 0.0f, 1.0f);
            p.setRotation(p.rotation() + (0 - p.rotation()) * t);
        }
    }
}

void CailmCoinsEffact::end() {
    if (auto* shell = UiManager::inst(world())) shell->PrintNewData();
    if (Popup && Popup->activeSelf()) Popup->setActive(false);
    screen().destroy(*host());
}

}  // namespace kw
