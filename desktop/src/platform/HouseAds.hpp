#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "desktop/src/platform/FrameQueue.hpp"
#include "game/platform/AdNetwork.hpp"

namespace kw::desktop {

// The desktop's ad network: the game's own house ads, drawn by QML over the screen.
// A bottom banner, an interstitial that can be closed after a few seconds, a rewarded
// "video" that counts down and pays only when watched to the end (Opened, Earned, Closed;
// closed early: Opened, Closed), and an app-open ad, a full-screen welcome that can be closed
// at once, shown when the window comes back to the front (foreground()). Every notice reaches
// the game on the frame loop, in the order raised. With `instant` every ad ends as soon as
// it is shown (for tests).
class HouseAds : public QObject, public platform::AdNetwork {
    Q_OBJECT
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY changed)
    Q_PROPERTY(int bannerIndex READ bannerIndex NOTIFY changed)
    // "" (nothing on screen), "interstitial", "rewarded" or "appopen".
    Q_PROPERTY(QString overlay READ overlay NOTIFY changed)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    Q_PROPERTY(int totalSeconds READ totalSeconds NOTIFY changed)
    Q_PROPERTY(bool closable READ closable NOTIFY changed)
    // The ads speak the player's language: true while the game is in Hindi.
    Q_PROPERTY(bool hindi READ hindi NOTIFY changed)

  public:
    static constexpr int kInterstitialSeconds = 3;  // until the close control appears
    static constexpr int kRewardedSeconds = 5;      // the length of the "video"

    HouseAds(FrameQueue& queue, bool instant, QObject* parent = nullptr);

    // AdNetwork
    void initialize(std::function<void()> done) override;
    void setListener(std::function<void(const platform::AdNotice&)> listener) override;
    void load(platform::AdKind kind, const std::string& unitId) override;
    bool isLoaded(platform::AdKind kind, const std::string& unitId) override;
    void show(platform::AdKind kind, const std::string& unitId) override;
    void hide(platform::AdKind kind, const std::string& unitId) override;
    void destroy(platform::AdKind kind, const std::string& unitId) override;
    void setBannerPosition(const std::string&, platform::BannerPosition) override {}
    void onAppForeground(std::function<void()> handler) override;

    bool bannerShown() const { return bannerShown_; }
    int bannerIndex() const { return bannerIndex_; }
    QString overlay() const;
    int secondsLeft() const { return secondsLeft_; }
    int totalSeconds() const;
    bool closable() const;
    bool hindi() const { return language_ && language_() == "hindi"; }
    // Where the player's language is read (the settings store's "language"), at each show.
    void setLanguageSource(std::function<std::string()> language) {
        language_ = std::move(language);
    }

    // The player closes the shown interstitial or video (the close control). A video
    // closed before its end pays nothing; an interstitial closes only once closable.
    Q_INVOKABLE void close();
    // The player taps the banner or the ad.
    Q_INVOKABLE void tap();
    // One second of the shown ad passes (the overlay's clock; tests call it directly).
    void secondPassed();
    // The application came back to the foreground (the window is active again): the
    // game's foreground handler runs on the frame loop.
    void foreground();

  signals:
    void changed();

  private:
    enum class Showing { None, Interstitial, Rewarded, AppOpen };
    void notify(platform::AdKind kind, platform::AdEvent event, const std::string& unitId,
                const std::string& message = {}, double amount = 0);
    void finishShown(bool earned);
    platform::AdKind shownKind() const;

    FrameQueue& queue_;
    bool instant_;
    std::function<void(const platform::AdNotice&)> listener_;
    std::function<void()> foreground_;
    std::function<std::string()> language_;
    std::set<std::pair<platform::AdKind, std::string>> loaded_;
    bool bannerShown_ = false;
    int bannerIndex_ = 0;
    std::string bannerUnit_;
    Showing showing_ = Showing::None;
    std::string shownUnit_;
    int secondsLeft_ = 0;
    QTimer clock_;
};

}  // namespace kw::desktop
