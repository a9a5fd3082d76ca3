#pragma once
#include <functional>
#include <string>
#include <vector>

#include "desktop/src/drive/DriveScript.hpp"

namespace kw {
class World;
class View;
}  // namespace kw

namespace kw::desktop {

class SignInPrompt;

// Runs a drive script against the real client, one step at a time on the frame loop:
// waits end when their condition holds (or fail after `stepTimeout` seconds), actions go to
// the shown views by name as a player's input would (ignored unless the view is shown and
// interactable, so a click waits until it can land).
class Driver {
  public:
    struct Hooks {
        std::function<World&()> world;
        SignInPrompt* prompt = nullptr;
        std::function<void()> restart;                            // a new run of the game
        std::function<bool(const std::string& file)> screenshot;  // false when not saved
        // A key pressed and released on the window ("P", "Backspace"); false when the name
        // is no key.
        std::function<bool(const std::string& name)> key;
        std::function<void()> foreground;  // the window comes back to the front
    };
    enum class State { Running, Done, Failed };

    Driver(std::vector<DriveStep> steps, Hooks hooks, double stepTimeout = 45);

    // Called after each frame with the seconds since launch.
    State frame(double now);
    // Every developer log line (for wait-log).
    void logLine(const std::string& line) { log_.push_back(line); }
    const std::string& failure() const { return failure_; }

  private:
    // True when the current step is done; may set failure_.
    bool attempt(const DriveStep& step, double now);
    View* shown(const std::string& name) const;
    bool textShown(const std::string& needle) const;
    // click-logged MARKER VIEWS: clicks the first of VIEWS (comma-separated) whose text or
    // a descendant's equals the value the latest log line gives after MARKER;
    // click-logged-not the first whose texts all differ from it.
    bool clickLogged(const std::string& marker, const std::string& views, bool holding);
    // click-text TEXT VIEWS: clicks the first of VIEWS (comma-separated) that is shown, takes
    // clicks and whose text or a descendant's equals TEXT (`holding` false: whose texts all
    // differ from it).
    bool clickHolding(const std::string& value, const std::string& views, bool holding = true);

    std::vector<DriveStep> steps_;
    Hooks hooks_;
    double stepTimeout_;
    std::size_t next_ = 0;
    double stepStarted_ = -1;
    std::vector<std::string> log_;
    std::size_t logCursor_ = 0;
    std::string failure_;
};

}  // namespace kw::desktop
