#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/HttpClient.hpp"
#include "sim/SimClock.hpp"
#include "sim/SimEvents.hpp"

namespace kw::sim {

// A scripted answer to a URL.
struct SimHttpAnswer {
    int status = 200;
    std::string body;
    std::string error;     // a network error: no HTTP answer at all
    bool picture = false;  // the body decodes as a picture
    int width = 0, height = 0;

    static SimHttpAnswer ok(std::string body) { return {200, std::move(body), "", false, 0, 0}; }
    static SimHttpAnswer withStatus(int code, std::string body = "") {
        return {code, std::move(body), "", false, 0, 0};
    }
    static SimHttpAnswer networkError(std::string text = "Cannot resolve destination host") {
        return {0, "", std::move(text), false, 0, 0};
    }
    static SimHttpAnswer image(int width = 128, int height = 128) {
        return {200, "\x89PNG", "", true, width, height};
    }
    static SimHttpAnswer notAPicture(std::string body = "<html>not found</html>") {
        return {200, std::move(body), "", false, 0, 0};
    }
};

struct SimHttpRequest {
    std::string url;
    bool image = false;  // getImage() rather than get()
    double time = 0;
};

// HTTP GETs and picture downloads answered from a script by exact URL (unscripted URLs
// get the default answer, a network error). Completions run through the EventQueue.
// With auto-completion (the default) a request is answered on the next frame; without
// it, requests stay pending until the test completes them, in any order.
class SimHttpClient : public platform::HttpClient {
  public:
    explicit SimHttpClient(SimEvents& events, const SimClock* clock = nullptr);

    void get(const std::string& url, std::function<void(platform::HttpResult)> done) override;
    void getImage(const std::string& url,
                  std::function<void(std::optional<platform::Image>)> done) override;

    // Scripting. A scripted answer serves every later request of the URL.
    void answer(const std::string& url, SimHttpAnswer answer);
    void setDefaultAnswer(SimHttpAnswer answer) { defaultAnswer_ = std::move(answer); }
    void setAutoComplete(bool autoComplete) { autoComplete_ = autoComplete; }

    // Pending requests (auto-completion off).
    std::size_t pendingCount() const { return pending_.size(); }
    bool isPending(const std::string& url) const;
    std::vector<std::string> pendingUrls() const;
    // Completes the oldest pending request of the URL with its scripted answer, or with
    // `answer`; the game sees it on the next frame. Throws SimFailure when none is pending.
    void complete(const std::string& url);
    void complete(const std::string& url, const SimHttpAnswer& answer);
    void completeAll();

    // The picture the client hands out for a URL answered as a picture.
    static platform::Image imageFor(const std::string& url, int width = 128, int height = 128);

    const std::vector<SimHttpRequest>& requests() const { return requests_; }
    int requestCount(const std::string& url) const;

    // A new run of the game: pending requests of the old one are dropped unanswered.
    void newRun() { pending_.clear(); }

  private:
    struct Pending {
        std::string url;
        std::function<void(const SimHttpAnswer&)> finish;
    };
    void request(const std::string& url, bool image, std::function<void(const SimHttpAnswer&)>);
    const SimHttpAnswer& scripted(const std::string& url) const;
    void finish(Pending pending, const SimHttpAnswer& answer);

    SimEvents& events_;
    const SimClock* clock_;
    std::map<std::string, SimHttpAnswer> answers_;
    SimHttpAnswer defaultAnswer_ = SimHttpAnswer::networkError();
    bool autoComplete_ = true;
    std::deque<Pending> pending_;
    std::vector<SimHttpRequest> requests_;
};

}  // namespace kw::sim
