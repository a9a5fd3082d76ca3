#include "desktop/src/signin/SignInPrompt.hpp"

namespace kw::desktop {

void SignInPrompt::ask(const QString& service, Answer answer) {
    if (answer_) std::exchange(answer_, nullptr)(std::nullopt);
    service_ = service;
    answer_ = std::move(answer);
    Q_EMIT changed();
}

void SignInPrompt::dismiss() {
    if (!answer_) return;
    answer_ = nullptr;
    Q_EMIT changed();
}

bool SignInPrompt::confirm(const QString& name) {
    const QString trimmed = name.trimmed();
    if (!answer_ || trimmed.isEmpty()) return false;
    auto answer = std::exchange(answer_, nullptr);
    Q_EMIT changed();
    answer(trimmed.toStdString());
    return true;
}

void SignInPrompt::cancel() {
    if (!answer_) return;
    auto answer = std::exchange(answer_, nullptr);
    Q_EMIT changed();
    answer(std::nullopt);
}

}  // namespace kw::desktop
