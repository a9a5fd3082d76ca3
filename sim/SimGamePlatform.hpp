#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game/platform/GamePlatform.hpp"
#include "sim/SimEvents.hpp"

namespace kw::sim {

// The game platform's sign-in, scripted: the result of each authenticate() (a queue,
// then a default), the local user, and optionally the answers of isAuthenticated().
// The authenticate callback runs through the EventQueue.
class SimGamePlatform : public platform::GamePlatform {
  public:
    explicit SimGamePlatform(SimEvents& events) : events_(events) {}

    void configureAndActivate() override { ++configureCalls_; }
    void authenticate(std::function<void(bool success)> done) override;
    bool isAuthenticated() override;
    std::string userId() override { return userId_; }
    std::string userName() override { return userName_; }
    std::string email() override { return email_; }
    std::string avatarUrl() override { return avatarUrl_; }
    void reportProgress(const std::string& achievement, double progress) override;
    void reportScore(const std::string& board, long long score) override;
    void showAchievements() override { ++achievementsShown_; }
    void showLeaderboards() override { ++leaderboardsShown_; }

    // Scripting.
    void setAuthenticateResult(bool success) { defaultResult_ = success; }
    void queueAuthenticateResult(bool success) { results_.push_back(success); }
    // Answers for the next isAuthenticated() calls, before the real state.
    void queueIsAuthenticated(bool answer) { isAuthAnswers_.push_back(answer); }
    void setUser(std::string id, std::string name, std::string email, std::string avatarUrl);

    // Records.
    int configureCalls() const { return configureCalls_; }
    int authenticateCalls() const { return authenticateCalls_; }
    const std::vector<std::pair<std::string, double>>& progressReports() const { return progress_; }
    const std::vector<std::pair<std::string, long long>>& scores() const { return scores_; }
    int achievementsShown() const { return achievementsShown_; }
    int leaderboardsShown() const { return leaderboardsShown_; }

    void newRun() { authenticated_ = false; }

  private:
    SimEvents& events_;
    bool defaultResult_ = true;
    std::deque<bool> results_;
    std::deque<bool> isAuthAnswers_;
    bool authenticated_ = false;
    std::string userId_ = "g0000000001";
    std::string userName_ = "Sim Player";
    std::string email_ = "player@sim.example";
    std::string avatarUrl_ = "https://avatars.sim.example/g0000000001.png";
    int configureCalls_ = 0, authenticateCalls_ = 0;
    int achievementsShown_ = 0, leaderboardsShown_ = 0;
    std::vector<std::pair<std::string, double>> progress_;
    std::vector<std::pair<std::string, long long>> scores_;
};

}  // namespace kw::sim
