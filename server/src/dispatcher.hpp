#pragma once
// Routes "req" events to typed handlers. For each event it checks the rate limit, that the
// event is known, and that its argument reads into the handler's request type; it then runs
// the handler on the worker pool (one request of a connection at a time), checks that a
// request naming a `userid` names the connection's own account, and emits the handler's
// answer as "res" + the name. A refusal is logged and counted and changes nothing; an
// exception in a handler is logged and the connection goes on.
#include "server/src/handler.hpp"
#include "server/src/request_schema.hpp"
#include "server/src/session.hpp"
#include "server/src/worker_pool.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kw::server {

class Dispatcher {
  public:
    Dispatcher(ServerContext& server, WorkerPool& pool);

    // Registers a message group's table, or one row of it. Rows of development handlers are
    // left out unless the server runs with --dev.
    void add(const HandlerTable& table);
    void add(Route route);

    // Registers `handler` for `event`. `Req` provides `static const RequestSchema<Req>& schema()`.
    template <class Req>
    void add(const std::string& event, HandlerOptions options,
             std::function<Reply(RequestContext&, const Req&)> handler) {
        add(routeOf<Req>(event, std::move(handler), options));
    }

    bool has(const std::string& event) const { return routes_.count(event) != 0; }

    // Called on the connection's strand for every event it receives.
    void onEvent(const std::shared_ptr<Session>& session, const std::string& event,
                 const nlohmann::json& args,
                 TokenBucket::Clock::time_point now = TokenBucket::Clock::now());

    // Refuses new requests, then waits until queued and running ones have finished (or the
    // timeout passed). Returns true when nothing was left running.
    bool drain(std::chrono::milliseconds timeout);

    std::size_t inFlight() const;

  private:
    void enqueue(const std::shared_ptr<Session>& session, const std::string& event,
                 std::function<void()> task);
    void runQueue(std::shared_ptr<Session> session);
    void execute(const std::shared_ptr<Session>& session, const std::string& event,
                 const Route& route, const Route::Call& call, const std::string& claimedUser,
                 const std::string& clientRequestId);

    ServerContext& server_;
    WorkerPool& pool_;
    std::map<std::string, Route> routes_;
    std::atomic<bool> draining_{false};
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::size_t inFlight_ = 0;
};

}  // namespace kw::server
