#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace kw::desktop {

// The in-game sign-in panel of the development identity provider: an adapter asks for a
// name, the window's overlay (qml/components/SignInPanel.qml) shows the panel, and the
// player's confirm or cancel answers the adapter. One question at a time; a new question
// cancels the one before.
class SignInPrompt : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool open READ open NOTIFY changed)
    Q_PROPERTY(QString service READ service NOTIFY changed)

  public:
    using Answer = std::function<void(std::optional<std::string> name)>;

    // Opens the panel for `service` (the name shown on it); `answer` gets the typed name,
    // or nothing when the player cancelled.
    void ask(const QString& service, Answer answer);
    // Closes the panel without answering (a new run of the game).
    void dismiss();

    bool open() const { return static_cast<bool>(answer_); }
    QString service() const { return service_; }

    // From the panel. A name that is empty after trimming is refused (the panel stays).
    Q_INVOKABLE bool confirm(const QString& name);
    Q_INVOKABLE void cancel();

  signals:
    void changed();

  private:
    QString service_;
    Answer answer_;
};

}  // namespace kw::desktop
