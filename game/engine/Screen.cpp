/*
 * Owns a view tree with the behaviours on it and keeps the two in step as views come and go.
 * Behaviours are created from the specs on the views, once for the whole tree and again for each
 * template copy that instantiate adds. Removal has two steps: destroy only queues a view, and
 * flushDestroyed runs the closing hooks of its behaviours, drops them and then takes the view out
 * of the tree. The notify methods pass view changes to the observer when one is set.
 */
#include "game/engine/Screen.hpp"

#include <algorithm>

#include "game/engine/Behaviour.hpp"
#include "game/engine/BehaviourRegistry.hpp"

namespace kw {

MissingView::MissingView(const std::string& screen, const std::string& view, const std::string& why)
    : std::runtime_error("screen \"" + screen + "\" has no view \"" + view + "\"" +
                         (why.empty() ? "" : " (" + why + ")")) {}

Screen::Screen(World& world, std::string name, ViewPtr root)
    : world_(world), name_(std::move(name)), root_(std::move(root)) {
    // Attached before the behaviours are created, so their host views already belong to this
    // screen.
    root_->attach(this, nextId_);
    createBehavioursOf(*root_);
}

Screen::~Screen() {
    // Behaviours first: their destructors may still look at their views.
    behaviours_.clear();
    root_->detach();
}

View* Screen::find(const std::string& name) const {
    if (root_->name() == name) return root_.get();
    return root_->find(name);
}

View& Screen::view(const std::string& name) const {
    View* v = find(name);
    if (!v) throw MissingView(name_, name);
    return *v;
}

View& Screen::typed(const std::string& name, std::initializer_list<ViewKind> kinds) const {
    View& v = view(name);
    if (std::find(kinds.begin(), kinds.end(), v.kind()) == kinds.end())
        throw MissingView(name_, name, std::string("it is a ") + viewKindName(v.kind()));
    return v;
}

View& Screen::text(const std::string& name) const {
    return typed(name, {ViewKind::Text, ViewKind::Input});
}
View& Screen::button(const std::string& name) const {
    return typed(name, {ViewKind::Button, ViewKind::Toggle});
}
View& Screen::image(const std::string& name) const {
    return typed(name, {ViewKind::Image, ViewKind::Button, ViewKind::Panel});
}
View& Screen::slider(const std::string& name) const {
    return typed(name, {ViewKind::Slider});
}
View& Screen::input(const std::string& name) const {
    return typed(name, {ViewKind::Input});
}
View& Screen::scroll(const std::string& name) const {
    return typed(name, {ViewKind::Scroll});
}
View& Screen::toggle(const std::string& name) const {
    return typed(name, {ViewKind::Toggle});
}

namespace {
View* findId(View& v, int id) {
    if (v.id() == id) return &v;
    for (auto& c : v.children())
        if (auto* f = findId(*c, id)) return f;
    return nullptr;
}
// True for the top view of the tree itself as well as for those below it; a null v gives false.
bool within(const View* v, const View* tree) {
    for (; v; v = v->parent())
        if (v == tree) return true;
    return false;
}
}  // namespace

View* Screen::byId(int id) const {
    return findId(*root_, id);
}

void Screen::addTemplate(ViewPtr tree) {
    templates_.push_back(std::move(tree));
}

bool Screen::hasTemplate(const std::string& name) const {
    return std::any_of(templates_.begin(), templates_.end(),
                       [&](const ViewPtr& t) { return t->name() == name; });
}

// Works on a clone, so the template stays unchanged for further copies. The new behaviours are
// bound before the first of them is activated, so an activation hook can rely on its siblings
// being bound. Those on a hidden host are bound but not activated; that is left to
// activationChanged.
View& Screen::instantiate(const std::string& templateName, View& parent) {
    auto it = std::find_if(templates_.begin(), templates_.end(),
                           [&](const ViewPtr& t) { return t->name() == templateName; });
    if (it == templates_.end()) throw MissingView(name_, templateName, "no such template");
    View& added = parent.addChild((*it)->cloneTree());
    // The new behaviours start at this index, as addBehaviour appends. The loops use indexes
    // because activation may add more behaviours and move the vector's storage.
    const std::size_t first = behaviours_.size();
    createBehavioursOf(added);
    for (std::size_t i = first; i < behaviours_.size(); ++i) behaviours_[i]->bind();
    for (std::size_t i = first; i < behaviours_.size(); ++i) {
        auto& b = *behaviours_[i];
        if (b.host() && b.host()->activeInHierarchy()) b.runActivation(true);
    }
    return added;
}

void Screen::destroy(View& view) {
    // The root is left alone, and a view queued twice is kept once.
    if (&view == root_.get()) return;
    if (std::find(doomed_.begin(), doomed_.end(), &view) == doomed_.end()) doomed_.push_back(&view);
}

void Screen::flushDestroyed() {
    // Taken out first, so a destroy called from a hook below is queued for the next flush.
    auto doomed = std::move(doomed_);
    doomed_.clear();
    for (View* v : doomed) {
        if (!v->parent() || v->screen() != this) continue;
        for (auto& b : behaviours_)
            if (b->host() && within(b->host(), v) && !b->destroyed()) {
                b->runActivation(false);
                if (b->awoken()) b->onDestroy();
                b->markDestroyed();
            }
        // Behaviours go before their views, so their destructors still find the host in place.
        std::erase_if(behaviours_, [&](const std::unique_ptr<Behaviour>& b) {
            return b->host() && within(b->host(), v);
        });
        v->parent()->removeChild(v);
    }
    // Behaviours that destroyed themselves.
    for (auto& b : behaviours_)
        if (b->destroyed() && !b->persistent()) {
            b->runActivation(false);
            if (b->awoken()) b->onDestroy();
        }
    std::erase_if(behaviours_, [](const std::unique_ptr<Behaviour>& b) { return b->destroyed(); });
}

Behaviour& Screen::addBehaviour(std::unique_ptr<Behaviour> behaviour) {
    behaviour->setScreen(this);
    behaviours_.push_back(std::move(behaviour));
    return *behaviours_.back();
}

// Hands ownership to the caller and clears the screen pointer; gives nullptr when the behaviour is
// not on this screen.
std::unique_ptr<Behaviour> Screen::release(Behaviour& behaviour) {
    auto it =
        std::find_if(behaviours_.begin(), behaviours_.end(),
                     [&](const std::unique_ptr<Behaviour>& b) { return b.get() == &behaviour; });
    if (it == behaviours_.end()) return nullptr;
    auto owned = std::move(*it);
    behaviours_.erase(it);
    owned->setScreen(nullptr);
    return owned;
}

// Goes from parent to children, so a behaviour on an outer view is created, and in instantiate
// also bound, before those on the views inside it.
void Screen::createBehavioursOf(View& tree) {
    for (const auto& spec : tree.behaviourSpecs()) {
        const std::string type = spec.value("type", "");
        auto b = BehaviourRegistry::global().create(type, world_, &tree, spec);
        b->setTypeName(type);
        addBehaviour(std::move(b));
    }
    for (auto& c : tree.children()) createBehavioursOf(*c);
}

void Screen::notifyChanged(View& view, const char* property) {
    if (observer_) observer_->viewChanged(view, property);
}
void Screen::notifyAdded(View& parent, View& child) {
    if (observer_) observer_->viewAdded(parent, child);
}
void Screen::notifyRemoved(View& parent, int childId) {
    if (observer_) observer_->viewRemoved(parent, childId);
}

void Screen::activationChanged(View& view) {
    // Copy: a behaviour's onEnable may instantiate views and add behaviours.
    std::vector<Behaviour*> affected;
    for (auto& b : behaviours_)
        if (b->host() && within(b->host(), &view)) affected.push_back(b.get());
    // The state is read from each behaviour's own host, not from the changed view, since the two
    // can differ when a view in between is inactive.
    for (Behaviour* b : affected) b->runActivation(b->host()->activeInHierarchy());
}

}  // namespace kw
