#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "sio/json.hpp"

namespace sio {

struct ClientOptions {
    // http://, https://, ws:// or wss://, with an optional path and query. The query is sent
    // with every Engine.IO request; a path other than "/" names the namespace when `nsp` is
    // left at "/".
    std::string url;
    std::string path = "/socket.io/";
    std::string nsp = "/";
    Json auth;  // sent with the namespace CONNECT when it is an object
    bool websocketOnly = false;
    bool reconnection = true;
    int reconnectionAttempts = -1;  // unlimited
    std::chrono::milliseconds reconnectionDelay{1000}, reconnectionDelayMax{5000};
    double randomizationFactor = 0.5;
    std::string caFile;  // PEM bundle to verify the server with; empty: the system store
    // Where callbacks run; empty: on the network thread.
    std::function<void(std::function<void()>)> post;
    // Bounds the Engine.IO handshake plus the namespace CONNECT of one attempt.
    std::chrono::milliseconds connectTimeout{20000};
    // Largest HTTP body or WebSocket message accepted from the server.
    std::size_t maxIncomingPayload = 16 * 1024 * 1024;
};

// A Socket.IO v5 client over Engine.IO v4 (long-polling upgraded to WebSocket, or WebSocket
// only), with its own network thread. Every method may be called from any thread. Callbacks
// run through `post`; none runs after close() has returned (or, when close() is called from a
// callback on the network thread, after it).
class Client {
  public:
    // Calls ack with the server's answer: the array of its arguments.
    using AckCallback = std::function<void(const Json& args)>;
    // Answers an event the server sent with an ack request; does nothing otherwise.
    using Ack = std::function<void(Json args)>;

    explicit Client(ClientOptions options);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Starts connecting (and reconnecting as the options say). Calling it again while
    // connecting or connected does nothing; after a refused CONNECT it tries anew.
    void connect();
    // Disconnects cleanly and stops the network thread. Final.
    void close();

    // Sends an event; `args` is the array of arguments (any other value is one argument).
    // Emits made while disconnected are kept and sent in order once connected. An emit larger
    // than the server accepts is dropped and reported through onError.
    void emit(const std::string& event, Json args = Json::array(), AckCallback ack = {});

    // One handler per event name; a later call replaces the earlier one.
    void on(const std::string& event, std::function<void(const Json& args)> handler);
    void onWithAck(const std::string& event,
                   std::function<void(const Json& args, Ack ack)> handler);
    void onConnect(std::function<void()> handler);
    void onDisconnect(std::function<void(const std::string& reason)> handler);
    void onError(std::function<void(const std::string& message)> handler);

    // True while the namespace is connected.
    bool connected() const;

  private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace sio
