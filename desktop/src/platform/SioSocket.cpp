#include "desktop/src/platform/SioSocket.hpp"

#include <cstdio>
#include <sio/client.hpp>

#include "desktop/src/platform/Reachability.hpp"

namespace kw::desktop {

SioSocket::SioSocket(FrameQueue& queue, const Reachability& reachability)
    : queue_(queue),
      reachability_(reachability),
      handlers_(std::make_shared<std::map<std::string, EventHandler>>()),
      connectHandler_(std::make_shared<std::function<void()>>()),
      disconnectHandler_(std::make_shared<std::function<void(const std::string&)>>()) {}

SioSocket::~SioSocket() {
    close();
}

void SioSocket::configure(const std::string& url) {
    url_ = url;
}

void SioSocket::connect() {
    if (client_) {
        client_->connect();
        return;
    }
    if (url_.empty()) {
        std::fprintf(stderr, "socket: no server address configured\n");
        return;
    }
    if (reachability_.forcedOffline()) return;  // no network: nothing can connect
    sio::ClientOptions options;
    options.url = url_;
    options.post = [this](std::function<void()> work) { queue_.post(std::move(work)); };
    client_ = std::make_unique<sio::Client>(std::move(options));
    client_->onConnect([handler = connectHandler_] {
        if (*handler) (*handler)();
    });
    client_->onDisconnect([handler = disconnectHandler_](const std::string& reason) {
        if (*handler) (*handler)(reason);
    });
    client_->onError(
        [](const std::string& message) { std::fprintf(stderr, "socket: %s\n", message.c_str()); });
    for (const auto& [event, handler] : *handlers_) attach(event);
    for (auto& [event, payload] : waiting_) client_->emit(event, Json::array({std::move(payload)}));
    waiting_.clear();
    client_->connect();
}

void SioSocket::attach(const std::string& event) {
    client_->on(event, [handlers = handlers_, event](const Json& args) {
        auto it = handlers->find(event);
        if (it == handlers->end() || !it->second) return;
        // The game's events carry one JSON object as their only argument.
        static const Json kNone;
        it->second(args.is_array() && !args.empty() ? args[0] : kNone);
    });
}

void SioSocket::close() {
    if (client_) {
        client_->close();
        client_.reset();
    }
}

void SioSocket::emit(const std::string& event, const Json& payload) {
    if (client_)
        client_->emit(event, Json::array({payload}));
    else
        waiting_.emplace_back(event, payload);
}

void SioSocket::on(const std::string& event, EventHandler handler) {
    const bool known = handlers_->count(event) > 0;
    (*handlers_)[event] = std::move(handler);
    if (client_ && !known) attach(event);
}

void SioSocket::onConnect(std::function<void()> handler) {
    *connectHandler_ = std::move(handler);
}

void SioSocket::onDisconnect(std::function<void(const std::string& reason)> handler) {
    *disconnectHandler_ = std::move(handler);
}

void SioSocket::reset() {
    close();
    handlers_->clear();
    *connectHandler_ = nullptr;
    *disconnectHandler_ = nullptr;
    waiting_.clear();
}

}  // namespace kw::desktop
