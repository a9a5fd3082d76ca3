#pragma once
// One player connection as the request handlers see it: its id, the account it is bound to
// after login, the way answers go back, its rate limit and its queue of pending requests.
#include "server/src/token_bucket.hpp"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace kw::server {

class Session {
  public:
    using EmitFn = std::function<void(const std::string& event, const nlohmann::json& args)>;

    Session(std::string id, std::string remoteAddress, EmitFn emit, TokenBucket bucket)
        : id_(std::move(id)),
          remoteAddress_(std::move(remoteAddress)),
          emit_(std::move(emit)),
          bucket_(bucket) {}

    const std::string& id() const { return id_; }
    const std::string& remoteAddress() const { return remoteAddress_; }

    // The account this connection acts for; empty until a login binds it.
    std::optional<std::string> account() const {
        std::lock_guard lock(mutex_);
        return account_;
    }
    void bind(std::string accountId) {
        std::lock_guard lock(mutex_);
        account_ = std::move(accountId);
    }

    // Sends one event with one JSON object as its argument; safe from any thread.
    void emit(const std::string& event, const nlohmann::json& payload) {
        if (closed()) return;
        emit_(event, nlohmann::json::array({payload}));
    }

    void markClosed() {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    bool closed() const {
        std::lock_guard lock(mutex_);
        return closed_;
    }

    // Rate limit: called on the connection's own strand only.
    bool allow(TokenBucket::Clock::time_point now) {
        const bool allowed = bucket_.take(now);
        if (allowed) limited_ = false;
        return allowed;
    }
    // True for the first refusal of a run of refusals, so that a flood logs one line.
    bool firstRefusalOfRun() {
        const bool first = !limited_;
        limited_ = true;
        return first;
    }

  private:
    friend class Dispatcher;

    std::string id_;
    std::string remoteAddress_;
    EmitFn emit_;
    TokenBucket bucket_;
    bool limited_ = false;
    mutable std::mutex mutex_;
    std::optional<std::string> account_;
    bool closed_ = false;
    // Requests of one connection run one after another, in arrival order.
    std::deque<std::function<void()>> queue_;
    bool running_ = false;
};

}  // namespace kw::server
