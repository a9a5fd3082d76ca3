#include "socketio/client_connection.hpp"

#include <atomic>

#include "engine/ids.hpp"

namespace sio::detail {

using socketio::PacketType;

ClientConnection::ClientConnection(std::shared_ptr<engineio::Connection> connection,
                                   std::shared_ptr<Registry> registry)
    : connection_(std::move(connection)),
      registry_(std::move(registry)),
      decoder_(socketio::DecoderLimits{registry_->options.maxAttachments, 64,
                                       registry_->options.maxPayload}) {}

void ClientConnection::start() {
    auto self = shared_from_this();
    connection_->setHandlers(
        [self](std::string&& data, bool binary) { self->onMessage(std::move(data), binary); },
        [self](const std::string& reason) { self->onClose(reason); });
    connectDeadline_ = Clock::now() + registry_->options.connectTimeout;
    armTimer();
}

void ClientConnection::armTimer() {
    std::optional<Clock::time_point> next = connectDeadline_;
    if (attachmentDeadline_ && (!next || *attachmentDeadline_ < *next)) next = attachmentDeadline_;
    if (!next) return;
    const auto delay = std::max(std::chrono::milliseconds(0),
                                std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()));
    std::weak_ptr<ClientConnection> weak = shared_from_this();
    connection_->setTimer(delay, [weak] {
        if (auto me = weak.lock()) me->onTimer();
    });
}

void ClientConnection::onTimer() {
    if (closed_) return;
    const auto now = Clock::now();
    if (connectDeadline_ && now >= *connectDeadline_) {
        connectDeadline_.reset();
        if (sockets_.empty()) {
            connection_->close();
            return;
        }
    }
    if (attachmentDeadline_ && now >= *attachmentDeadline_) {
        attachmentDeadline_.reset();
        if (decoder_.reconstructing()) {
            decoder_.reset();
            connection_->holdBytes(0);
            connection_->reject(Refusal::AttachmentTimeout);
            return;
        }
    }
    armTimer();
}

void ClientConnection::send(socketio::Packet&& packet) {
    auto encoded = socketio::encode(std::move(packet), "4");
    connection_->sendFrames(std::move(encoded.text), std::move(encoded.attachments));
}

void ClientConnection::sendEncoded(std::string frame, std::vector<std::string> attachments) {
    connection_->sendFrames(std::move(frame), std::move(attachments));
}

void ClientConnection::onMessage(std::string&& data, bool binary) {
    if (closed_) return;
    // A socket keeps its CONNECT's auth for as long as it lives (as a parsed tree, several
    // times the text's size).
    if (!binary && !decoder_.reconstructing() && !data.empty() && data[0] == '0' &&
        data.size() > registry_->options.maxHandshakeBytes) {
        connection_->reject(Refusal::HandshakeTooLarge);
        return;
    }
    const bool waiting = decoder_.reconstructing();
    const auto status = binary ? decoder_.addBinary(data) : decoder_.addText(data);
    std::string().swap(data);
    connection_->holdBytes(decoder_.heldBytes());
    if (status == socketio::Decoder::Status::Error) {
        attachmentDeadline_.reset();
        connection_->reject(decoder_.limitExceeded() ? Refusal::TooManyAttachments
                                                     : Refusal::ParseError);
        return;
    }
    if (status == socketio::Decoder::Status::NeedsAttachment) {
        if (!waiting) {
            attachmentDeadline_ = Clock::now() + registry_->options.attachmentTimeout;
            armTimer();
        }
        return;
    }
    attachmentDeadline_.reset();
    handle(decoder_.take());
}

void ClientConnection::handle(socketio::Packet&& packet) {
    switch (packet.type) {
        case PacketType::Connect:
            onConnect(packet.nsp, std::move(packet.data));
            return;
        case PacketType::Disconnect: {
            auto it = sockets_.find(packet.nsp);
            if (it == sockets_.end()) return;
            auto socket = std::move(it->second);
            sockets_.erase(it);
            socket->closed("client namespace disconnect");
            return;
        }
        case PacketType::Event:
        case PacketType::BinaryEvent: {
            auto it = sockets_.find(packet.nsp);
            if (it == sockets_.end() || !packet.data) return;
            Json& args = *packet.data;
            Json& name = args.front();
            std::string event =
                name.is_string() ? std::move(name.get_ref<std::string&>()) : name.dump();
            args.erase(args.begin());
            Ack ack;
            if (packet.id) {
                std::weak_ptr<Socket> weak = it->second;
                auto done = std::make_shared<std::atomic<bool>>(false);
                ack = Ack([weak, id = *packet.id, done](Json reply) {
                    if (done->exchange(true)) return;  // an ack is sent once
                    auto socket = weak.lock();
                    if (!socket) return;
                    auto client = socket->client_.lock();
                    if (!client) return;
                    if (!reply.is_array()) reply = Json::array({std::move(reply)});
                    client->send({PacketType::Ack, socket->nsp(), id, std::move(reply)});
                });
            }
            it->second->dispatchEvent(event, std::move(args), std::move(ack));
            return;
        }
        case PacketType::Ack:
        case PacketType::BinaryAck: {
            auto it = sockets_.find(packet.nsp);
            if (it == sockets_.end() || !packet.id) return;
            it->second->dispatchAck(*packet.id, std::move(*packet.data));
            return;
        }
        case PacketType::ConnectError:
            return;
    }
}

void ClientConnection::onConnect(const std::string& nsp, std::optional<Json>&& auth) {
    if (sockets_.count(nsp)) return;
    auto ns = registry_->find(nsp);
    if (!ns) {
        send({PacketType::ConnectError, nsp, {}, Json{{"message", "Invalid namespace"}}});
        return;
    }
    auto socket = std::make_shared<Socket>(engineio::randomId(), nsp,
                                           auth ? std::move(*auth) : Json::object(),
                                           connection_->sharedHandshake(), weak_from_this());
    sockets_.emplace(nsp, socket);
    send({PacketType::Connect, nsp, {}, Json{{"sid", socket->id()}}});
    ns->add(socket);
    if (auto handler = ns->connectionHandler()) handler(socket);
}

void ClientConnection::disconnectSocket(const std::string& nsp, bool closeConnection) {
    auto self = shared_from_this();
    connection_->post([self, nsp, closeConnection] {
        auto it = self->sockets_.find(nsp);
        if (it != self->sockets_.end()) {
            auto socket = std::move(it->second);
            self->sockets_.erase(it);
            self->send({PacketType::Disconnect, nsp, {}, {}});
            socket->closed("server namespace disconnect");
        }
        if (closeConnection) self->connection_->close();
    });
}

void ClientConnection::onClose(const std::string& reason) {
    closed_ = true;
    auto sockets = std::move(sockets_);
    sockets_.clear();
    for (auto& [nsp, socket] : sockets) socket->closed(reason);
}

}  // namespace sio::detail
