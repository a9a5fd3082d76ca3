/*
 * Connects the engine's current screen with the handles that QML holds. Handles by name are made
 * once and pointed at the matching view of each new screen; handles by id are made on demand and
 * dropped when the screen changes or their view leaves it. The World reports a loaded screen,
 * which is then observed, and its change reports are passed on as signals of the handles
 * concerned. World, screen and views are held as plain pointers, so handles must forget their
 * views before anything can read a destroyed one.
 */
#include "desktop/src/binding/ScreenModel.hpp"

#include "desktop/src/binding/ViewHandle.hpp"
#include "game/engine/World.hpp"

namespace kw::desktop {

ScreenModel::ScreenModel(QString assetsUrl, QObject* parent)
    : QObject(parent), assetsUrl_(std::move(assetsUrl)) {}

ScreenModel::~ScreenModel() {
    detach();
}

void ScreenModel::detach() {
    // A non-null screen_ is used here, so detach must run while that screen is alive. attachWorld
    // clears the pointer first because its old screen has already gone.
    if (screen_) screen_->setObserver(nullptr);
    // The World's views are gone or going: nobody may read them any more.
    for (ViewHandle* h : std::as_const(byName_)) h->forget();
    // Handles by id end here, but deleteLater keeps each object until control is back in the event
    // loop, as QML may still be using it. Handles by name stay in byName_ for the next World.
    for (auto& [id, h] : byId_) {
        h->forget();
        h->deleteLater();
    }
    byId_.clear();
    screen_ = nullptr;
    world_ = nullptr;
}

void ScreenModel::attachWorld(kw::World& world) {
    // The old World is already destroyed (its screen with it): forget, do not touch it.
    screen_ = nullptr;
    detach();
    world_ = &world;
    // The callback captures this, so the model must still exist whenever this World loads a
    // screen.
    world.onScreenLoaded.add([this](kw::Screen& screen) { screenLoadedInWorld(screen); });
}

void ScreenModel::screenLoadedInWorld(kw::Screen& screen) {
    // The previous screen is already destroyed; its handles must not be read.
    for (auto& [id, h] : byId_) {
        h->forget();
        h->deleteLater();
    }
    byId_.clear();
    for (ViewHandle* h : std::as_const(byName_)) h->forget();

    screen_ = &screen;
    screen.setObserver(this);
    // Switch the QML first, so the leaving screen's items stop drawing from handles.
    const QString name = QString::fromStdString(screen.name());
    // Loading a screen of the same name again sends no screenNameChanged; QML then learns of it
    // through the rebinding and screenLoaded below.
    if (name != screenName_) {
        screenName_ = name;
        Q_EMIT screenNameChanged();
    }
    // A name that the new screen lacks gives null, and bindTo signals that as well, so items
    // showing the old view's values read the defaults.
    for (auto it = byName_.begin(); it != byName_.end(); ++it)
        it.value()->bindTo(screen.find(it.key().toStdString()));
    Q_EMIT screenLoaded(name);
}

// Returns a handle even when the screen has no such view, or there is no screen yet, so QML can
// bind early; screenLoadedInWorld or viewAdded fills it in later. Having this model as parent
// keeps the QML engine from taking ownership.
QObject* ScreenModel::view(const QString& name) {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it.value();
    auto* handle = new ViewHandle(*this, name, this);
    byName_.insert(name, handle);
    if (screen_) handle->bindTo(screen_->find(name.toStdString()));
    return handle;
}

QObject* ScreenModel::byId(int id) {
    if (!screen_) return nullptr;
    kw::View* v = screen_->byId(id);
    return v ? handleFor(*v) : nullptr;
}

void ScreenModel::pressBack() {
    if (world_) world_->pressBack();
}

ViewHandle* ScreenModel::handleFor(kw::View& view) {
    auto it = byId_.find(view.id());
    // A matching id is not enough: the stored handle must also point at this very view. Otherwise
    // it is replaced by a new one and deleted later.
    if (it != byId_.end() && it->second->view() == &view) return it->second;
    if (it != byId_.end()) it->second->deleteLater();
    auto* handle = new ViewHandle(*this, QString::fromStdString(view.name()), this);
    handle->bindTo(&view);
    byId_[view.id()] = handle;
    return handle;
}

// An "asset:" source loses its prefix and is put after the assets URL, so "asset:ui/a.png" ends in
// "ui/a.png" under that folder. Other sources go to the QML image provider named kw. An empty
// image gives an empty string.
QString ScreenModel::imageUrl(const platform::Image& image) const {
    if (image.empty()) return {};
    static const std::string kAsset = "asset:";
    if (image.source.rfind(kAsset, 0) == 0)
        return assetsUrl_ + QString::fromStdString(image.source.substr(kAsset.size()));
    return "image://kw/" + QString::fromStdString(image.source);
}

// One view can have a handle by id and another by name, and both need the signal. The pointers are
// compared because several views may share a name while the named handle follows just one of them.
void ScreenModel::notify(kw::View& view) {
    auto it = byId_.find(view.id());
    if (it != byId_.end() && it->second->view() == &view) it->second->notifyChanged();
    auto named = byName_.find(QString::fromStdString(view.name()));
    if (named != byName_.end() && named.value()->view() == &view) named.value()->notifyChanged();
}

void ScreenModel::notifySubtree(kw::View& view) {
    notify(view);
    for (const auto& child : view.children()) notifySubtree(*child);
}

void ScreenModel::viewChanged(kw::View& view, const char* property) {
    // Showing or hiding a view shows or hides everything below it.
    if (std::string_view(property) == "active")
        notifySubtree(view);
    else
        notify(view);
}

void ScreenModel::viewAdded(kw::View& parent, kw::View& child) {
    // A name that had no view may have one now.
    for (ViewHandle* h : std::as_const(byName_))
        if (!h->view() && screen_) {
            // Only unbound handles search again; a bound one keeps its view even if the new view
            // has the same name.
            if (kw::View* found = screen_->find(h->name().toStdString())) h->bindTo(found);
        }
    (void)child;
    auto notifyChildren = [&](kw::View& v) {
        auto it = byId_.find(v.id());
        if (it != byId_.end() && it->second->view() == &v) it->second->notifyChildrenChanged();
        auto named = byName_.find(QString::fromStdString(v.name()));
        if (named != byName_.end() && named.value()->view() == &v)
            named.value()->notifyChildrenChanged();
    };
    notifyChildren(parent);
}

void ScreenModel::dropUnattached() {
    // Views taken out of the screen are detached (their screen is null) but still alive
    // while the removal is reported.
    for (auto it = byId_.begin(); it != byId_.end();) {
        kw::View* v = it->second->view();
        if (!v || v->screen() != screen_) {
            // Uses bindTo rather than forget, because the screen lives on and QML has to be told
            // that this view is gone.
            it->second->bindTo(nullptr);
            it->second->deleteLater();
            it = byId_.erase(it);
        } else {
            ++it;
        }
    }
    // A handle by name survives the removal: it searches again and moves to another view of that
    // name if the screen still has one.
    for (ViewHandle* h : std::as_const(byName_)) {
        kw::View* v = h->view();
        if (v && v->screen() != screen_)
            h->bindTo(screen_ ? screen_->find(h->name().toStdString()) : nullptr);
    }
}

void ScreenModel::viewRemoved(kw::View& parent, int) {
    // Has to come before the parent's childrenChanged, so that QML rereads the list when the
    // removed views' handles are already cleared.
    dropUnattached();
    auto it = byId_.find(parent.id());
    if (it != byId_.end() && it->second->view() == &parent) it->second->notifyChildrenChanged();
    auto named = byName_.find(QString::fromStdString(parent.name()));
    if (named != byName_.end() && named.value()->view() == &parent)
        named.value()->notifyChildrenChanged();
}

}  // namespace kw::desktop
