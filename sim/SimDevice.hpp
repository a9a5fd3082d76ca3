#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/platform/Device.hpp"
#include "sim/SimClock.hpp"
#include "sim/SimEvents.hpp"

namespace kw::sim {

// The device. Its data and picture folders live in a temporary folder of its own,
// removed when it is destroyed; writeFile() really writes there (and nowhere else).
// The wall clock starts at a set time and moves with the virtual clock when hooked.
class SimDevice : public platform::Device {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    explicit SimDevice(SimEvents& events, const SimClock* clock = nullptr);
    ~SimDevice() override;
    SimDevice(const SimDevice&) = delete;
    SimDevice& operator=(const SimDevice&) = delete;

    bool isReachable() override { return reachable_; }
    std::string uniqueId() override { return uniqueId_; }
    std::string appVersion() override { return appVersion_; }
    platform::PlatformKind platformKind() override { return kind_; }
    void openUrl(const std::string& url) override { openedUrls_.push_back(url); }
    void setClipboard(const std::string& text) override { clipboard_ = text; }
    std::string clipboard() override { return clipboard_; }
    void captureScreenPng(std::function<void(std::vector<unsigned char> png)> done) override;
    std::string dataPath() override { return dataPath_.string(); }
    std::string picturesPath() override { return picturesPath_.string(); }
    bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) override;
    TimePoint now() override;
    std::chrono::minutes utcOffset() override { return utcOffset_; }
    void openKeyboard(const std::string& text) override { keyboardOpenings_.push_back(text); }
    void setNeverSleep(bool neverSleep) override { neverSleepCalls_.push_back(neverSleep); }

    // Scripting.
    void setReachable(bool reachable) { reachable_ = reachable; }
    void setUniqueId(std::string id) { uniqueId_ = std::move(id); }
    void setAppVersion(std::string version) { appVersion_ = std::move(version); }
    void setPlatformKind(platform::PlatformKind kind) { kind_ = kind; }
    // The wall clock reads `time` now and moves on with the virtual clock.
    void setNow(TimePoint time);
    void setUtcOffset(std::chrono::minutes offset) { utcOffset_ = offset; }
    void setCaptureFails(bool fails) { captureFails_ = fails; }
    void setWriteFails(bool fails) { writeFails_ = fails; }

    // Records.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    int captures() const { return captures_; }
    const std::vector<std::string>& writtenFiles() const { return written_; }
    const std::vector<std::string>& keyboardOpenings() const { return keyboardOpenings_; }
    const std::vector<bool>& neverSleepCalls() const { return neverSleepCalls_; }
    // The folder holding both paths (removed at destruction).
    const std::filesystem::path& root() const { return root_; }

    // The picture every capture returns: a valid 1x1 PNG.
    static const std::vector<unsigned char>& tinyPng();

  private:
    bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) const;

    SimEvents& events_;
    const SimClock* clock_;
    std::filesystem::path root_, dataPath_, picturesPath_;
    bool reachable_ = true;
    std::string uniqueId_ = "sim-device-0001";
    std::string appVersion_ = "1.7";
    platform::PlatformKind kind_ = platform::PlatformKind::Android;
    std::string clipboard_;
    TimePoint base_;
    double baseVirtual_ = 0;
    std::chrono::minutes utcOffset_{330};
    bool captureFails_ = false;
    bool writeFails_ = false;
    int captures_ = 0;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> written_;
    std::vector<std::string> keyboardOpenings_;
    std::vector<bool> neverSleepCalls_;
};

}  // namespace kw::sim
