#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <map>
#include <vector>

#include "game/engine/Screen.hpp"
#include "game/platform/Image.hpp"

namespace kw {
class World;
}

namespace kw::desktop {

class ViewHandle;

// The shown screen as QML sees it: the screen's name (QML loads <Name>.qml for it) and
// handles for its views by name and by id. It observes the screen and tells the handles
// of every change, so QML redraws exactly what changed.
class ScreenModel : public QObject, public kw::ScreenObserver {
    Q_OBJECT
    Q_PROPERTY(QString screenName READ screenName NOTIFY screenNameChanged)

  public:
    // `assetsUrl`: the assets folder as a URL ending in "/", for pictures that ship with
    // the game ("asset:<path>").
    ScreenModel(QString assetsUrl, QObject* parent = nullptr);
    ~ScreenModel() override;

    // A new World begins: forget every view of the old one, then follow the new one.
    void attachWorld(kw::World& world);
    // Stops observing and forgets every view (before the World is destroyed at exit).
    void detach();

    QString screenName() const { return screenName_; }
    kw::Screen* screen() const { return screen_; }

    // The handle of the shown screen's view of this name (made on first use, kept).
    Q_INVOKABLE QObject* view(const QString& name);
    // The handle of one view by its id, or null when the shown screen has no such view.
    Q_INVOKABLE QObject* byId(int id);
    // The device back key.
    Q_INVOKABLE void pressBack();

    ViewHandle* handleFor(kw::View& view);
    QString imageUrl(const platform::Image& image) const;

    // ScreenObserver
    void viewChanged(kw::View& view, const char* property) override;
    void viewAdded(kw::View& parent, kw::View& child) override;
    void viewRemoved(kw::View& parent, int childId) override;

  signals:
    void screenNameChanged();
    // After the screen's views are all bound (screenNameChanged comes first).
    void screenLoaded(const QString& name);

  private:
    void screenLoadedInWorld(kw::Screen& screen);
    void notifySubtree(kw::View& view);
    void notify(kw::View& view);
    void dropUnattached();

    QString assetsUrl_;
    kw::World* world_ = nullptr;
    kw::Screen* screen_ = nullptr;
    QString screenName_;
    QHash<QString, ViewHandle*> byName_;
    std::map<int, ViewHandle*> byId_;
};

}  // namespace kw::desktop
