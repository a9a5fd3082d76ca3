/*
 * Builds the desktop adapters, hands them to the game as one set of raw pointers, and runs both
 * under a QML window. The constructor creates everything except the window and the optional
 * driver; start() then loads the fonts, the QML and the drive script, starts the game and arms the
 * timer. From there each timeout runs frame(), which ticks the game, steps the driver and tests
 * the expectations. Those paths end in finish(), which settles the exit code. The adapters share
 * one frame queue, so it is created before them and outlives the game.
 */
#include "desktop/src/DesktopApp.hpp"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QThreadPool>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "desktop/src/FrontEnd.hpp"
#include "desktop/src/binding/ScreenModel.hpp"
#include "desktop/src/drive/Driver.hpp"
#include "desktop/src/platform/DataFolderLock.hpp"
#include "desktop/src/platform/DesktopBridge.hpp"
#include "desktop/src/platform/DesktopDevice.hpp"
#include "desktop/src/platform/DesktopPush.hpp"
#include "desktop/src/platform/DeveloperLog.hpp"
#include "desktop/src/platform/FileAssets.hpp"
#include "desktop/src/platform/FrameQueue.hpp"
#include "desktop/src/platform/HouseAds.hpp"
#include "desktop/src/platform/ImageCache.hpp"
#include "desktop/src/platform/InstallationId.hpp"
#include "desktop/src/platform/JsonlAnalytics.hpp"
#include "desktop/src/platform/OutboxSmtp.hpp"
#include "desktop/src/platform/PictureProvider.hpp"
#include "desktop/src/platform/QtAudioPlayer.hpp"
#include "desktop/src/platform/QtHttpClient.hpp"
#include "desktop/src/platform/Reachability.hpp"
#include "desktop/src/platform/SioSocket.hpp"
#include "desktop/src/platform/SqliteSettings.hpp"
#include "desktop/src/signin/DevIdentityClient.hpp"
#include "desktop/src/signin/DevIdentityGamePlatform.hpp"
#include "desktop/src/signin/DevIdentitySocial.hpp"
#include "desktop/src/signin/SignInPrompt.hpp"
#include "game/app/GameApp.hpp"

#ifndef KW_APP_VERSION
#define KW_APP_VERSION "1.7"
#endif

namespace kw::desktop {

namespace {

namespace fs = std::filesystem;

// Uses the chosen path as it stands, without `below`; an empty one means the platform's standard
// location with `below` appended. Either way the folder exists on return, or the call throws.
fs::path folder(const std::string& chosen, QStandardPaths::StandardLocation fallback,
                const QString& below) {
    fs::path dir = chosen.empty()
                       ? fs::path(QStandardPaths::writableLocation(fallback).toStdString()) /
                             below.toStdString()
                       : fs::path(chosen);
    // The error from creating the folder is not examined, because the directory test after it
    // decides: a folder that already existed passes, and a plain file of that name or a refused
    // creation throws.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec))
        throw std::runtime_error("cannot make the folder " + dir.string());
    // An absolute path keeps its meaning if the working directory changes later.
    return fs::absolute(dir);
}

// The assets folder: beside the executable when installed, else the source tree's.
fs::path assetsFolder() {
    const fs::path beside = fs::path(QCoreApplication::applicationDirPath().toStdString()) / ".." /
                            "share" / "kwelmora" / "assets";
    std::error_code ec;
    // The `screens` subfolder is the evidence of an installed tree. canonical() then removes the
    // ".." from the path, which it can do because the folder was just found to exist.
    if (fs::is_directory(beside / "screens", ec)) return fs::canonical(beside);
    return fs::path(KW_ASSETS_DIR);
}

// A frame never advances the game by more than this, however long the loop stalled.
constexpr double kMaxFrameSeconds = 0.25;

}  // namespace

// The counter is a function-local static, so it is ready at the first call, even before a
// DesktopApp exists. Callers get a reference and can increment it directly.
int& qmlWarnings() {
    static int count = 0;
    return count;
}

DesktopApp::DesktopApp(Options options) : options_(std::move(options)) {
    // Started before any other work, so the times printed later, and the limits checked against
    // this clock, include the set-up.
    sinceLaunch_.start();
    const fs::path data = folder(options_.dataDir, QStandardPaths::AppDataLocation, "");
    // One game per data folder: a second one would race the first on its settings.
    lock_ = std::make_unique<DataFolderLock>(data);
    const fs::path pictures =
        folder(options_.picturesDir, QStandardPaths::PicturesLocation, "Kwelmora");

    // From here the order follows the constructor arguments: adapters take references to earlier
    // ones (the HTTP client needs the queue, the image cache and the reachability), so moving one
    // above its dependency would dereference a null pointer.
    queue_ = std::make_unique<FrameQueue>();
    assets_ = std::make_unique<FileAssets>(
        options_.assetsDir.empty() ? assetsFolder() : fs::absolute(options_.assetsDir));
    reachability_ = std::make_unique<Reachability>(options_.offline);
    installation_ = std::make_unique<InstallationId>(data);
    // A second identifier under its own name, so the push token is separate from the one the game
    // receives as the device address.
    pushToken_ = std::make_unique<InstallationId>(data, "push-token");
    settings_ = std::make_unique<SqliteSettings>((data / "settings.sqlite").string());
    images_ = std::make_unique<ImageCache>();
    http_ = std::make_unique<QtHttpClient>(*queue_, *images_, *reachability_);
    socket_ = std::make_unique<SioSocket>(*queue_, *reachability_);
    audio_ = std::make_unique<QtAudioPlayer>(*assets_, options_.mute);
    push_ = std::make_unique<DesktopPush>(*queue_, "desktop-" + pushToken_->value());
    analytics_ = std::make_unique<JsonlAnalytics>(data / "analytics.jsonl");
    ads_ = std::make_unique<HouseAds>(*queue_, options_.instantAds);
    log_ = std::make_unique<DeveloperLog>();
    log_->setEcho(!options_.quiet);
    if (!settings_->recovery().empty())
        log_->write("<color=red>Settings: " + settings_->recovery() +
                    "; the game starts as a fresh install</color>");
    smtp_ = std::make_unique<OutboxSmtp>(*queue_, data / "outbox");
    device_ =
        std::make_unique<DesktopDevice>(*queue_, *reachability_, *installation_,
                                        DesktopDevice::Folders{data, pictures}, KW_APP_VERSION);
    if (!options_.urlLog.empty()) device_->setUrlLog(options_.urlLog);
    random_ = std::make_unique<DesktopRandom>();
    frontEnd_ = std::make_unique<FrontEnd>(*log_, QString::fromStdString(options_.qmlDir));
    // Installed once frontEnd_ exists, since the handler dereferences it. The driver is tested on
    // each line because it stays null unless a drive script is loaded.
    log_->onLine = [this](const std::string& line) {
        Q_EMIT frontEnd_->logLinesChanged();
        if (driver_) driver_->logLine(line);
    };

    // The URL hook captures its own copy of this path, while the other hooks go through `this` and
    // look up their target when called. That matters for the restart hook, as game_ is still null
    // here.
    const fs::path urlLog = options_.urlLog;
    bridge_ = std::make_unique<DesktopBridge>(
        data / "shares", DesktopBridge::Hooks{
                             [urlLog](const std::string& url) { openExternalUrl(url, urlLog); },
                             [this](const std::string& text) { device_->setClipboard(text); },
                             [this](const std::string& message) {
                                 frontEnd_->showNotice(QString::fromStdString(message));
                             },
                             [this] { game_->requestRestart(); },
                         });

    // The platform set holds plain pointers and owns nothing; the unique_ptr members keep the
    // adapters alive, so they have to outlast the game that uses the set.
    platform_.events = &queue_->events();
    platform_.settings = settings_.get();
    // The language is read from the settings each time it is asked for, so a change made during
    // the run is seen without telling the ads.
    ads_->setLanguageSource([this] { return settings_->getString("language"); });
    platform_.socket = socket_.get();
    platform_.http = http_.get();
    platform_.audio = audio_.get();
    platform_.push = push_.get();
    platform_.analytics = analytics_.get();
    platform_.ads = ads_.get();
    platform_.bridge = bridge_.get();
    platform_.deviceAddress = installation_.get();
    platform_.logViewer = log_.get();
    platform_.smtp = smtp_.get();
    platform_.device = device_.get();
    platform_.random = random_.get();
    platform_.assets = assets_.get();
    platform_.log = log_.get();

    // Server addresses and the request timeout: the command line, else the data folder's
    // desktop.json ({"server": URL} or "configServer" / "gameServer", "requestTimeout":
    // seconds), else the game's defaults.
    GameConfig config;
    // A missing file is normal and leaves the defaults. Parsing does not throw: malformed text
    // yields a discarded value, which is not an object, so each lookup below comes back empty and
    // the game still starts.
    if (std::ifstream in(data / "desktop.json"); in) {
        const auto stored = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        auto text = [&](const char* key) {
            return stored.is_object() && stored.contains(key) && stored[key].is_string()
                       ? stored[key].get<std::string>()
                       : std::string();
        };
        if (stored.is_discarded() || !stored.is_object())
            std::fprintf(stderr, "kwelmora: %s is not a JSON object; ignored\n",
                         (data / "desktop.json").c_str());
        // The shared address goes first so that a specific key can override half of it: with
        // "server" A and "gameServer" B, the configuration comes from A and the game from B.
        if (auto both = text("server"); !both.empty())
            config.configServerUrl = config.gameServerUrl = both;
        if (auto url = text("configServer"); !url.empty()) config.configServerUrl = url;
        if (auto url = text("gameServer"); !url.empty()) config.gameServerUrl = url;
        // A timeout that is not a number, or is zero or negative, is passed over and the default
        // stays.
        if (stored.is_object() && stored.contains("requestTimeout") &&
            stored["requestTimeout"].is_number() && stored["requestTimeout"].get<double>() > 0)
            config.requestTimeoutSeconds = stored["requestTimeout"].get<double>();
    }
    // Applied after the file so the command line wins. Zero and empty strings mean the option was
    // not given.
    if (options_.requestTimeout > 0) config.requestTimeoutSeconds = options_.requestTimeout;
    if (!options_.configServerUrl.empty()) config.configServerUrl = options_.configServerUrl;
    if (!options_.gameServerUrl.empty()) config.gameServerUrl = options_.gameServerUrl;
    // Social and game-platform sign-in: the development identity provider on the game
    // server's address, through the in-game sign-in panel.
    signIn_ = std::make_unique<SignInPrompt>();
    // Needs the final game server address, so it comes after the file and the command line have
    // both been applied.
    identity_ = std::make_unique<DevIdentityClient>(*http_, config.gameServerUrl);
    social_ = std::make_unique<DevIdentitySocial>(*queue_, *signIn_, *identity_);
    gamePlatform_ = std::make_unique<DevIdentityGamePlatform>(*queue_, *signIn_, *identity_);
    platform_.social = social_.get();
    platform_.gamePlatform = gamePlatform_.get();
    // Comes after the last platform_ assignment, so the game is constructed with a complete set,
    // sign-in included.
    game_ = std::make_unique<GameApp>(platform_, config);

    // The trailing slash marks the URL as a folder; without it, resolving a relative name would
    // replace the last path segment instead of going below it.
    model_ = std::make_unique<ScreenModel>(
        QUrl::fromLocalFile(QString::fromStdString(assets_->root().string()) + "/").toString());
    // Registered before start() so that the first world is covered too. The queue, the socket and
    // the sign-in prompt are cleared before the model attaches to the new world, and the time
    // scale is set again because it belongs to the world, not to the app.
    game_->onWorldCreated.add([this](World& world) {
        // A new run: nothing of the old one may reach it.
        queue_->newWorld();
        socket_->reset();
        signIn_->dismiss();
        model_->attachWorld(world);
        world.setTimeScale(static_cast<float>(options_.timeScale));
    });
    connect(model_.get(), &ScreenModel::screenLoaded, this, [this](const QString& name) {
        std::fprintf(stderr, "kwelmora: screen %s shown after %lld ms\n", qPrintable(name),
                     static_cast<long long>(sinceLaunch_.elapsed()));
    });
}

DesktopApp::~DesktopApp() {
    // No further frame may start while the parts it uses are being taken down.
    timer_.stop();
    // QML first (it reads the views), then the game (its behaviours may still call the
    // platform), then the workers that post into the queue.
    engine_.reset();
    // The model object outlives the game here, so it has to let go of the world's views before
    // they are destroyed.
    model_->detach();
    game_.reset();
    socket_->reset();
    // Blocks until the pool's running tasks finish. The queue is still alive at this point, since
    // members are destroyed after this body.
    QThreadPool::globalInstance()->waitForDone();
}

// Call once, after construction. The order matters: context properties before the QML loads, the
// window before the hooks that grab it, the driver before the game starts, and the timer last.
void DesktopApp::start() {
    // Fonts that ship with the game (the legacy Hindi face, Kwelmora Akshar); the others
    // come from the system. Each one is named on stderr, so a missing face is plain to see.
    std::error_code ec;
    // With an error code instead of exceptions, a missing fonts folder gives an empty iteration
    // and the start goes on with the system's fonts.
    for (const auto& entry : fs::directory_iterator(assets_->root() / "fonts", ec)) {
        const auto ext = entry.path().extension();
        // The comparison is case-sensitive, so a file ending in ".TTF" is passed over.
        if (ext != ".ttf" && ext != ".otf") continue;
        const auto path = entry.path().string();
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
        if (id < 0) {
            std::fprintf(stderr, "kwelmora: cannot load the font %s\n", path.c_str());
            continue;
        }
        const auto families = QFontDatabase::applicationFontFamilies(id).join(", ").toStdString();
        if (!options_.quiet)
            std::fprintf(stderr, "kwelmora: font %s from %s\n", families.c_str(), path.c_str());
    }
    engine_ = std::make_unique<QQmlApplicationEngine>();
    // The engine takes ownership of the provider, hence the bare new. The image cache it refers to
    // belongs to this object and is destroyed after the engine.
    engine_->addImageProvider("kw", new PictureProvider(*images_));
    // Set before load() so that bindings find these names at their first evaluation. The engine
    // does not own the objects, which is why the destructor drops it first.
    engine_->rootContext()->setContextProperty("game", model_.get());
    engine_->rootContext()->setContextProperty("app", frontEnd_.get());
    engine_->rootContext()->setContextProperty("houseAds", ads_.get());
    engine_->rootContext()->setContextProperty("signIn", signIn_.get());
    engine_->setInitialProperties({{"width", options_.width}, {"height", options_.height}});
    const QUrl main = frontEnd_->mainUrl();
    if (main.isEmpty()) throw std::runtime_error("no Main.qml to draw the window with");
    engine_->load(main);
    // load() does not throw on a QML error; an empty list of root objects is how the failure
    // shows.
    if (engine_->rootObjects().isEmpty()) throw std::runtime_error("the main window did not load");
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    if (!window_) throw std::runtime_error("the main QML object is not a window");
    device_->setGrabber([this] { return window_->grabWindow(); });
    // The window coming back to the front is the application's return to the foreground.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // Counts just the change from some other state to active. Active, inactive, active
                // calls foreground() once, and becoming active at launch with nothing before it
                // does not count.
                const bool back = state == Qt::ApplicationActive && wasInBackground_;
                wasInBackground_ = state != Qt::ApplicationActive;
                if (back) ads_->foreground();
            });

    // Read before the game starts, so an unreadable or malformed script stops the launch, and the
    // driver is there for log lines written while the game starts.
    loadDriveScript();
    game_->start();

    // 60 Hz stands in when there is no screen or it reports a rate below 20.
    double hz = 60;
    if (auto* screen = window_->screen(); screen && screen->refreshRate() >= 20)
        hz = screen->refreshRate();
    timer_.setTimerType(Qt::PreciseTimer);
    // The interval is whole milliseconds, rounded down: 60 Hz gives 16 ms and 144 Hz gives 6 ms.
    // The game's speed does not depend on it, because frame() measures the real time passed.
    timer_.setInterval(static_cast<int>(1000.0 / hz));
    connect(&timer_, &QTimer::timeout, this, &DesktopApp::frame);
    clock_.start();
    // Taken just before the timer starts, so the first frame's step leaves out the time spent
    // loading.
    lastFrameNs_ = clock_.nsecsElapsed();
    timer_.start();
}

void DesktopApp::frame() {
    const qint64 now = clock_.nsecsElapsed();
    double dt = static_cast<double>(now - lastFrameNs_) / 1e9;
    lastFrameNs_ = now;
    // The excess is dropped, not caught up: after a stall of 2 seconds the game advances by 0.25.
    if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
    try {
        game_->tick(dt);
        // A screen asked for on the command line follows the start screen's first frame,
        // as a screen change in the game does (the start screen is never loaded twice).
        if (!firstScreenOpened_) {
            // Set before the load, so the request is made once whatever its outcome.
            firstScreenOpened_ = true;
            if (!options_.firstScreen.empty() && options_.firstScreen != GameApp::kStartScreen)
                game_->world().loadScreen(options_.firstScreen);
        }
    } catch (const std::exception& e) {
        // A fault of a screen design or a controller; the game cannot go on sensibly.
        std::fprintf(stderr, "kwelmora: %s\n", e.what());
        finish(4, e.what());
        return;
    }
    if (driver_) {
        // The driver runs on wall time since launch, in seconds, not on the capped step, so its
        // clock keeps going through a stall.
        const double now = static_cast<double>(sinceLaunch_.elapsed()) / 1000.0;
        switch (driver_->frame(now)) {
            case Driver::State::Running:
                break;
            case Driver::State::Done:
                // The script's end is a success with no reason to print. The return skips the
                // expectation check, since the run is already ending.
                finish(0, "");
                return;
            case Driver::State::Failed:
                std::fprintf(stderr, "kwelmora: drive: %s\n", driver_->failure().c_str());
                finish(6, driver_->failure());
                return;
        }
    }
    checkExpectations();
}

// Without a script driver_ stays null, which is what the other methods test. Errors are thrown to
// start()'s caller.
void DesktopApp::loadDriveScript() {
    if (options_.driveScript.empty()) return;
    std::ifstream in(options_.driveScript);
    if (!in) throw std::runtime_error("cannot read the drive script " + options_.driveScript);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto steps = parseDriveScript(text, &error);
    if (!steps) throw std::runtime_error("drive script " + options_.driveScript + ": " + error);
    driver_ = std::make_unique<Driver>(
        std::move(*steps), Driver::Hooks{
                               [this]() -> World& { return game_->world(); },
                               signIn_.get(),
                               [this] { game_->requestRestart(); },
                               [this](const std::string& file) {
                                   // Grabs what the window shows at that moment. A null image or a
                                   // failed save returns false, so the driver learns that the step
                                   // failed.
                                   const QImage shot = window_->grabWindow();
                                   return !shot.isNull() &&
                                          shot.save(QString::fromStdString(file), "PNG");
                               },
                               [this](const std::string& name) { return pressKey(name); },
                               [this] { ads_->foreground(); },
                           });
}

bool DesktopApp::pressKey(const std::string& name) {
    // As the keyboard would: a press and a release on the window, which hands them to the
    // item with the focus. Letters carry their lower-case text, Backspace "\b".
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(name));
    // One chord is accepted: "Ctrl+C" passes, while "Ctrl+K, Ctrl+C" counts as two and is refused,
    // as is an empty name.
    if (sequence.count() != 1 || !window_) return false;
    const QKeyCombination combo = sequence[0];
    const int key = combo.key();
    if (key == Qt::Key_unknown) return false;
    QString text;
    // Modifiers do not alter the text: "Shift+A" sends the text "a" with the Shift modifier set.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        text = QChar(static_cast<char16_t>(u'a' + (key - Qt::Key_A)));
    else if (key == Qt::Key_Backspace)
        text = QStringLiteral("\b");
    QKeyEvent press(QEvent::KeyPress, key, combo.keyboardModifiers(), text);
    QKeyEvent release(QEvent::KeyRelease, key, combo.keyboardModifiers(), text);
    // sendEvent delivers before it returns, so events on the stack are sufficient. True means both
    // were sent, not that an item used them.
    QCoreApplication::sendEvent(window_, &press);
    QCoreApplication::sendEvent(window_, &release);
    return true;
}

// Walks the view tree with an explicit stack instead of recursion. The match is case-sensitive and
// within one view's text, so a phrase split over two views is not found.
bool DesktopApp::shownTextContains(const std::string& needle) const {
    const Screen* screen = game_->world().screen();
    if (!screen) return false;
    std::vector<const View*> stack{&screen->root()};
    while (!stack.empty()) {
        const View* v = stack.back();
        stack.pop_back();
        // An inactive view is dropped along with its children, so hidden text does not count as
        // shown.
        if (!v->activeInHierarchy()) continue;
        if (v->text().find(needle) != std::string::npos) return true;
        for (const auto& c : v->children()) stack.push_back(c.get());
    }
    return false;
}

void DesktopApp::checkExpectations() {
    const double elapsed = static_cast<double>(sinceLaunch_.elapsed()) / 1000.0;
    const bool expecting = !options_.expectScreen.empty() || !options_.expectText.empty();
    // Once met, the expectation is not tested again: matchedAt_ keeps the first time, and a screen
    // that changes afterwards does not undo it. When both a screen and a text are given, they must
    // hold in the same frame.
    if (expecting && matchedAt_ < 0) {
        bool met = true;
        if (!options_.expectScreen.empty())
            met = met && game_->world().screenName() == options_.expectScreen;
        if (!options_.expectText.empty()) met = met && shownTextContains(options_.expectText);
        if (met) {
            matchedAt_ = elapsed;
            std::fprintf(stderr, "kwelmora: expectation met after %.0f ms\n", elapsed * 1000);
        }
    }
    // The run goes on for the settle time after the match: met at 4.0 s with a settle of 1.5, it
    // ends at the first frame from 5.5 s on.
    if (matchedAt_ >= 0 && elapsed - matchedAt_ >= options_.settle) {
        finish(0, "");
        return;
    }
    // Zero means no limit. With neither a drive script nor an expectation, reaching the limit is a
    // normal end with code 0.
    if (options_.quitAfter > 0 && elapsed >= options_.quitAfter) {
        const bool unmet = expecting || driver_;
        finish(unmet ? 2 : 0, unmet ? "the expected state was not reached" : "");
    }
}

// The first call decides the result and later ones do nothing. The QML and screenshot checks
// replace a code of 0 but keep an earlier failure, so 4 or 6 stays as it was.
void DesktopApp::finish(int code, const std::string& why) {
    if (finishing_) return;
    finishing_ = true;
    timer_.stop();
    if (options_.strictQml && qmlWarnings() > 0 && code == 0) {
        code = 5;
        std::fprintf(stderr, "kwelmora: QML reported %d warning(s)\n", qmlWarnings());
    }
    if (!why.empty()) std::fprintf(stderr, "kwelmora: ending: %s\n", why.c_str());
    // Taken here while the window still exists, on failures too, so the picture shows the state in
    // which the run ended. The window is null if start() has not opened it.
    if (!options_.screenshot.empty() && window_) {
        const QImage shot = window_->grabWindow();
        if (shot.isNull() || !shot.save(QString::fromStdString(options_.screenshot), "PNG")) {
            std::fprintf(stderr, "kwelmora: could not save %s\n", options_.screenshot.c_str());
            if (code == 0) code = 3;
        }
    }
    // Asks the event loop to stop and then returns, which is why callers in frame() return
    // straight after finish().
    QCoreApplication::exit(code);
}

}  // namespace kw::desktop
