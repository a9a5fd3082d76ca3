#include "server/src/log.hpp"

#include "server/src/clock_text.hpp"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace kw::server {
namespace {

std::mutex g_mutex;
std::function<void(const std::string&)> g_sink;
std::atomic<int> g_minLevel{static_cast<int>(LogLevel::info)};

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::debug:
            return "debug";
        case LogLevel::info:
            return "info";
        case LogLevel::warn:
            return "warn";
        case LogLevel::error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::write(LogLevel level, std::string_view msg, nlohmann::json fields) {
    if (static_cast<int>(level) < g_minLevel.load(std::memory_order_relaxed)) return;
    nlohmann::json line = nlohmann::json::object();
    line["ts"] = utcNowText();
    line["level"] = levelName(level);
    line["msg"] = std::string(msg);
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items()) {
            if (key != "ts" && key != "level" && key != "msg") line[key] = std::move(value);
        }
    }
    // Outside input may hold invalid UTF-8; replace it rather than throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        g_sink(text);
    } else {
        text.push_back('\n');
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
}

void Log::setMinLevel(LogLevel level) {
    g_minLevel = static_cast<int>(level);
}

void Log::setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

}  // namespace kw::server
