#include "sim/SimHttpClient.hpp"

#include <algorithm>

#include "sim/SimFailure.hpp"

namespace kw::sim {

SimHttpClient::SimHttpClient(SimEvents& events, const SimClock* clock)
    : events_(events), clock_(clock) {}

void SimHttpClient::get(const std::string& url, std::function<void(platform::HttpResult)> done) {
    request(url, false, [done = std::move(done)](const SimHttpAnswer& a) {
        done(platform::HttpResult{a.status, a.error.empty() ? a.body : "", a.error});
    });
}

void SimHttpClient::getImage(const std::string& url,
                             std::function<void(std::optional<platform::Image>)> done) {
    request(url, true, [url, done = std::move(done)](const SimHttpAnswer& a) {
        const bool ok = a.error.empty() && a.status >= 200 && a.status < 300 && a.picture;
        if (ok)
            done(imageFor(url, a.width, a.height));
        else
            done(std::nullopt);
    });
}

void SimHttpClient::request(const std::string& url, bool image,
                            std::function<void(const SimHttpAnswer&)> finish) {
    requests_.push_back({url, image, timeOf(clock_)});
    Pending pending{url, std::move(finish)};
    if (autoComplete_)
        this->finish(std::move(pending), scripted(url));
    else
        pending_.push_back(std::move(pending));
}

void SimHttpClient::finish(Pending pending, const SimHttpAnswer& answer) {
    events_.post([finish = std::move(pending.finish), answer] { finish(answer); });
}

void SimHttpClient::answer(const std::string& url, SimHttpAnswer answer) {
    answers_[url] = std::move(answer);
}

const SimHttpAnswer& SimHttpClient::scripted(const std::string& url) const {
    auto it = answers_.find(url);
    return it == answers_.end() ? defaultAnswer_ : it->second;
}

bool SimHttpClient::isPending(const std::string& url) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Pending& p) { return p.url == url; });
}

std::vector<std::string> SimHttpClient::pendingUrls() const {
    std::vector<std::string> out;
    for (const auto& p : pending_) out.push_back(p.url);
    return out;
}

void SimHttpClient::complete(const std::string& url) {
    complete(url, scripted(url));
}

void SimHttpClient::complete(const std::string& url, const SimHttpAnswer& answer) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Pending& p) { return p.url == url; });
    if (it == pending_.end()) throw SimFailure("no HTTP request of " + url + " is pending");
    Pending pending = std::move(*it);
    pending_.erase(it);
    finish(std::move(pending), answer);
}

void SimHttpClient::completeAll() {
    while (!pending_.empty()) {
        Pending pending = std::move(pending_.front());
        pending_.pop_front();
        const SimHttpAnswer answer = scripted(pending.url);
        finish(std::move(pending), answer);
    }
}

platform::Image SimHttpClient::imageFor(const std::string& url, int width, int height) {
    return platform::Image{"sim:" + url, width, height};
}

int SimHttpClient::requestCount(const std::string& url) const {
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const SimHttpRequest& r) { return r.url == url; }));
}

}  // namespace kw::sim
