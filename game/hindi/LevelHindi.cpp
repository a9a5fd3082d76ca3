#include "game/hindi/LevelHindi.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"
#include "game/model/Language.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(LevelHindi);

namespace {
constexpr const char* kHindiClip = "hindi_namequreka";
constexpr const char* kEnglishClip = "namequrecka";
}  // namespace

LevelHindi::LevelHindi(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void LevelHindi::bind() {
    auto it = params().find("animator");
    animator =
        it != params().end() && it->is_string() ? &screen().view(it->get<std::string>()) : host();
    for (const char* clip : {kHindiClip, kEnglishClip})
        if (!animator || !animator->clip(clip))
            throw MissingView(screen().name(), animator ? animator->name() : "animator",
                              std::string("LevelHindi: no clip ") + clip);
}

void LevelHindi::onEnable() {
    animator->play(language::IsHindi(world()) ? kHindiClip : kEnglishClip);
}

}  // namespace kw
