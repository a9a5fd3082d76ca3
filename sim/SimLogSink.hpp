#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "game/platform/Device.hpp"

namespace kw::sim {

// Keeps every log line the game wrote, in order.
class SimLogSink : public platform::LogSink {
  public:
    void write(const std::string& line) override { lines_.push_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        });
    }
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};

}  // namespace kw::sim
