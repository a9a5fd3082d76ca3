#include "desktop/src/FrontEnd.hpp"

#include <QFile>

#include "desktop/src/platform/DeveloperLog.hpp"

namespace kw::desktop {

FrontEnd::FrontEnd(DeveloperLog& log, QObject* parent) : QObject(parent), log_(log) {}

QUrl FrontEnd::lookFor(const QString& screenName) const {
    if (screenName.isEmpty()) return {};
    const QString file = ":/qml/" + screenName + ".qml";
    if (QFile::exists(file)) return QUrl("qrc" + file);
    return QUrl("qrc:/qml/GenericScreen.qml");
}

bool FrontEnd::logViewerAllowed() const {
    return log_.enabled();
}

void FrontEnd::showNotice(const QString& text) {
    notice_ = text;
    ++serial_;
    Q_EMIT noticeChanged();
}

QStringList FrontEnd::logLines() const {
    QStringList out;
    for (const auto& line : log_.recent()) out.append(QString::fromStdString(line));
    return out;
}

}  // namespace kw::desktop
