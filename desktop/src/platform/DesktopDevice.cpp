#include "desktop/src/platform/DesktopDevice.hpp"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <fstream>

namespace kw::desktop {

namespace {

// True when `path` lies inside `folder` once both are made absolute and normal.
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto p = std::filesystem::absolute(path).lexically_normal();
    const auto f = std::filesystem::absolute(folder).lexically_normal();
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *fi) return false;
    }
    return pi != p.end();
}

}  // namespace

void openExternalUrl(const std::string& url, const std::filesystem::path& urlLog) {
    if (!urlLog.empty()) {
        std::ofstream(urlLog, std::ios::app) << url << "\n";
        return;
    }
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (address.isValid() && !address.scheme().isEmpty()) QDesktopServices::openUrl(address);
}

DesktopDevice::DesktopDevice(FrameQueue& queue, const Reachability& reachability,
                             const InstallationId& id, Folders folders, std::string appVersion)
    : queue_(queue),
      reachability_(reachability),
      id_(id),
      folders_(std::move(folders)),
      appVersion_(std::move(appVersion)) {}

bool DesktopDevice::isReachable() {
    return reachability_.reachable();
}

std::string DesktopDevice::uniqueId() {
    return id_.value();
}

std::string DesktopDevice::appVersion() {
    return appVersion_;
}

platform::PlatformKind DesktopDevice::platformKind() {
    return platform::PlatformKind::Desktop;
}

void DesktopDevice::openUrl(const std::string& url) {
    openExternalUrl(url, urlLog_);
}

void DesktopDevice::setClipboard(const std::string& text) {
    if (auto* board = QGuiApplication::clipboard()) board->setText(QString::fromStdString(text));
}

std::string DesktopDevice::clipboard() {
    auto* board = QGuiApplication::clipboard();
    return board ? board->text().toStdString() : std::string();
}

void DesktopDevice::captureScreenPng(std::function<void(std::vector<unsigned char> png)> done) {
    // The frame in progress is drawn once control returns to the event loop; grab after it.
    QTimer::singleShot(0, [this, done = std::move(done)]() mutable {
        std::vector<unsigned char> bytes;
        if (grabber_) {
            const QImage shot = grabber_();
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!shot.isNull() && shot.save(&buffer, "PNG")) bytes.assign(png.begin(), png.end());
        }
        queue_.post([done = std::move(done), bytes = std::move(bytes)]() mutable {
            done(std::move(bytes));
        });
    });
}

std::string DesktopDevice::dataPath() {
    return folders_.data.string();
}

std::string DesktopDevice::picturesPath() {
    return folders_.pictures.string();
}

bool DesktopDevice::writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path file(path);
    if (!inside(file, folders_.data) && !inside(file, folders_.pictures)) return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::chrono::system_clock::time_point DesktopDevice::now() {
    return std::chrono::system_clock::now();
}

std::chrono::minutes DesktopDevice::utcOffset() {
    return std::chrono::minutes(QDateTime::currentDateTime().offsetFromUtc() / 60);
}

// A desktop has a physical keyboard: the text field already has the focus.
void DesktopDevice::openKeyboard(const std::string&) {}

// The desktop session manages its own sleep; the game does not hold it off.
void DesktopDevice::setNeverSleep(bool) {}

DesktopRandom::DesktopRandom() : engine_(std::random_device{}()) {}

int DesktopRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float DesktopRandom::range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) return minInclusive;
    // The upper end is included, as the game's random source includes it.
    const float upper = std::nextafter(maxInclusive, maxInclusive + 1.0f);
    const float value = std::uniform_real_distribution<float>(minInclusive, upper)(engine_);
    return value > maxInclusive ? maxInclusive : value;
}

}  // namespace kw::desktop
