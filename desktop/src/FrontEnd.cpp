/*
 * Answers QML's questions about which file draws a screen and carries notices and log lines to it.
 * Both URL lookups go through fileUrl(), which returns an empty URL for a missing file so that
 * callers can fall back.
 */
#include "desktop/src/FrontEnd.hpp"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "desktop/src/platform/DeveloperLog.hpp"

namespace kw::desktop {

FrontEnd::FrontEnd(DeveloperLog& log, QString qmlDir, QObject* parent)
    : QObject(parent), log_(log), qmlDir_(std::move(qmlDir)) {}

QUrl FrontEnd::fileUrl(const QString& name) const {
    if (qmlDir_.isEmpty()) {
        const QString file = ":/qml/" + name;
        return QFile::exists(file) ? QUrl("qrc" + file) : QUrl();
    }
    const QString file = QDir(qmlDir_).absoluteFilePath(name);
    return QFile::exists(file) ? QUrl::fromLocalFile(file) : QUrl();
}

QUrl FrontEnd::mainUrl() const {
    return fileUrl("Main.qml");
}

QUrl FrontEnd::lookFor(const QString& screenName) const {
    if (screenName.isEmpty()) return {};
    // Screen names are the game's own; anything else never names a file.
    static const QRegularExpression plain("^[A-Za-z0-9_]+$");
    // The pattern admits no dots or slashes, so a name cannot lead out of the QML folder.
    if (plain.match(screenName).hasMatch())
        if (QUrl look = fileUrl(screenName + ".qml"); !look.isEmpty()) return look;
    return fileUrl("GenericScreen.qml");
}

bool FrontEnd::logViewerAllowed() const {
    return log_.enabled();
}

void FrontEnd::showNotice(const QString& text) {
    notice_ = text;
    // Showing the same text twice still changes the serial, so QML can tell the second notice from
    // the first.
    ++serial_;
    Q_EMIT noticeChanged();
}

QStringList FrontEnd::logLines() const {
    QStringList out;
    for (const auto& line : log_.recent()) out.append(QString::fromStdString(line));
    return out;
}

}  // namespace kw::desktop
