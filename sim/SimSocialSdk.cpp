/*
 * Plays the social SDK from scripted state. Requests are recorded at once and their callbacks are
 * posted to the event queue, so a caller gets no answer before its own call returns. Init and
 * login read their script when the event runs, whereas an unheld Graph request and a share fix
 * their result when they are made. Held Graph requests wait in a list until they are completed by
 * query.
 */
#include "sim/SimSocialSdk.hpp"

#include <algorithm>

#include "sim/SimFailure.hpp"

namespace kw::sim {

SimSocialSdk::SimSocialSdk(SimEvents& events) : events_(events) {
    // A login works without any scripting because a sample token is ready from the start.
    loginToken_ = {"10000000001", "EAAsimtoken0001", {"public_profile", "email", "user_friends"}};
    shareResult_.postId = "post-1";
}

void SimSocialSdk::init(std::function<void()> done,
                        std::function<void(bool gameShown)> onHideUnity) {
    ++initCalls_;
    onHideUnity_ = std::move(onHideUnity);
    events_.post([this, done = std::move(done)] {
        // Set before done runs, so the callback already sees the final isInitialized(). The
        // callback runs after a failed init too.
        initialized_ = initSucceeds_;
        if (done) done();
    });
}

void SimSocialSdk::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                            std::function<void()> done) {
    loginRequests_.push_back(permissions);
    events_.post([this, done = std::move(done)] {
        // A cancelled login leaves an existing session and its token as they were. Since done runs
        // either way, the caller has to ask isLoggedIn() for the outcome.
        if (loginSucceeds_) {
            loggedIn_ = true;
            token_ = loginToken_;
        }
        if (done) done();
    });
}

void SimSocialSdk::logOut() {
    ++logOutCalls_;
    loggedIn_ = false;
    token_ = {};
}

platform::AccessToken SimSocialSdk::currentAccessToken() {
    return loggedIn_ ? token_ : platform::AccessToken{};
}

platform::GraphResult SimSocialSdk::graphAnswer(const std::string& query) const {
    auto it = graph_.find(query);
    if (it != graph_.end()) return it->second;
    // An unscripted query gets a message naming it instead of an exception, so the game sees a
    // result it can handle.
    return {"no Graph answer for \"" + query + "\"", ""};
}

void SimSocialSdk::graphGet(const std::string& query,
                            std::function<void(platform::GraphResult)> done) {
    graphQueries_.push_back(query);
    if (holdGraph_) {
        held_.push_back({query, std::move(done)});
        return;
    }
    // The answer is looked up now, so a later answerGraph() does not change this result.
    events_.post([done = std::move(done), result = graphAnswer(query)] { done(result); });
}

void SimSocialSdk::completeGraph(const std::string& query) {
    // Requests are held in call order and the search starts at the front. With "a", "b", "a" held,
    // completing "a" leaves "b", "a".
    auto it = std::find_if(held_.begin(), held_.end(),
                           [&](const HeldGraph& h) { return h.query == query; });
    if (it == held_.end()) throw SimFailure("no Graph request \"" + query + "\" is held");
    // The callback is moved out first because erase destroys the held entry.
    auto done = std::move(it->done);
    held_.erase(it);
    // A held request takes its answer at completion, so answerGraph() may be called after the game
    // has asked.
    events_.post([done = std::move(done), result = graphAnswer(query)] { done(result); });
}

std::vector<std::string> SimSocialSdk::pendingGraph() const {
    std::vector<std::string> out;
    for (const auto& h : held_) out.push_back(h.query);
    return out;
}

void SimSocialSdk::shareLink(const std::string& url, const std::string& title,
                             const std::string& description,
                             std::function<void(platform::ShareResult)> done) {
    shares_.push_back({url, title, description});
    events_.post([done = std::move(done), result = shareResult_] { done(result); });
}

void SimSocialSdk::setLoginSucceeds(platform::AccessToken token) {
    loginSucceeds_ = true;
    loginToken_ = std::move(token);
}

void SimSocialSdk::setLoginCancelled() {
    loginSucceeds_ = false;
}

void SimSocialSdk::presetLoggedIn(platform::AccessToken token) {
    loggedIn_ = true;
    token_ = std::move(token);
}

void SimSocialSdk::answerGraph(const std::string& query, platform::GraphResult result) {
    graph_[query] = std::move(result);
}

void SimSocialSdk::raiseHideUnity(bool gameShown) {
    events_.post([this, gameShown] {
        // The handler is looked up when the event runs, so one dropped by newRun() in the meantime
        // is not called.
        if (onHideUnity_) onHideUnity_(gameShown);
    });
}

// The login, its token, the scripts and the call records are kept, so the next run starts logged
// in if this one was.
void SimSocialSdk::newRun() {
    held_.clear();
    onHideUnity_ = nullptr;
    initialized_ = false;
}

}  // namespace kw::sim
