#include "game/menu/EnglishDailyQuizQuetion.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Language.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(EnglishDailyQuizQuetion);

EnglishDailyQuizQuetion::EnglishDailyQuizQuetion(World& world, View* host,
                                                 const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<EnglishDailyQuizQuetion>(this);
}

EnglishDailyQuizQuetion::~EnglishDailyQuizQuetion() {
    world().clearInstance<EnglishDailyQuizQuetion>(this);
}

EnglishDailyQuizQuetion* EnglishDailyQuizQuetion::instance(World& world) {
    return world.instance<EnglishDailyQuizQuetion>();
}

void EnglishDailyQuizQuetion::bind() {
    SubcatObj = &screen().view("SubcatObj");
}

void EnglishDailyQuizQuetion::start() {
    GetEnglishQuetion();
}

const char* EnglishDailyQuizQuetion::PoolPath(World& world) {
    return language::IsHindi(world) ? kHindiPoolPath : kPoolPath;
}

void EnglishDailyQuizQuetion::GetEnglishQuetion() {
    const char* path = PoolPath(world());
    const auto text = world().platform().assets->readText(path);
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        world().log().write(std::string("The offline question pool ") + path + " cannot be read");
        return;
    }
    Eng_Que_Data data;
    from_json(json, data);
    Eng_Que = std::move(data.Eng_Que);
    SubcatObj->setActive(true);
}

}  // namespace kw
