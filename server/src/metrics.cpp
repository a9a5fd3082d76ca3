/*
 * Counts what the server does and writes the counts as text in the Prometheus exposition format.
 * The counting methods each take the one mutex, change their counters and return, so they may be
 * called from several threads. render takes the same mutex and builds the whole page, ending with
 * renderTransport, which adds store errors and the figures of a transport source if one has been
 * set. Counts are only ever added to, apart from the number of open connections, which also falls.
 */
#include "server/src/metrics.hpp"

#include <sstream>

namespace kw::server {

void Metrics::connectionOpened() {
    std::lock_guard lock(mutex_);
    ++connections_;
    ++connectionsTotal_;
}

// Must be called once for each connectionOpened, or the gauge drifts; the running total stays as
// it is, since a counter may not fall.
void Metrics::connectionClosed() {
    std::lock_guard lock(mutex_);
    --connections_;
}

// The first request of an event creates its entry at zero and raises it to 1, so an event has no
// line in the output until it has been counted once.
void Metrics::request(const std::string& event) {
    std::lock_guard lock(mutex_);
    ++requests_[event];
}

void Metrics::refusal(const std::string& reason) {
    std::lock_guard lock(mutex_);
    ++refusals_[reason];
}

void Metrics::signInRefusal(const std::string& reason) {
    std::lock_guard lock(mutex_);
    ++signInRefusals_[reason];
}

void Metrics::handlerError(const std::string& event) {
    std::lock_guard lock(mutex_);
    ++handlerErrors_[event];
}

void Metrics::handlerLatency(const std::string& event, std::chrono::nanoseconds elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    std::lock_guard lock(mutex_);
    auto& h = latency_[event];
    // Buckets are cumulative, as the histogram format requires: every bound at or above the time
    // is raised, not just the nearest. With bounds 0.1, 0.5 and 1, a call of 0.3 s would raise the
    // last two.
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++h.counts[i];
    ++h.count;
    h.sum += seconds;
}

// Route and status together form the key, so one route answered with 200 and with 404 gives two
// separate series.
void Metrics::httpRequest(const std::string& route, int status) {
    std::lock_guard lock(mutex_);
    ++http_[{route, status}];
}

// The lock is held until the text is complete, so all counters come from one moment; counting
// calls wait meanwhile.
std::string Metrics::render() const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    out << "# HELP kwelmora_connections Socket.IO connections open now.\n"
        << "# TYPE kwelmora_connections gauge\n"
        << "kwelmora_connections " << connections_ << "\n"
        << "# HELP kwelmora_connections_total Socket.IO connections accepted.\n"
        << "# TYPE kwelmora_connections_total counter\n"
        << "kwelmora_connections_total " << connectionsTotal_ << "\n";
    out << "# HELP kwelmora_requests_total Requests received, by event.\n"
        << "# TYPE kwelmora_requests_total counter\n";
    for (const auto& [event, n] : requests_)
        out << "kwelmora_requests_total{event=\"" << event << "\"} " << n << "\n";
    out << "# HELP kwelmora_refusals_total Requests refused, by reason.\n"
        << "# TYPE kwelmora_refusals_total counter\n";
    for (const auto& [reason, n] : refusals_)
        out << "kwelmora_refusals_total{reason=\"" << reason << "\"} " << n << "\n";
    out << "# HELP kwelmora_sign_in_refusals_total Sign-ins refused, by reason.\n"
        << "# TYPE kwelmora_sign_in_refusals_total counter\n";
    for (const auto& [reason, n] : signInRefusals_)
        out << "kwelmora_sign_in_refusals_total{reason=\"" << reason << "\"} " << n << "\n";
    out << "# HELP kwelmora_handler_errors_total Handlers that failed with an error, by event.\n"
        << "# TYPE kwelmora_handler_errors_total counter\n";
    for (const auto& [event, n] : handlerErrors_)
        out << "kwelmora_handler_errors_total{event=\"" << event << "\"} " << n << "\n";
    out << "# HELP kwelmora_handler_seconds Time spent in request handlers, by event.\n"
        << "# TYPE kwelmora_handler_seconds histogram\n";
    for (const auto& [event, h] : latency_) {
        for (std::size_t i = 0; i < kBuckets.size(); ++i)
            out << "kwelmora_handler_seconds_bucket{event=\"" << event << "\",le=\"" << kBuckets[i]
                << "\"} " << h.counts[i] << "\n";
        // The +Inf bucket is not stored: it equals the count of all calls, including those slower
        // than the last bound, which no stored bucket holds.
        out << "kwelmora_handler_seconds_bucket{event=\"" << event << "\",le=\"+Inf\"} " << h.count
            << "\n"
            << "kwelmora_handler_seconds_sum{event=\"" << event << "\"} " << h.sum << "\n"
            << "kwelmora_handler_seconds_count{event=\"" << event << "\"} " << h.count << "\n";
    }
    out << "# HELP kwelmora_http_requests_total HTTP requests, by route and status.\n"
        << "# TYPE kwelmora_http_requests_total counter\n";
    for (const auto& [key, n] : http_)
        out << "kwelmora_http_requests_total{route=\"" << key.first << "\",status=\"" << key.second
            << "\"} " << n << "\n";
    renderTransport(out);
    return out.str();
}

// Replaces any earlier source; an empty function turns the transport figures off. The lock keeps
// the swap from happening during a render.
void Metrics::setTransportSource(std::function<TransportFigures()> source) {
    std::lock_guard lock(mutex_);
    transport_ = std::move(source);
}

void Metrics::storeError(const std::string& kind) {
    std::lock_guard lock(mutex_);
    ++storeErrors_[kind];
}

// Called with mutex_ held.
void Metrics::renderTransport(std::ostream& out) const {
    out << "# HELP kwelmora_store_errors_total Store transactions that failed, by kind.\n"
        << "# TYPE kwelmora_store_errors_total counter\n";
    for (const auto& [kind, n] : storeErrors_)
        out << "kwelmora_store_errors_total{kind=\"" << kind << "\"} " << n << "\n";
    // Without a source the transport families are left out entirely, headers included; store
    // errors are already written by then and appear either way.
    if (!transport_) return;
    // Called once, so the figures below come from a single result. It runs with mutex_ held: the
    // source must not call back into this object, and a slow one delays all counting.
    const TransportFigures t = transport_();
    out << "# HELP kwelmora_transport_refusals_total Requests and connections the transport "
           "refused or closed, by reason.\n"
        << "# TYPE kwelmora_transport_refusals_total counter\n";
    for (const auto& [reason, n] : t.refusals)
        out << "kwelmora_transport_refusals_total{reason=\"" << reason << "\"} " << n << "\n";
    out << "# HELP kwelmora_transport_sessions Engine.IO sessions open now.\n"
        << "# TYPE kwelmora_transport_sessions gauge\n"
        << "kwelmora_transport_sessions " << t.sessions << "\n"
        << "# HELP kwelmora_transport_sessions_limit The most sessions open at once "
           "(max_sessions; 0: none).\n"
        << "# TYPE kwelmora_transport_sessions_limit gauge\n"
        << "kwelmora_transport_sessions_limit " << t.maxSessions << "\n"
        << "# HELP kwelmora_transport_buffered_bytes Client data the transport holds now.\n"
        << "# TYPE kwelmora_transport_buffered_bytes gauge\n"
        << "kwelmora_transport_buffered_bytes " << t.bufferedBytes << "\n"
        << "# HELP kwelmora_transport_buffered_bytes_limit The budget of buffered client data "
           "(max_buffered_bytes).\n"
        << "# TYPE kwelmora_transport_buffered_bytes_limit gauge\n"
        << "kwelmora_transport_buffered_bytes_limit " << t.maxBufferedBytes << "\n";
}

}  // namespace kw::server
