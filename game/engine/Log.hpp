#pragma once
#include <deque>
#include <string>
#include <vector>

#include "game/platform/Device.hpp"

namespace kw {

// The developer log. Lines are written as given, except that secrets never reach it:
// every registered secret and the value of any "access_token=" parameter are removed.
class Log {
  public:
    explicit Log(platform::LogSink* sink = nullptr, std::size_t keep = 2000);

    void write(const std::string& line);
    // Marks a text as secret from now on (access tokens, push tokens). Short texts are
    // not registered, to keep lines readable.
    void addSecret(const std::string& secret);
    // Removes secrets from a text without writing it.
    std::string scrub(const std::string& line) const;

    // The most recent lines, oldest first (for the log viewer and for tests).
    const std::deque<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;

  private:
    platform::LogSink* sink_;
    std::size_t keep_;
    std::deque<std::string> lines_;
    std::vector<std::string> secrets_;
};

}  // namespace kw
