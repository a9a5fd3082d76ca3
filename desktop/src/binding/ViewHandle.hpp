#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace kw {
class View;
}

namespace kw::desktop {

class ScreenModel;

// What QML sees of one core view: its state (read live from the view), its children for
// Repeaters, and the input it reports back. A handle by name follows the shown screen: it
// points at that screen's view of the name, or at nothing while the screen has none. A
// handle by id belongs to one view and goes away with it.
class ViewHandle : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool bound READ bound NOTIFY changed)
    Q_PROPERTY(int viewId READ viewId NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool interactable READ interactable NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(int maxLength READ maxLength NOTIFY changed)
    Q_PROPERTY(QString color READ color NOTIFY changed)
    Q_PROPERTY(QString font READ font NOTIFY changed)
    Q_PROPERTY(QString image READ image NOTIFY changed)
    Q_PROPERTY(qreal fill READ fill NOTIFY changed)
    Q_PROPERTY(qreal value READ value NOTIFY changed)
    Q_PROPERTY(qreal minValue READ minValue NOTIFY changed)
    Q_PROPERTY(qreal maxValue READ maxValue NOTIFY changed)
    Q_PROPERTY(qreal progress READ progress NOTIFY changed)
    Q_PROPERTY(bool isOn READ isOn NOTIFY changed)
    Q_PROPERTY(qreal scaleX READ scaleX NOTIFY changed)
    Q_PROPERTY(qreal scaleY READ scaleY NOTIFY changed)
    Q_PROPERTY(qreal posX READ posX NOTIFY changed)
    Q_PROPERTY(qreal posY READ posY NOTIFY changed)
    Q_PROPERTY(qreal rotation READ rotation NOTIFY changed)
    Q_PROPERTY(QString clip READ clip NOTIFY changed)
    Q_PROPERTY(qreal clipProgress READ clipProgress NOTIFY changed)
    Q_PROPERTY(QVariant data READ data NOTIFY changed)
    Q_PROPERTY(QList<QObject*> children READ children NOTIFY childrenChanged)

  public:
    ViewHandle(ScreenModel& model, QString name, QObject* parent);

    kw::View* view() const { return view_; }
    // Points the handle at a view (or nothing) and tells QML everything may have changed.
    void bindTo(kw::View* view);
    // Forgets the view without telling QML (its screen is being torn down).
    void forget() { view_ = nullptr; }
    void notifyChanged() { Q_EMIT changed(); }
    void notifyChildrenChanged() { Q_EMIT childrenChanged(); }

    QString name() const { return name_; }
    bool bound() const { return view_ != nullptr; }
    int viewId() const;
    QString kind() const;
    bool active() const;
    bool shown() const;
    bool interactable() const;
    QString text() const;
    // The most an input view takes, in bytes of UTF-8; 0 for no limit.
    int maxLength() const;
    QString color() const;
    QString font() const;
    QString image() const;
    qreal fill() const;
    qreal value() const;
    qreal minValue() const;
    qreal maxValue() const;
    qreal progress() const;  // the value within the range, 0..1
    bool isOn() const;
    qreal scaleX() const;
    qreal scaleY() const;
    qreal posX() const;
    qreal posY() const;
    qreal rotation() const;
    QString clip() const;
    qreal clipProgress() const;
    QVariant data() const;
    QList<QObject*> children() const;

    // Input, reported to the core; ignored unless the view is shown and interactable.
    Q_INVOKABLE bool click();
    Q_INVOKABLE void typeText(const QString& text);
    Q_INVOKABLE void endEdit();
    Q_INVOKABLE void setOn(bool on);
    Q_INVOKABLE void setSliderValue(qreal value);
    Q_INVOKABLE void beginDrag(qreal x, qreal y, qreal dx, qreal dy);
    Q_INVOKABLE void drag(qreal x, qreal y, qreal dx, qreal dy);
    Q_INVOKABLE void endDrag(qreal x, qreal y, qreal dx, qreal dy);
    // A descendant by name (depth first), as a handle of its own; null when absent.
    Q_INVOKABLE QObject* find(const QString& name);

  signals:
    void changed();
    void childrenChanged();

  private:
    bool acceptsInput() const;

    ScreenModel& model_;
    QString name_;
    kw::View* view_ = nullptr;
};

}  // namespace kw::desktop
