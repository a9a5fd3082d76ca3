#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "desktop/src/DesktopApp.hpp"
#include "desktop/src/platform/DataFolderLock.hpp"

namespace {

// The exit code of a second game on a data folder that a running game holds.
constexpr int kAlreadyRunning = 7;

QtMessageHandler previousHandler = nullptr;

// Counts the warnings of QML files, so a run with --strict-qml can fail on them.
void countQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool fromQml = (context.category && QString(context.category).startsWith("qml")) ||
                         text.startsWith("qrc:/") || text.contains(".qml:");
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml) ++kw::desktop::qmlWarnings();
    if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    previousHandler = qInstallMessageHandler(countQmlWarnings);
    // Without a display (tests, screenshots) the software scene graph draws everything.
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    if (qpa && std::string(qpa) == "offscreen" && !std::getenv("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("kwelmora");
    QGuiApplication::setApplicationDisplayName("Kwelmora");
    QFont font("Noto Sans");
    font.setStyleHint(QFont::SansSerif);
    QGuiApplication::setFont(font);

    std::string message;
    auto options = kw::desktop::parseOptions(app.arguments().mid(1), &message);
    if (!options) {
        std::fputs(message.c_str(), stderr);
        return message == kw::desktop::usage() ? 0 : 64;
    }
    try {
        kw::desktop::DesktopApp game(std::move(*options));
        game.start();
        return app.exec();
    } catch (const kw::desktop::DataFolderLock::Held& e) {
        // The player is told; the running game and its settings are left alone.
        std::fprintf(stderr, "kwelmora: %s; this copy ends\n", e.what());
        if (!(qpa && std::string(qpa) == "offscreen")) {
            QQmlApplicationEngine notice(QUrl("qrc:/qml/AlreadyRunning.qml"));
            if (!notice.rootObjects().isEmpty()) app.exec();
        }
        return kAlreadyRunning;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kwelmora: %s\n", e.what());
        return 1;
    }
}
