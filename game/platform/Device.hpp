#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kw::platform {

enum class PlatformKind { Android, IPhone, Desktop, Editor };

// Queries and small services of the device.
class Device {
  public:
    virtual ~Device() = default;
    virtual bool isReachable() = 0;
    virtual std::string uniqueId() = 0;
    virtual std::string appVersion() = 0;
    virtual PlatformKind platformKind() = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void setClipboard(const std::string& text) = 0;
    virtual std::string clipboard() = 0;
    // Captures the current screen as PNG bytes at the end of the frame; empty on failure.
    virtual void captureScreenPng(std::function<void(std::vector<unsigned char> png)> done) = 0;
    virtual std::string dataPath() = 0;
    virtual std::string picturesPath() = 0;
    // Writes a file below dataPath() or picturesPath(); false when it could not be written.
    virtual bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) = 0;
    // Wall-clock time of the device, and its time zone offset from UTC.
    virtual std::chrono::system_clock::time_point now() = 0;
    virtual std::chrono::minutes utcOffset() = 0;
    virtual void openKeyboard(const std::string& text) = 0;
    virtual void setNeverSleep(bool neverSleep) = 0;
};

// Uniform pseudo-random numbers.
class Random {
  public:
    virtual ~Random() = default;
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int range(int minInclusive, int maxExclusive) = 0;
    // A real number in [minInclusive, maxInclusive].
    virtual float range(float minInclusive, float maxInclusive) = 0;
};

// Files that ship with the game (screens, offline questions, pictures, sounds), by path
// relative to the assets folder.
class Assets {
  public:
    virtual ~Assets() = default;
    virtual std::optional<std::string> readText(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
};

// Where log lines go (the console, the developer log viewer).
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
};

}  // namespace kw::platform
