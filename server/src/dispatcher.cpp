#include "server/src/dispatcher.hpp"

#include "protocol/FieldLimits.hpp"
#include "server/src/log.hpp"
#include "server/src/random_id.hpp"

namespace kw::server {
namespace {

std::string answerEvent(const std::string& event) {
    return event.rfind("req", 0) == 0 ? "res" + event.substr(3) : "res" + event;
}

// A "requestid": a text of printable ASCII, not empty, within the table's limit.
bool validRequestId(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty() || text.size() > limits::kRequestId) return false;
    for (const char c : text)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

}  // namespace

Dispatcher::Dispatcher(ServerContext& server, WorkerPool& pool) : server_(server), pool_(pool) {}

void Dispatcher::add(const HandlerTable& table) {
    for (const Route& route : table) add(route);
}

void Dispatcher::add(Route route) {
    if (route.options.devOnly && !server_.config.dev) return;
    std::string event = route.event;
    routes_[std::move(event)] = std::move(route);
}

void Dispatcher::onEvent(const std::shared_ptr<Session>& session, const std::string& event,
                         const nlohmann::json& args, TokenBucket::Clock::time_point now) {
    auto it = routes_.find(event);
    server_.metrics.request(it == routes_.end() ? "unknown" : event);
    if (!session->allow(now)) {
        // Every refusal is counted; only the first of a flood is logged.
        return refuse(server_.metrics, *session, event,
                      {.reason = "rate_limited", .quiet = !session->firstRefusalOfRun()});
    }
    if (draining_)
        return refuse(server_.metrics, *session, event, {.reason = "draining", .noAnswer = true});
    if (it == routes_.end()) return refuse(server_.metrics, *session, event, {"unknown_event"});
    const nlohmann::json* object = nullptr;
    if (args.is_array() && !args.empty()) object = &args[0];
    if (!object || !object->is_object())
        return refuse(server_.metrics, *session, event,
                      {"invalid", "the argument is not a JSON object"});

    std::string error;
    auto call = it->second.prepare(*object, error);
    if (!call) return refuse(server_.metrics, *session, event, {"invalid", error});
    std::string claimedUser;
    if (auto u = object->find("userid"); u != object->end() && u->is_string())
        claimedUser = u->get<std::string>();
    // The game's own id of a wallet request: a repeat is answered, not applied again.
    std::string clientRequestId;
    if (auto r = object->find("requestid"); r != object->end() && !r->is_null()) {
        if (!validRequestId(*r))
            return refuse(server_.metrics, *session, event,
                          {"invalid", "field \"requestid\" is not a request id"});
        clientRequestId = r->get<std::string>();
    }

    const Route& route = it->second;
    enqueue(session, event,
            [this, session, event, &route, call = std::move(call), claimedUser, clientRequestId] {
                execute(session, event, route, call, claimedUser, clientRequestId);
            });
}

void Dispatcher::execute(const std::shared_ptr<Session>& session, const std::string& event,
                         const Route& route, const Route::Call& call,
                         const std::string& claimedUser, const std::string& clientRequestId) {
    if (session->closed()) return;
    // The binding is checked here, after earlier requests of this connection (a login) ran.
    const auto account = session->account();
    if (route.options.needsLogin && !account)
        return refuse(server_.metrics, *session, event, {"not_logged_in"}, {}, clientRequestId);
    if (route.options.needsLogin && !claimedUser.empty() && claimedUser != *account)
        return refuse(server_.metrics, *session, event,
                      {"other_account", "the request names another userid"}, {}, clientRequestId);

    RequestContext ctx{server_, *session, event, randomId128(), clientRequestId};
    const auto started = std::chrono::steady_clock::now();
    Reply reply;
    try {
        reply = call(ctx);
    } catch (const std::exception& e) {
        server_.metrics.handlerError(event);
        Log::error("handler failed", {{"session", session->id()},
                                      {"event", event},
                                      {"request", ctx.requestId},
                                      {"error", e.what()}});
        // The game is told, so that it does not wait; what failed is only in the log.
        answerRefusal(*session, event, "server_error", "the server could not do it now",
                      clientRequestId);
        return;
    } catch (...) {
        server_.metrics.handlerError(event);
        Log::error("handler failed", {{"session", session->id()},
                                      {"event", event},
                                      {"request", ctx.requestId},
                                      {"error", "unknown exception"}});
        answerRefusal(*session, event, "server_error", "the server could not do it now",
                      clientRequestId);
        return;
    }
    server_.metrics.handlerLatency(event, std::chrono::steady_clock::now() - started);
    if (reply) {
        // The answer names the request it answers.
        if (!clientRequestId.empty() && reply->is_object() && !reply->contains("requestid"))
            (*reply)["requestid"] = clientRequestId;
        session->emit(answerEvent(event), *reply);
    }
    if (server_.onSignedIn) {
        const auto bound = session->account();
        if (bound && bound != account) server_.onSignedIn(session);
    }
}

void Dispatcher::enqueue(const std::shared_ptr<Session>& session, const std::string& event,
                         std::function<void()> task) {
    bool start = false;
    {
        std::lock_guard lock(session->mutex_);
        if (session->queue_.size() >= server_.config.maxQueuedPerConnection) {
            // Checked under the session lock; logged outside it.
            start = false;
        } else {
            session->queue_.push_back(std::move(task));
            task = nullptr;
            if (!session->running_) {
                session->running_ = true;
                start = true;
            }
        }
    }
    if (task) return refuse(server_.metrics, *session, event, {"queue_full"});
    {
        std::lock_guard lock(mutex_);
        ++inFlight_;
    }
    if (start) pool_.post([this, session] { runQueue(session); });
}

void Dispatcher::runQueue(std::shared_ptr<Session> session) {
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(session->mutex_);
            if (session->queue_.empty()) {
                session->running_ = false;
                return;
            }
            task = std::move(session->queue_.front());
            session->queue_.pop_front();
        }
        try {
            task();
        } catch (const std::exception& e) {
            Log::error("request task failed", {{"session", session->id()}, {"error", e.what()}});
        } catch (...) {
            Log::error("request task failed", {{"session", session->id()}});
        }
        {
            std::lock_guard lock(mutex_);
            --inFlight_;
        }
        idle_.notify_all();
    }
}

bool Dispatcher::drain(std::chrono::milliseconds timeout) {
    draining_ = true;
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [&] { return inFlight_ == 0; });
}

std::size_t Dispatcher::inFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

}  // namespace kw::server
