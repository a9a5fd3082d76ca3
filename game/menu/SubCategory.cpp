#include "game/menu/SubCategory.hpp"

#include <algorithm>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/menu/EnglishDailyQuizQuetion.hpp"
#include "game/menu/OfflineStage.hpp"
#include "game/model/Language.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(SubCategory);

SubCategory::SubCategory(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<SubCategory>(this);
}

SubCategory::~SubCategory() {
    world().clearInstance<SubCategory>(this);
}

SubCategory* SubCategory::instance(World& world) {
    return world.instance<SubCategory>();
}

void SubCategory::bind() {
    LevelMenu = &screen().view("LevelMenu");
    SubCat_Contain = &screen().view("SubCat_Contain");
    SubCat_Dots = screen().find("SubCat_Dots");
    if (!screen().hasTemplate("SubCat_Page"))
        throw MissingView(screen().name(), "SubCat_Page", "no such template");
    if (SubCat_Dots && !screen().hasTemplate("SubCat_Dot"))
        throw MissingView(screen().name(), "SubCat_Dot", "no such template");
}

const char* SubCategory::SubCatPath(World& world) {
    return language::IsHindi(world) ? kHindiSubCatPath : kSubCatPath;
}

void SubCategory::start() {
    const char* path = SubCatPath(world());
    const auto text = world().platform().assets->readText(path);
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        world().log().write(std::string("The offline sub-categories ") + path + " cannot be read");
        return;
    }
    Offline_Subcat offline;
    from_json(json, offline);
    sub_cat = std::move(offline.sub_cat);
    Fill();
    auto& settings = world().settings();
    for (std::size_t p = 0; p < sub_cat.size(); ++p) {
        const std::string key = CityLockKey(static_cast<int>(p));
        if (sub_cat[p].unlockprice > 0 && !settings.hasKey(key)) settings.setString(key, "true");
        screen().instantiate("SubCat_Page", *SubCat_Contain);
        if (SubCat_Dots) screen().instantiate("SubCat_Dot", *SubCat_Dots);
    }
    if (auto* pool = EnglishDailyQuizQuetion::instance(world()))
        OfflineStage::Ensure(world()).Load(sub_cat, pool->Eng_Que);
    LevelMenu->setActive(true);
}

void SubCategory::Fill() {
    auto* pool = EnglishDailyQuizQuetion::instance(world());
    if (!pool || pool->Eng_Que.empty()) return;
    // Draws stay inside a pool that is shorter than it should be.
    const int drawn = std::min(kPoolSize, static_cast<int>(pool->Eng_Que.size()));
    for (SubCat& category : sub_cat) {
        if (category.Que_List.size() < static_cast<std::size_t>(kSlots))
            category.Que_List.resize(static_cast<std::size_t>(kSlots));
        for (int k = 0; k < kSlots; ++k) {
            const int r = world().random().range(0, drawn);
            category.Que_List[static_cast<std::size_t>(k)] =
                pool->Eng_Que[static_cast<std::size_t>(r)];
        }
    }
}

}  // namespace kw
