/*
 * Carries state from one engine view to QML and input from QML back to it. Nothing is cached:
 * every getter asks the view at the moment of the call, and changed() and childrenChanged() merely
 * tell QML to read again. Without a view, getters return neutral defaults and input does nothing,
 * so QML items can outlast the view they draw. The model supplies what a single view cannot,
 * namely image URLs and handles for other views.
 */
#include "desktop/src/binding/ViewHandle.hpp"

#include <QJsonDocument>

#include "desktop/src/binding/ScreenModel.hpp"
#include "game/engine/View.hpp"

namespace kw::desktop {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

// The model is kept by reference and so must outlive the handle; ScreenModel passes itself as the
// parent too, which ties their lifetimes together.
ViewHandle::ViewHandle(ScreenModel& model, QString name, QObject* parent)
    : QObject(parent), model_(model), name_(std::move(name)) {}

// The pointer is set before the signals, since QML may call the getters while they are being
// emitted. Both signals go out even if the view is the same as before.
void ViewHandle::bindTo(kw::View* view) {
    view_ = view;
    Q_EMIT changed();
    Q_EMIT childrenChanged();
}

int ViewHandle::viewId() const {
    return view_ ? view_->id() : 0;
}
QString ViewHandle::kind() const {
    return view_ ? viewKindName(view_->kind()) : QString();
}
bool ViewHandle::active() const {
    return view_ && view_->activeSelf();
}
// Unlike active(), this also depends on the views above, which is why ScreenModel signals a whole
// subtree when one view's active property changes.
bool ViewHandle::shown() const {
    return view_ && view_->activeInHierarchy();
}
bool ViewHandle::interactable() const {
    return view_ && view_->interactable();
}
QString ViewHandle::text() const {
    return view_ ? q(view_->text()) : QString();
}
int ViewHandle::maxLength() const {
    return view_ ? static_cast<int>(view_->maxLength()) : 0;
}
QString ViewHandle::color() const {
    return view_ ? q(view_->color()) : QString();
}
QString ViewHandle::font() const {
    return view_ ? q(view_->font()) : QString();
}
QString ViewHandle::image() const {
    return view_ ? model_.imageUrl(view_->image()) : QString();
}
qreal ViewHandle::fill() const {
    return view_ ? view_->fillAmount() : 1.0;
}
qreal ViewHandle::value() const {
    return view_ ? view_->value() : 0.0;
}
qreal ViewHandle::minValue() const {
    return view_ ? view_->minValue() : 0.0;
}
// Together with minValue() at 0, the default of 1 gives an unbound handle the range 0 to 1 instead
// of an empty one.
qreal ViewHandle::maxValue() const {
    return view_ ? view_->maxValue() : 1.0;
}
// Maps the value onto 0..1: with a range of 10 to 30, a value of 15 gives 5 / 20 = 0.25, and 40
// gives 1.5, which is cut to 1.
qreal ViewHandle::progress() const {
    if (!view_) return 0;
    const qreal span = view_->maxValue() - view_->minValue();
    // An empty or reversed range counts as no progress, which also avoids dividing by zero.
    if (span <= 0) return 0;
    const qreal p = (view_->value() - view_->minValue()) / span;
    return p < 0 ? 0 : (p > 1 ? 1 : p);
}
bool ViewHandle::isOn() const {
    return view_ && view_->isOn();
}
qreal ViewHandle::scaleX() const {
    return view_ ? view_->scaleX() : 1.0;
}
qreal ViewHandle::scaleY() const {
    return view_ ? view_->scaleY() : 1.0;
}
qreal ViewHandle::posX() const {
    return view_ ? view_->posX() : 0.0;
}
qreal ViewHandle::posY() const {
    return view_ ? view_->posY() : 0.0;
}
qreal ViewHandle::rotation() const {
    return view_ ? view_->rotation() : 0.0;
}
QString ViewHandle::clip() const {
    return view_ ? q(view_->playingClip()) : QString();
}
qreal ViewHandle::clipProgress() const {
    return view_ ? view_->clipProgress() : 0.0;
}

// Converts by way of JSON text, so an object arrives in QML as a map and an array as a list. The
// work is repeated on every read. No view or null data gives an invalid QVariant, which QML sees
// as undefined.
QVariant ViewHandle::data() const {
    if (!view_ || view_->data().is_null()) return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(view_->data().dump())).toVariant();
}

// The list is new on each call, but handleFor returns the same handle for a view it already knows,
// so QML keeps its objects across reads.
QList<QObject*> ViewHandle::children() const {
    QList<QObject*> out;
    if (!view_) return out;
    for (const auto& child : view_->children()) out.append(model_.handleFor(*child));
    return out;
}

// False without a view, so setOn and setSliderValue can use view_ after this test without a null
// check of their own.
bool ViewHandle::acceptsInput() const {
    return view_ && view_->activeInHierarchy() && view_->interactable();
}

bool ViewHandle::click() {
    return view_ && view_->click();
}

void ViewHandle::typeText(const QString& text) {
    // Text equal to the view's is dropped, so a QML field that reports back what it was just given
    // does not start another round of changes.
    if (view_ && text.toStdString() != view_->text()) view_->typeText(text.toStdString());
}

void ViewHandle::endEdit() {
    if (view_) view_->endEdit();
}

void ViewHandle::setOn(bool on) {
    if (acceptsInput()) view_->setIsOn(on);
}

void ViewHandle::setSliderValue(qreal value) {
    if (acceptsInput()) view_->setValue(static_cast<float>(value));
}

// The numbers reach the core as floats in the order x, y, dx, dy; drag and endDrag pass them the
// same way.
void ViewHandle::beginDrag(qreal x, qreal y, qreal dx, qreal dy) {
    if (view_)
        view_->beginDrag({static_cast<float>(x), static_cast<float>(y), static_cast<float>(dx),
                          static_cast<float>(dy)});
}

void ViewHandle::drag(qreal x, qreal y, qreal dx, qreal dy) {
    if (view_)
        view_->drag({static_cast<float>(x), static_cast<float>(y), static_cast<float>(dx),
                     static_cast<float>(dy)});
}

void ViewHandle::endDrag(qreal x, qreal y, qreal dx, qreal dy) {
    if (view_)
        view_->endDrag({static_cast<float>(x), static_cast<float>(y), static_cast<float>(dx),
                        static_cast<float>(dy)});
}

// Searches from this view, not the whole screen. The result comes from handleFor, so it is dropped
// with its view and does not follow later screens as a handle from ScreenModel::view does.
QObject* ViewHandle::find(const QString& name) {
    if (!view_) return nullptr;
    kw::View* found = view_->find(name.toStdString());
    return found ? model_.handleFor(*found) : nullptr;
}

}  // namespace kw::desktop
