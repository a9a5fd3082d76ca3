#pragma once
// Structured logging: one JSON object per line on stderr.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace kw::server {

enum class LogLevel { debug, info, warn, error };

class Log {
  public:
    // Writes {"ts":..., "level":..., "msg": msg, ...fields} as one line.
    static void write(LogLevel level, std::string_view msg,
                      nlohmann::json fields = nlohmann::json::object());
    static void debug(std::string_view msg, nlohmann::json fields = nlohmann::json::object()) {
        write(LogLevel::debug, msg, std::move(fields));
    }
    static void info(std::string_view msg, nlohmann::json fields = nlohmann::json::object()) {
        write(LogLevel::info, msg, std::move(fields));
    }
    static void warn(std::string_view msg, nlohmann::json fields = nlohmann::json::object()) {
        write(LogLevel::warn, msg, std::move(fields));
    }
    static void error(std::string_view msg, nlohmann::json fields = nlohmann::json::object()) {
        write(LogLevel::error, msg, std::move(fields));
    }
    static void setMinLevel(LogLevel level);
    // Replaces the line sink (stderr by default); tests capture lines with it.
    static void setSink(std::function<void(const std::string& line)> sink);
};

}  // namespace kw::server
