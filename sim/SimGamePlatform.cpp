#include "sim/SimGamePlatform.hpp"

namespace kw::sim {

void SimGamePlatform::authenticate(std::function<void(bool success)> done) {
    ++authenticateCalls_;
    bool success = defaultResult_;
    if (!results_.empty()) {
        success = results_.front();
        results_.pop_front();
    }
    events_.post([this, success, done = std::move(done)] {
        if (success) authenticated_ = true;
        if (done) done(success);
    });
}

bool SimGamePlatform::isAuthenticated() {
    if (!isAuthAnswers_.empty()) {
        const bool answer = isAuthAnswers_.front();
        isAuthAnswers_.pop_front();
        return answer;
    }
    return authenticated_;
}

void SimGamePlatform::reportProgress(const std::string& achievement, double progress) {
    progress_.emplace_back(achievement, progress);
}

void SimGamePlatform::reportScore(const std::string& board, long long score) {
    scores_.emplace_back(board, score);
}

void SimGamePlatform::setUser(std::string id, std::string name, std::string email,
                              std::string avatarUrl) {
    userId_ = std::move(id);
    userName_ = std::move(name);
    email_ = std::move(email);
    avatarUrl_ = std::move(avatarUrl);
}

}  // namespace kw::sim
