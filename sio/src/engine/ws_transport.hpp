#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/asio.hpp"
#include "engine/memory.hpp"
#include "engine/ws_socket.hpp"
#include "sio/engineio_codec.hpp"

namespace sio::engineio {

class EngineCore;

// Receives what a WebSocket transport reads, on the transport's executor.
class WsSink {
  public:
    virtual ~WsSink() = default;
    virtual void onWsPacket(class WsTransport* ws, Packet&& packet) = 0;
    virtual void onWsClosed(class WsTransport* ws, const std::string& reason) = 0;
};

// The WebSocket side of a session: one read loop, and a queue with one write in flight. The
// transport frames its messages itself and writes every queued frame in one gathered write
// (up to kMaxBatch). Frames sent while a message is being handled wait until the read loop
// goes back to the socket, so the answers to several messages read together leave together.
class WsTransport : public Closable,
                    public WsSocketObserver,
                    public std::enable_shared_from_this<WsTransport> {
  public:
    WsTransport(EngineCore& core, TcpSocket&& socket);
    ~WsTransport() override;

    // Completes the WebSocket handshake for req; then calls done on the transport's executor.
    void accept(Request&& req, std::function<void(error_code)> done);
    // Starts the read loop; packets go to sink (held weakly) until the transport closes.
    void startReading(std::weak_ptr<WsSink> sink);
    // Queues a frame (any thread).
    void send(std::string frame, bool binary);
    // Closes once the queued frames are written (any thread).
    void close();
    void forceClose() override;
    const Executor& executor() const { return executor_; }

    // WsSocketObserver
    void beforeSocketRead() override;
    void afterControlWrites() override;

    // Frames in one gathered write at most (two buffers each: Asio writes up to 64 at once).
    static constexpr std::size_t kMaxBatch = 32;

  private:
    struct Frame {
        std::string data;
        bool binary = false;
    };
    struct Header {
        unsigned char bytes[10];
        unsigned char size = 0;
    };
    void doRead();
    void onMessage();
    void queueFrame(std::string&& frame, bool binary);
    void doWrite();
    void finish(const std::string& reason);
    // What the queue, the frames being written and the read buffer cost in memory, reported to
    // the budget.
    std::size_t queueCost() const {
        return queue_.capacity() * sizeof(Frame) + queueHeap_ + batch_.capacity() * sizeof(Frame) +
               batchHeap_ + headers_.capacity() * sizeof(Header) +
               buffers_.capacity() * sizeof(asio::const_buffer);
    }
    void updateAccount() { account_.set(queueCost() + buffer_.capacity()); }
    const std::string& remoteAddress() const { return remoteAddress_; }

    EngineCore& core_;
    WsStream ws_;
    Executor executor_;
    beast::flat_buffer buffer_;
    // Frames waiting to be written from queue_[head_] on (a vector, not a deque: an idle
    // connection should hold no queue memory), and those being written with their headers.
    std::vector<Frame> queue_;
    std::size_t head_ = 0;
    std::size_t queueHeap_ = 0;  // heap bytes of the frames in queue_
    std::vector<Frame> batch_;
    std::vector<Header> headers_;
    std::vector<asio::const_buffer> buffers_;
    std::size_t batchHeap_ = 0;
    MemoryAccount account_;
    std::string remoteAddress_;
    std::weak_ptr<WsSink> sink_;
    bool writing_ = false;
    bool inMessage_ = false;  // a message is being handled: frames wait
    bool closing_ = false;
    bool finished_ = false;
};

}  // namespace sio::engineio
