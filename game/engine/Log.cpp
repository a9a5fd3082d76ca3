/*
 * Keeps a bounded list of recent log lines and hands each new line to an optional sink. Both
 * receive the same scrubbed text, without the secrets registered by then.
 */
#include "game/engine/Log.hpp"

#include <algorithm>

namespace kw {

Log::Log(platform::LogSink* sink, std::size_t keep) : sink_(sink), keep_(keep) {}

void Log::addSecret(const std::string& secret) {
    // The length check also keeps out an empty text, which find would match at every position, so
    // the loop in scrub would not end.
    if (secret.size() < 6) return;
    if (std::find(secrets_.begin(), secrets_.end(), secret) == secrets_.end())
        secrets_.push_back(secret);
}

std::string Log::scrub(const std::string& line) const {
    std::string out = line;
    for (const auto& s : secrets_) {
        for (auto pos = out.find(s); pos != std::string::npos; pos = out.find(s, pos))
            out.erase(pos, s.size());
    }
    // A token inside a picture address: keep the parameter name, drop its value.
    static const std::string key = "access_token=";
    for (auto pos = out.find(key); pos != std::string::npos; pos = out.find(key, pos)) {
        pos += key.size();
        // In "access_token=abc&size=2" the value ends at "&", which leaves "access_token=&size=2";
        // without an end character, the rest of the line goes.
        auto end = out.find_first_of("&\"' \\<", pos);
        out.erase(pos, (end == std::string::npos ? out.size() : end) - pos);
    }
    return out;
}

void Log::write(const std::string& line) {
    std::string clean = scrub(line);
    if (sink_) sink_->write(clean);
    lines_.push_back(std::move(clean));
    while (lines_.size() > keep_) lines_.pop_front();
}

bool Log::contains(const std::string& fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace kw
