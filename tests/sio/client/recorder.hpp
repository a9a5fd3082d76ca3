/*
 * Keeps a client's reports in plain counters and lists, which a test polls as the condition of
 * runUntil() and then compares. The callbacks set by attach() hold a pointer to the recorder, so
 * it must stay at its address for as long as they can run.
 */
#pragma once

// Records what a client reports. Used with FrameLoop, so every callback runs on the test's
// thread and needs no locking.

#include <string>
#include <utility>
#include <vector>

#include "sio/client.hpp"

namespace sio_test {

struct Recorder {
    int connects = 0;
    std::vector<std::string> disconnects;
    std::vector<std::string> errors;
    // Events of different names share one list, so the order in which they arrived is kept.
    std::vector<std::pair<std::string, sio::Json>> events;

    // Called before connect() in the tests, so that no early event is missed. Each event callback
    // copies its name, since the caller's list may be gone when the event arrives.
    void attach(sio::Client& client, const std::vector<std::string>& names) {
        client.onConnect([this] { ++connects; });
        client.onDisconnect([this](const std::string& reason) { disconnects.push_back(reason); });
        client.onError([this](const std::string& message) { errors.push_back(message); });
        for (const auto& name : names)
            client.on(name,
                      [this, name](const sio::Json& args) { events.emplace_back(name, args); });
    }

    std::vector<sio::Json> argsOf(const std::string& name) const {
        std::vector<sio::Json> out;
        for (const auto& [n, args] : events)
            if (n == name) out.push_back(args);
        return out;
    }
    std::size_t count(const std::string& name) const { return argsOf(name).size(); }
    bool errorContains(const std::string& text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace sio_test
