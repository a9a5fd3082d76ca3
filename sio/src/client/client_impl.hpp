#pragma once

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "backoff.hpp"
#include "engine_connection.hpp"
#include "sio/client.hpp"
#include "sio/socketio_codec.hpp"

namespace sio {

namespace client_detail {

// The caller's callbacks, shared with closures handed to `post` so that they can outlive the
// client and still see that it was closed.
struct HandlerTable {
    std::mutex mu;
    std::map<std::string, std::function<void(const Json&, Client::Ack)>> events;
    std::function<void()> connect;
    std::function<void(const std::string&)> disconnect;
    std::function<void(const std::string&)> error;
    std::atomic<bool> alive{true};
};

}  // namespace client_detail

// Everything below the public API. State marked "network thread" is only touched there.
class Client::Impl : public std::enable_shared_from_this<Client::Impl> {
  public:
    explicit Impl(ClientOptions options);
    ~Impl();

    void start();
    void connect();
    void close();
    void emit(std::string event, Json args, AckCallback ack);
    bool connected() const { return connected_; }

    std::shared_ptr<client_detail::HandlerTable> handlers() const { return table_; }

  private:
    enum class State { Idle, Opening, Joining, Connected, Waiting, Closed };

    struct Outgoing {
        std::string event;
        Json args;
        AckCallback ack;
    };

    // Network thread.
    void openEngine();
    void onEngineOpen();
    void onEngineMessage(engineio::Packet&& packet);
    void onEngineClosed(const std::string& reason, const std::string& detail);
    void onSocketPacket(socketio::Packet&& packet);
    void onConnected();
    void attemptFailed(const std::string& message);
    void scheduleReconnect();
    void dropEngine();
    void sendEvent(Outgoing&& out);
    void sendPacket(socketio::Packet&& packet);
    void sendAck(std::uint64_t session, std::uint64_t id, Json args);
    void shutdown();
    // Posts `fn` to the network thread unless the client has been closed.
    void toNetwork(std::function<void()> fn);

    // Runs `call` with the handler table through the caller's `post` (or here).
    void deliver(std::function<void(client_detail::HandlerTable&)> call);
    void deliverError(const std::string& message);

    ClientOptions options_;
    client_detail::EngineOptions engineOptions_;
    std::string nsp_;
    std::shared_ptr<client_detail::HandlerTable> table_ =
        std::make_shared<client_detail::HandlerTable>();
    std::atomic<bool> connected_{false};

    // Released by close() once the thread has ended, so that nothing of it outlives close().
    std::unique_ptr<boost::asio::io_context> ioc_ = std::make_unique<boost::asio::io_context>(1);
    std::mutex postMu_;  // guards posting against that release
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
    std::thread thread_;
    std::mutex runMu_;
    std::condition_variable runCv_;
    bool running_ = false;
    std::atomic<bool> closing_{false};

    // Network thread.
    State state_ = State::Idle;
    std::shared_ptr<client_detail::EngineConnection> engine_;
    socketio::Decoder decoder_;
    std::deque<Outgoing> pending_;
    std::map<std::uint64_t, AckCallback> acks_;
    std::uint64_t nextAckId_ = 0;
    std::uint64_t session_ = 0;  // counts namespace connections, so stale acks are dropped
    client_detail::Backoff backoff_;
    std::optional<boost::asio::steady_timer> reconnectTimer_;
    std::optional<boost::asio::steady_timer> connectTimer_;
};

}  // namespace sio
