/*
 * Opens a blocking WebSocket to a server on loopback, goes through the Engine.IO and Socket.IO
 * opening exchange in the constructor, then trades text packets. Every packet comes in through
 * read(), which answers pings on the way, so a ping gets its pong only while some call is reading.
 * waitForAny() parks the events it was not asked for in events_; later waits look there before the
 * socket, while take() and pending() look nowhere else. There is no background thread and no lock,
 * so a client must be used by one thread at a time.
 */
#include "tests/server/e2e/eio_client.hpp"

#include <algorithm>

#include <sys/socket.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <stdexcept>

namespace kwtest {

namespace beast = boost::beast;
namespace asio = boost::asio;

struct EioClient::Impl {
    asio::io_context io;
    // ws is built on io, so io must stay declared first: members are destroyed in reverse order,
    // and the stream must go before its context.
    beast::websocket::stream<asio::ip::tcp::socket> ws{io};
};

EioClient::EioClient(std::uint16_t port) : impl_(std::make_unique<Impl>()) {
    auto& socket = impl_->ws.next_layer();
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    // A stuck server fails the test after a generous wait instead of hanging it.
    timeval tv{60, 0};
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    impl_->ws.handshake("127.0.0.1:" + std::to_string(port),
                        "/socket.io/?EIO=4&transport=websocket");
    const std::string open = read();
    if (open.empty() || open[0] != '0')
        throw std::runtime_error("no Engine.IO open packet: " + open);
    // The leading 4 is an Engine.IO message and the 0 a Socket.IO CONNECT. The reply "40" may
    // carry JSON after it, hence the prefix test below; other packets that come before it are
    // dropped.
    sendRaw("40");
    for (;;) {
        const std::string packet = read();
        if (packet.rfind("40", 0) == 0) break;
        if (packet.rfind("44", 0) == 0) throw std::runtime_error("CONNECT refused: " + packet);
    }
}

EioClient::~EioClient() {
    beast::error_code ec;
    // The error_code overload keeps the destructor from throwing when the server is already gone,
    // as after a SIGKILL.
    impl_->ws.close(beast::websocket::close_code::normal, ec);
}

void EioClient::sendRaw(const std::string& packet) {
    impl_->ws.text(true);
    impl_->ws.write(asio::buffer(packet));
}

void EioClient::emit(const std::string& event, const nlohmann::json& payload) {
    // For example, event "a" with payload {"n":1} goes out as 42["a",{"n":1}].
    sendRaw("42" + nlohmann::json::array({event, payload}).dump());
}

void EioClient::emitBatch(const std::vector<std::pair<std::string, nlohmann::json>>& events) {
    for (const auto& [event, payload] : events) emit(event, payload);
}

std::string EioClient::read() {
    for (;;) {
        beast::flat_buffer buffer;
        beast::error_code ec;
        impl_->ws.read(buffer, ec);
        if (ec) throw std::runtime_error("connection ended: " + ec.message());
        std::string packet = beast::buffers_to_string(buffer.data());
        if (packet == "2") {
            sendRaw("3");
            continue;
        }
        return packet;
    }
}

std::vector<nlohmann::json> EioClient::collectUntilClosed(const std::string& event) {
    std::vector<nlohmann::json> out;
    for (auto& [name, payload] : events_)
        if (name == event) out.push_back(payload);
    // Events of other names are dropped here too, as they are in the loop below.
    events_.clear();
    for (;;) {
        std::string packet;
        try {
            packet = read();
        } catch (const std::runtime_error&) {
            return out;
        }
        if (packet == "1" || packet.rfind("41", 0) == 0) return out;
        if (packet.rfind("42", 0) == 0) {
            const auto args = nlohmann::json::parse(packet.substr(2));
            if (args.at(0) == event) out.push_back(args.size() > 1 ? args[1] : nlohmann::json());
        }
    }
}

std::size_t EioClient::pending(const std::string& event) const {
    std::size_t n = 0;
    for (const auto& [name, payload] : events_)
        if (name == event) ++n;
    return n;
}

std::vector<nlohmann::json> EioClient::take(const std::string& event) {
    std::vector<nlohmann::json> out;
    for (auto it = events_.begin(); it != events_.end();) {
        if (it->first == event) {
            out.push_back(it->second);
            it = events_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

nlohmann::json EioClient::waitFor(const std::string& event) {
    return waitForAny({event}).second;
}

std::pair<std::string, nlohmann::json> EioClient::waitForAny(
    const std::vector<std::string>& events) {
    for (;;) {
        for (auto it = events_.begin(); it != events_.end(); ++it) {
            if (std::find(events.begin(), events.end(), it->first) != events.end()) {
                // Copied first, because erase() invalidates the iterator. The oldest parked event
                // that matches wins, whatever the order of the names in `events`.
                auto taken = *it;
                events_.erase(it);
                return taken;
            }
        }
        const std::string packet = read();
        if (packet.rfind("42", 0) == 0) {
            const auto args = nlohmann::json::parse(packet.substr(2));
            events_.emplace_back(args.at(0).get<std::string>(),
                                 args.size() > 1 ? args[1] : nlohmann::json());
        } else if (packet == "1" || packet.rfind("41", 0) == 0) {
            // "1" closes the Engine.IO connection and "41" disconnects the Socket.IO namespace;
            // after either, no event can be expected.
            throw std::runtime_error("the server closed the connection");
        }
    }
}

}  // namespace kwtest
