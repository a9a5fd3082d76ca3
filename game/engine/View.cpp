#include "game/engine/View.hpp"

#include <algorithm>
#include <stdexcept>

#include "game/engine/Screen.hpp"
#include "protocol/FieldLimits.hpp"

namespace kw {

namespace {
struct KindName {
    ViewKind kind;
    const char* name;
};
constexpr KindName kKinds[] = {
    {ViewKind::Node, "node"},   {ViewKind::Panel, "panel"},       {ViewKind::Text, "text"},
    {ViewKind::Image, "image"}, {ViewKind::Button, "button"},     {ViewKind::Slider, "slider"},
    {ViewKind::Input, "input"}, {ViewKind::Scroll, "scroll"},     {ViewKind::Toggle, "toggle"},
    {ViewKind::List, "list"},   {ViewKind::Template, "template"},
};
}  // namespace

ViewKind viewKindFromName(const std::string& name) {
    for (const auto& k : kKinds)
        if (name == k.name) return k.kind;
    // A clip holder is an ordinary node whose clips the logic plays.
    if (name == "clip") return ViewKind::Node;
    throw std::invalid_argument("unknown view kind \"" + name + "\"");
}

const char* viewKindName(ViewKind kind) {
    for (const auto& k : kKinds)
        if (kind == k.kind) return k.name;
    return "node";
}

View::View(std::string name, ViewKind kind) : name_(std::move(name)), kind_(kind) {}

View* View::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

View* View::find(const std::string& name) {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* found = c->find(name)) return found;
    }
    return nullptr;
}

bool View::activeInHierarchy() const {
    for (const View* v = this; v; v = v->parent_)
        if (!v->active_) return false;
    return true;
}

void View::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    changed("active");
    if (screen_) screen_->activationChanged(*this);
}

void View::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    changed("interactable");
}

void View::setText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    changed("text");
}

void View::setColor(const std::string& color) {
    if (color_ == color) return;
    color_ = color;
    changed("color");
}

void View::setFont(const std::string& font) {
    if (font_ == font) return;
    font_ = font;
    changed("font");
}

void View::setImage(const platform::Image& image) {
    if (image_ == image) return;
    image_ = image;
    changed("image");
}

void View::setFillAmount(float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill_ == fill) return;
    fill_ = fill;
    changed("fill");
}

void View::setValue(float value) {
    if (kind_ == ViewKind::Slider) value = std::clamp(value, min_, max_);
    if (value_ == value) return;
    value_ = value;
    changed("value");
    onValueChanged.raise(value_);
}

void View::setValueWithoutNotify(float value) {
    if (kind_ == ViewKind::Slider) value = std::clamp(value, min_, max_);
    if (value_ == value) return;
    value_ = value;
    changed("value");
}

void View::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    changed("range");
    if (kind_ == ViewKind::Slider) setValueWithoutNotify(value_);
}

void View::setIsOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    changed("isOn");
    onToggled.raise(on_);
}

void View::setScale(float x, float y) {
    if (scaleX_ == x && scaleY_ == y) return;
    scaleX_ = x;
    scaleY_ = y;
    changed("scale");
}

void View::setPosition(float x, float y) {
    if (posX_ == x && posY_ == y) return;
    posX_ = x;
    posY_ = y;
    changed("position");
}

void View::setRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    changed("rotation");
}

bool View::click() {
    if (!activeInHierarchy() || !interactable_) return false;
    if (kind_ == ViewKind::Toggle) setIsOn(!on_);
    onClick.raise();
    return true;
}

void View::setMaxLength(std::size_t bytes) {
    if (maxLength_ == bytes) return;
    maxLength_ = bytes;
    changed("maxLength");
    if (maxLength_ && text_.size() > maxLength_) setText(limits::FitUtf8(text_, maxLength_));
}

void View::typeText(const std::string& text) {
    if (!activeInHierarchy() || !interactable_) return;
    const bool cut = maxLength_ && text.size() > maxLength_;
    const std::string taken = cut ? limits::FitUtf8(text, maxLength_) : text;
    if (text_ == taken) {
        // The front end shows more than the view took: it is told to show the view's text.
        if (cut) changed("text");
        return;
    }
    text_ = taken;
    changed("text");
    onTextChanged.raise(text_);
}

void View::endEdit() {
    if (!activeInHierarchy()) return;
    onEndEdit.raise(text_);
}

void View::beginDrag(const PointerEvent& e) {
    if (activeInHierarchy()) onBeginDrag.raise(e);
}
void View::drag(const PointerEvent& e) {
    if (activeInHierarchy()) onDrag.raise(e);
}
void View::endDrag(const PointerEvent& e) {
    if (activeInHierarchy()) onEndDrag.raise(e);
}

const AnimationClip* View::clip(const std::string& name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool View::play(const std::string& clipName) {
    if (!clip(clipName)) return false;
    playing_ = clipName;
    clipTime_ = 0;
    changed("clip");
    return true;
}

void View::stopClip() {
    if (playing_.empty()) return;
    playing_.clear();
    clipTime_ = 0;
    changed("clip");
}

double View::clipProgress() const {
    const auto* c = playing_.empty() ? nullptr : clip(playing_);
    if (!c) return 0;
    return c->duration <= 0 ? 1.0 : std::min(1.0, clipTime_ / c->duration);
}

void View::advanceClip(double dt) {
    if (playing_.empty() || !activeInHierarchy()) return;
    const auto* c = clip(playing_);
    if (!c) return;
    const double before = clipTime_;
    clipTime_ += dt;
    const std::string name = playing_;
    for (const auto& e : c->events) {
        const bool passed =
            (e.time > before || (before == 0 && e.time == 0)) && e.time <= clipTime_;
        if (passed) onClipEvent.raise(e.name);
        if (playing_ != name) return;  // a listener started another clip
    }
    changed("clipTime");
    if (clipTime_ >= c->duration) {
        playing_.clear();
        clipTime_ = c->duration;
        changed("clip");
        onClipEvent.raise("");
    }
}

View& View::addChild(ViewPtr child) {
    child->parent_ = this;
    auto& ref = *child;
    children_.push_back(std::move(child));
    if (screen_) {
        ref.attach(screen_, screen_->nextId());
        screen_->notifyAdded(*this, ref);
    }
    return ref;
}

void View::removeChild(View* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const ViewPtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    ViewPtr keep = *it;  // outlives the erase; callers may still hold it
    children_.erase(it);
    const int id = keep->id_;
    keep->detach();
    keep->parent_ = nullptr;
    if (screen_) screen_->notifyRemoved(*this, id);
}

ViewPtr View::cloneTree() const {
    auto copy = std::make_shared<View>(name_, kind_);
    copy->data_ = data_;
    copy->behaviours_ = behaviours_;
    copy->active_ = active_;
    copy->interactable_ = interactable_;
    copy->text_ = text_;
    copy->maxLength_ = maxLength_;
    copy->color_ = color_;
    copy->font_ = font_;
    copy->image_ = image_;
    copy->fill_ = fill_;
    copy->value_ = value_;
    copy->min_ = min_;
    copy->max_ = max_;
    copy->on_ = on_;
    copy->scaleX_ = scaleX_;
    copy->scaleY_ = scaleY_;
    copy->posX_ = posX_;
    copy->posY_ = posY_;
    copy->rotation_ = rotation_;
    copy->clips_ = clips_;
    for (const auto& c : children_) {
        auto child = c->cloneTree();
        child->parent_ = copy.get();
        copy->children_.push_back(std::move(child));
    }
    return copy;
}

void View::attach(Screen* screen, int& nextId) {
    screen_ = screen;
    id_ = nextId++;
    for (auto& c : children_) c->attach(screen, nextId);
}

void View::detach() {
    screen_ = nullptr;
    for (auto& c : children_) c->detach();
}

void View::changed(const char* property) {
    if (screen_) screen_->notifyChanged(*this, property);
}

}  // namespace kw
