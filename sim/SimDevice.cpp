#include "sim/SimDevice.hpp"

#include <atomic>
#include <cmath>
#include <fstream>
#include <random>
#include <system_error>

#include "sim/SimFailure.hpp"

namespace kw::sim {

namespace fs = std::filesystem;

namespace {
// A folder of its own per device: tests of one executable and of several run at once.
fs::path makeRoot() {
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto name =
            "kwsim-" + std::to_string(entropy()) + "-" + std::to_string(counter.fetch_add(1));
        const fs::path candidate = base / name;
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) return candidate;
    }
    throw SimFailure("cannot create a temporary folder for the simulated device");
}

// 2024-03-15 09:30:00 UTC.
constexpr std::chrono::seconds kDefaultEpochSeconds{1710495000};
}  // namespace

SimDevice::SimDevice(SimEvents& events, const SimClock* clock)
    : events_(events),
      clock_(clock),
      root_(makeRoot()),
      dataPath_(root_ / "data"),
      picturesPath_(root_ / "pictures"),
      base_(kDefaultEpochSeconds) {
    fs::create_directories(dataPath_);
    // The picture folder is the device's; the game creates it when missing.
    baseVirtual_ = timeOf(clock_);
}

SimDevice::~SimDevice() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void SimDevice::captureScreenPng(std::function<void(std::vector<unsigned char> png)> done) {
    ++captures_;
    const bool fails = captureFails_;
    events_.post([done = std::move(done), fails] {
        if (done) done(fails ? std::vector<unsigned char>{} : tinyPng());
    });
}

bool SimDevice::inside(const fs::path& path, const fs::path& folder) const {
    const auto rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

bool SimDevice::writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (writeFails_) return false;
    const fs::path target = fs::path(path).lexically_normal();
    if (!target.is_absolute() || !(inside(target, dataPath_) || inside(target, picturesPath_)))
        return false;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return false;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return false;
    written_.push_back(target.string());
    return true;
}

SimDevice::TimePoint SimDevice::now() {
    const double elapsed = timeOf(clock_) - baseVirtual_;
    const auto micros =
        std::chrono::microseconds(static_cast<long long>(std::llround(elapsed * 1e6)));
    return base_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(micros);
}

void SimDevice::setNow(TimePoint time) {
    base_ = time;
    baseVirtual_ = timeOf(clock_);
}

const std::vector<unsigned char>& SimDevice::tinyPng() {
    static const std::vector<unsigned char> png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03, 0xfd, 0xfb, 0x5e, 0x6b, 0x2b,
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return png;
}

}  // namespace kw::sim
