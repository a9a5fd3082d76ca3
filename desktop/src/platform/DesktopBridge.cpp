#include "desktop/src/platform/DesktopBridge.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QUrl>
#include <fstream>

namespace kw::desktop {

DesktopBridge::DesktopBridge(std::filesystem::path sharesDir, Hooks hooks)
    : sharesDir_(std::move(sharesDir)), hooks_(std::move(hooks)) {}

void DesktopBridge::openPortal(const std::string& url) {
    if (hooks_.openUrl) hooks_.openUrl(url);
}

namespace {
std::string encoded(const std::string& text) {
    return QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(text))).toStdString();
}
}  // namespace

void DesktopBridge::openWhatsApp(const std::string& text) {
    openPortal("https://wa.me/?text=" + encoded(text));
}

void DesktopBridge::openInstagram(const std::string&) {
    openPortal("https://www.instagram.com/");
}

void DesktopBridge::openFacebookApp(const std::string&) {
    openPortal("https://www.facebook.com/");
}

void DesktopBridge::shareText(const std::string& subject, const std::string& text,
                              const std::string& imagePath, const std::string& chooserTitle) {
    if (hooks_.setClipboard) hooks_.setClipboard(text);
    // One folder per share, named by the local time (and a counter within one second).
    const std::string stamp =
        QDateTime::currentDateTime().toString("yyyy-MM-dd-HHmmss").toStdString();
    std::error_code ec;
    std::filesystem::path folder = sharesDir_ / stamp;
    for (int n = 2; std::filesystem::exists(folder, ec); ++n)
        folder = sharesDir_ / (stamp + "-" + std::to_string(n));
    std::filesystem::create_directories(folder, ec);
    {
        std::ofstream out(folder / "message.txt", std::ios::trunc);
        if (!subject.empty()) out << "Subject: " << subject << "\n\n";
        out << text;
    }
    if (!imagePath.empty())
        std::filesystem::copy_file(imagePath, folder / std::filesystem::path(imagePath).filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    lastShare_ = folder;
    // The chooser's title heads the notice, as it heads the system's chooser on a phone.
    const std::string notice = "Copied to the clipboard and saved in " + folder.string();
    if (hooks_.notify) hooks_.notify(chooserTitle.empty() ? notice : chooserTitle + ": " + notice);
}

void DesktopBridge::restartApp() {
    if (hooks_.restart) hooks_.restart();
}

void DesktopBridge::quitApp() {
    // Queued: the frame that asked for it finishes first.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace kw::desktop
