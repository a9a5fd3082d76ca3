#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

#include "desktop/src/Options.hpp"
#include "game/platform/Platform.hpp"

class QQmlApplicationEngine;
class QQuickWindow;

namespace kw {
class GameApp;
}

namespace kw::desktop {

class DataFolderLock;
class DesktopBridge;
class DesktopDevice;
class DesktopPush;
class DesktopRandom;
class DeveloperLog;
class FileAssets;
class FrameQueue;
class FrontEnd;
class HouseAds;
class ImageCache;
class InstallationId;
class JsonlAnalytics;
class OutboxSmtp;
class DevIdentityClient;
class DevIdentityGamePlatform;
class DevIdentitySocial;
class Driver;
class SignInPrompt;
class QtAudioPlayer;
class QtHttpClient;
class Reachability;
class ScreenModel;
class SioSocket;
class SqliteSettings;

// The desktop game: the platform adapters, the running game, the QML window and the
// frame loop that drives the game at the display's rate.
// How many warnings QML has reported in this process (counted by main's message handler).
int& qmlWarnings();

class DesktopApp : public QObject {
    Q_OBJECT
  public:
    // Throws std::runtime_error when the data folder or the window cannot be set up, and
    // DataFolderLock::Held when another game runs on the same data folder.
    explicit DesktopApp(Options options);
    ~DesktopApp() override;

    // Opens the window and starts the game.
    void start();

    QQuickWindow* window() const { return window_; }
    ScreenModel& model() { return *model_; }
    GameApp& game() { return *game_; }

  private:
    void frame();
    void checkExpectations();
    void finish(int code, const std::string& why);
    // The drive step "key": a key pressed and released on the window.
    bool pressKey(const std::string& name);
    bool shownTextContains(const std::string& needle) const;
    void loadDriveScript();

    Options options_;
    std::unique_ptr<DataFolderLock> lock_;
    std::unique_ptr<FrameQueue> queue_;
    std::unique_ptr<FileAssets> assets_;
    std::unique_ptr<Reachability> reachability_;
    std::unique_ptr<InstallationId> installation_;
    std::unique_ptr<InstallationId> pushToken_;
    std::unique_ptr<SqliteSettings> settings_;
    std::unique_ptr<ImageCache> images_;
    std::unique_ptr<QtHttpClient> http_;
    std::unique_ptr<SioSocket> socket_;
    std::unique_ptr<QtAudioPlayer> audio_;
    std::unique_ptr<SignInPrompt> signIn_;
    std::unique_ptr<DevIdentityClient> identity_;
    std::unique_ptr<DevIdentitySocial> social_;
    std::unique_ptr<DevIdentityGamePlatform> gamePlatform_;
    std::unique_ptr<DesktopPush> push_;
    std::unique_ptr<JsonlAnalytics> analytics_;
    std::unique_ptr<HouseAds> ads_;
    std::unique_ptr<DesktopBridge> bridge_;
    std::unique_ptr<DeveloperLog> log_;
    std::unique_ptr<OutboxSmtp> smtp_;
    std::unique_ptr<DesktopDevice> device_;
    std::unique_ptr<DesktopRandom> random_;
    platform::Platform platform_;

    std::unique_ptr<GameApp> game_;
    std::unique_ptr<ScreenModel> model_;
    std::unique_ptr<FrontEnd> frontEnd_;
    std::unique_ptr<Driver> driver_;  // --drive
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;

    QTimer timer_;
    QElapsedTimer clock_;
    QElapsedTimer sinceLaunch_;
    qint64 lastFrameNs_ = 0;
    bool finishing_ = false;
    double matchedAt_ = -1;  // seconds since launch when the expectation was met
    bool firstScreenOpened_ = false;
    bool wasInBackground_ = false;  // the application left the foreground since it started
};

}  // namespace kw::desktop
