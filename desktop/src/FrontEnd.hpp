#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kw::desktop {

class DeveloperLog;

// Front-end services for QML that are not views of a screen: which QML file draws a
// screen, short notices (a share's confirmation), the developer log viewer.
class FrontEnd : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(int noticeSerial READ noticeSerial NOTIFY noticeChanged)
    Q_PROPERTY(QStringList logLines READ logLines NOTIFY logLinesChanged)

  public:
    // `qmlDir`: a folder to draw from instead of the built-in QML (empty: built in).
    FrontEnd(DeveloperLog& log, QString qmlDir, QObject* parent = nullptr);

    // The window's QML file.
    QUrl mainUrl() const;

    // The QML file of a screen, or the generic look when the screen has none yet.
    Q_INVOKABLE QUrl lookFor(const QString& screenName) const;
    // The log viewer's gesture: it opens only where the game enabled it.
    Q_INVOKABLE bool logViewerAllowed() const;

    QString notice() const { return notice_; }
    int noticeSerial() const { return serial_; }
    void showNotice(const QString& text);
    QStringList logLines() const;

  signals:
    void noticeChanged();
    void logLinesChanged();

  private:
    QUrl fileUrl(const QString& name) const;

    DeveloperLog& log_;
    QString qmlDir_;
    QString notice_;
    int serial_ = 0;
};

}  // namespace kw::desktop
