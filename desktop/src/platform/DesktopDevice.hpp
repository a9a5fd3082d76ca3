#pragma once
#include <QImage>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "desktop/src/platform/FrameQueue.hpp"
#include "desktop/src/platform/InstallationId.hpp"
#include "desktop/src/platform/Reachability.hpp"
#include "game/platform/Device.hpp"

namespace kw::desktop {

// Device queries and small services of a desktop computer.
class DesktopDevice : public platform::Device {
  public:
    struct Folders {
        std::filesystem::path data;      // the app's data folder
        std::filesystem::path pictures;  // stands in for the phone's camera folder
    };

    DesktopDevice(FrameQueue& queue, const Reachability& reachability, const InstallationId& id,
                  Folders folders, std::string appVersion);

    // Grabs the window as shown; set by the front end once its window exists.
    void setGrabber(std::function<QImage()> grabber) { grabber_ = std::move(grabber); }
    // Where opened addresses go instead of the system browser (tests); empty: the browser.
    void setUrlLog(std::filesystem::path file) { urlLog_ = std::move(file); }

    bool isReachable() override;
    std::string uniqueId() override;
    std::string appVersion() override;
    platform::PlatformKind platformKind() override;
    void openUrl(const std::string& url) override;
    void setClipboard(const std::string& text) override;
    std::string clipboard() override;
    void captureScreenPng(std::function<void(std::vector<unsigned char> png)> done) override;
    std::string dataPath() override;
    std::string picturesPath() override;
    bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) override;
    std::chrono::system_clock::time_point now() override;
    std::chrono::minutes utcOffset() override;
    void openKeyboard(const std::string& text) override;
    void setNeverSleep(bool neverSleep) override;

  private:
    FrameQueue& queue_;
    const Reachability& reachability_;
    const InstallationId& id_;
    Folders folders_;
    std::string appVersion_;
    std::function<QImage()> grabber_;
    std::filesystem::path urlLog_;
};

// Opens an address outside the game: the system browser, or a log file in tests.
void openExternalUrl(const std::string& url, const std::filesystem::path& urlLog);

// Uniform pseudo-random numbers from a generator seeded by the system.
class DesktopRandom : public platform::Random {
  public:
    DesktopRandom();
    int range(int minInclusive, int maxExclusive) override;
    float range(float minInclusive, float maxInclusive) override;

  private:
    std::mt19937 engine_;
};

}  // namespace kw::desktop
