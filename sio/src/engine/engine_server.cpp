#include "sio/engine_server.hpp"

#include "engine/engine_core.hpp"

namespace sio::engineio {

Server::Server(ServerOptions options) : core_(std::make_shared<EngineCore>(std::move(options))) {}

Server::~Server() {
    core_->stop();
}

void Server::onConnection(std::function<void(std::shared_ptr<Connection>)> handler) {
    core_->setConnectionHandler(std::move(handler));
}

void Server::setHttpHandler(HttpHandler handler) {
    core_->setHttpHandler(std::move(handler));
}

void Server::onRefusal(std::function<void(Refusal, const std::string&)> handler) {
    core_->setRefusalHandler(std::move(handler));
}

TransportStats Server::transportStats() const {
    return core_->stats();
}

std::uint16_t Server::start() {
    return core_->start();
}

void Server::stop() {
    core_->stop();
}

}  // namespace sio::engineio
