#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/platform/SocialSdk.hpp"
#include "sim/SimEvents.hpp"

namespace kw::sim {

struct SimShareCall {
    std::string url, title, description;
};

// The social network's SDK, scripted: whether init succeeds, whether a login succeeds
// (with which token) or is cancelled, the Graph answer of each query, the share result.
// Every callback runs through the EventQueue. Graph answers may be held and completed
// one by one, in any order.
class SimSocialSdk : public platform::SocialSdk {
  public:
    explicit SimSocialSdk(SimEvents& events);

    bool isInitialized() override { return initialized_; }
    void init(std::function<void()> done, std::function<void(bool gameShown)> onHideUnity) override;
    void activateApp() override { ++activateCalls_; }
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void()> done) override;
    void logOut() override;
    bool isLoggedIn() override { return loggedIn_; }
    platform::AccessToken currentAccessToken() override;
    std::string graphBaseUrl() override { return graphBaseUrl_; }
    void graphGet(const std::string& query,
                  std::function<void(platform::GraphResult)> done) override;
    void shareLink(const std::string& url, const std::string& title, const std::string& description,
                   std::function<void(platform::ShareResult)> done) override;

    // Scripting.
    void setInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }
    // The next logins succeed with this token (the default has a sample token).
    void setLoginSucceeds(platform::AccessToken token);
    // The next logins are cancelled by the player.
    void setLoginCancelled();
    // Logged in already, as after an earlier run.
    void presetLoggedIn(platform::AccessToken token);
    void answerGraph(const std::string& query, platform::GraphResult result);
    void setHoldGraph(bool hold) { holdGraph_ = hold; }
    // Completes the oldest held Graph request of the query; throws SimFailure when none.
    void completeGraph(const std::string& query);
    std::vector<std::string> pendingGraph() const;
    void setShareResult(platform::ShareResult result) { shareResult_ = std::move(result); }
    void setGraphBaseUrl(std::string url) { graphBaseUrl_ = std::move(url); }
    // The SDK's own interface goes up (gameShown false) or down (true).
    void raiseHideUnity(bool gameShown);

    // Records.
    int initCalls() const { return initCalls_; }
    int activateCalls() const { return activateCalls_; }
    int logOutCalls() const { return logOutCalls_; }
    const std::vector<std::vector<std::string>>& loginRequests() const { return loginRequests_; }
    const std::vector<std::string>& graphQueries() const { return graphQueries_; }
    const std::vector<SimShareCall>& shares() const { return shares_; }

    void newRun();

  private:
    struct HeldGraph {
        std::string query;
        std::function<void(platform::GraphResult)> done;
    };
    platform::GraphResult graphAnswer(const std::string& query) const;

    SimEvents& events_;
    bool initSucceeds_ = true;
    bool initialized_ = false;
    bool loginSucceeds_ = true;
    bool loggedIn_ = false;
    platform::AccessToken loginToken_;
    platform::AccessToken token_;
    std::string graphBaseUrl_ = "https://graph.social.example/";
    std::map<std::string, platform::GraphResult> graph_;
    bool holdGraph_ = false;
    std::deque<HeldGraph> held_;
    platform::ShareResult shareResult_;
    std::function<void(bool)> onHideUnity_;
    int initCalls_ = 0, activateCalls_ = 0, logOutCalls_ = 0;
    std::vector<std::vector<std::string>> loginRequests_;
    std::vector<std::string> graphQueries_;
    std::vector<SimShareCall> shares_;
};

}  // namespace kw::sim
