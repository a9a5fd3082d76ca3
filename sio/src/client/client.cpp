/*
 * Thin public wrapper that forwards connection calls and emits to a shared Impl and stores the
 * caller's callbacks in the handler table that Impl reads when it delivers events. Construction
 * starts the network thread; destruction closes the client. Each setter takes the table's lock, so
 * handlers can be changed while events are arriving.
 */
#include "sio/client.hpp"

#include "client_impl.hpp"

namespace sio {

Client::Client(ClientOptions options) : impl_(std::make_shared<Impl>(std::move(options))) {
    impl_->start();
}

Client::~Client() {
    impl_->close();
}

void Client::connect() {
    impl_->connect();
}
void Client::close() {
    impl_->close();
}

void Client::emit(const std::string& event, Json args, AckCallback ack) {
    impl_->emit(event, std::move(args), std::move(ack));
}

void Client::on(const std::string& event, std::function<void(const Json& args)> handler) {
    // on() and onWithAck() share one slot per event, so the later registration replaces the
    // earlier. An empty handler is passed on as nullptr to remove the entry; wrapped in the lambda
    // it would look set and throw when called.
    if (!handler) return onWithAck(event, nullptr);
    onWithAck(event, [h = std::move(handler)](const Json& args, const Ack&) { h(args); });
}

void Client::onWithAck(const std::string& event,
                       std::function<void(const Json& args, Ack ack)> handler) {
    auto table = impl_->handlers();
    std::lock_guard lock(table->mu);
    if (handler) {
        table->events[event] = std::move(handler);
    } else {
        table->events.erase(event);
    }
}

void Client::onConnect(std::function<void()> handler) {
    auto table = impl_->handlers();
    std::lock_guard lock(table->mu);
    table->connect = std::move(handler);
}

void Client::onDisconnect(std::function<void(const std::string& reason)> handler) {
    auto table = impl_->handlers();
    std::lock_guard lock(table->mu);
    table->disconnect = std::move(handler);
}

void Client::onError(std::function<void(const std::string& message)> handler) {
    auto table = impl_->handlers();
    std::lock_guard lock(table->mu);
    table->error = std::move(handler);
}

bool Client::connected() const {
    return impl_->connected();
}

}  // namespace sio
