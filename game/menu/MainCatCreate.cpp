#include "game/menu/MainCatCreate.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/menu/MainCatItem.hpp"
#include "game/model/MainManuManagamentStatics.hpp"
#include "game/shell/DailyQuizSlot.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(MainCatCreate);

namespace {

template <class T>
T* BehaviourOn(Screen& screen, View& view) {
    for (const auto& b : screen.behaviours())
        if (b->host() == &view && !b->destroyed())
            if (auto* found = dynamic_cast<T*>(b.get())) return found;
    return nullptr;
}

// Writes a category's name and hands its picture's address to the picture view on the
// entry's image (it downloads the picture when the entry starts).
void ShowCategory(Screen& screen, View& entry, const char* nameView, const char* imageView,
                  const MainCatList& category) {
    if (View* name = entry.find(nameView)) name->setText(category.name);
    if (View* image = entry.find(imageView))
        if (auto* picture = BehaviourOn<PictureView>(screen, *image)) picture->SetUrl(category.pic);
}

}  // namespace

MainCatCreate::MainCatCreate(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void MainCatCreate::bind() {
    content = &screen().view("content");
    MainCatScrollRect = &screen().scroll("MainCatScrollRect");
    for (const char* name : {"mainCatItem", "dailyQuizItem"})
        if (!screen().hasTemplate(name))
            throw MissingView(screen().name(), name, "no such template");
}

void MainCatCreate::start() {
    startCoroutine(Build());
}

Co MainCatCreate::Build() {
    if (auto* ui = UiManager::inst(world())) ui->ShowLoading(true);
    co_await Wait{1.0};
    // A copy: the list may be replaced while the items are made.
    const auto lists = world().shared<MainManuManagamentStatics>().mainCatLists;
    if (lists.size() > 2) MainCatScrollRect->setInteractable(true);
    if (!lists.empty()) {
        View& daily = screen().instantiate("dailyQuizItem", *content);
        ShowCategory(screen(), daily, "DailyName", "DailyImg", lists[0]);
        if (auto* slot = BehaviourOn<DailyQuizSlot>(screen(), daily))
            slot->SetDailyId(lists[0]._id);
    }
    for (std::size_t i = 1; i < lists.size(); ++i) {
        View& item = screen().instantiate("mainCatItem", *content);
        ShowCategory(screen(), item, "MainCatItem_txt", "MainCatItem_img", lists[i]);
        if (auto* entry = BehaviourOn<MainCatItem>(screen(), item)) entry->MaincatId = lists[i]._id;
    }
    if (auto* ui = UiManager::inst(world())) ui->ShowLoading(false);
}

}  // namespace kw
