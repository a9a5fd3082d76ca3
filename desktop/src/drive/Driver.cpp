#include "desktop/src/drive/Driver.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "desktop/src/signin/SignInPrompt.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"

namespace kw::desktop {

namespace {
// A screenshot waits this long after the step before it, so entrances have finished
// drawing (the picture is for people; no step's outcome depends on it).
constexpr double kScreenshotSettle = 0.8;

template <typename Fn>
View* walk(View& root, Fn&& pick) {
    std::vector<View*> stack{&root};
    while (!stack.empty()) {
        View* v = stack.back();
        stack.pop_back();
        if (pick(*v)) return v;
        const auto& children = v->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}
}  // namespace

Driver::Driver(std::vector<DriveStep> steps, Hooks hooks, double stepTimeout)
    : steps_(std::move(steps)), hooks_(std::move(hooks)), stepTimeout_(stepTimeout) {}

View* Driver::shown(const std::string& name) const {
    // Names may repeat on a screen (the header's and the profile panel's picture): the
    // first one that is shown counts.
    const Screen* screen = hooks_.world().screen();
    if (!screen) return nullptr;
    return walk(screen->root(), [&](View& v) { return v.name() == name && v.activeInHierarchy(); });
}

bool Driver::textShown(const std::string& needle) const {
    const Screen* screen = hooks_.world().screen();
    if (!screen) return false;
    return walk(screen->root(), [&](View& v) {
               return v.activeInHierarchy() && v.text().find(needle) != std::string::npos;
           }) != nullptr;
}

bool Driver::attempt(const DriveStep& step, double now) {
    const std::string& c = step.command;
    const auto arg = [&](std::size_t i) -> const std::string& { return step.args.at(i); };
    if (c == "wait-screen") return hooks_.world().screenName() == arg(0);
    if (c == "expect-text") return textShown(arg(0));
    if (c == "wait-shown") return shown(arg(0)) != nullptr;
    if (c == "expect-view") {
        const View* v = shown(arg(0));
        return v && v->text() == arg(1);
    }
    if (c == "wait-hidden") return shown(arg(0)) == nullptr;
    if (c == "wait-log") {
        for (std::size_t i = logCursor_; i < log_.size(); ++i)
            if (log_[i].find(arg(0)) != std::string::npos) {
                logCursor_ = i + 1;
                return true;
            }
        return false;
    }
    if (c == "click") {
        View* v = shown(arg(0));
        return v && v->interactable() && v->click();
    }
    if (c == "click-logged") return clickLogged(arg(0), arg(1), true);
    if (c == "click-logged-not") return clickLogged(arg(0), arg(1), false);
    if (c == "click-nth") {
        // The Nth shown view of that name (1 the first), in the screen's order: one entry
        // of several made from one template.
        const Screen* screen = hooks_.world().screen();
        int left = std::atoi(arg(1).c_str());
        if (!screen || left < 1) {
            failure_ = "click-nth needs a position from 1";
            return false;
        }
        View* v = walk(screen->root(), [&](View& t) {
            return t.name() == arg(0) && t.activeInHierarchy() && --left == 0;
        });
        return v && v->interactable() && v->click();
    }
    if (c == "click-text") return clickHolding(arg(0), arg(1));
    if (c == "type") {
        View* v = shown(arg(0));
        if (!v || !v->interactable()) return false;
        v->typeText(arg(1));
        v->endEdit();
        return true;
    }
    if (c == "wait-signin") return hooks_.prompt && hooks_.prompt->open();
    if (c == "signin" || c == "signin-cancel") {
        if (!hooks_.prompt || !hooks_.prompt->open()) return false;
        if (c == "signin-cancel") {
            hooks_.prompt->cancel();
            return true;
        }
        if (!hooks_.prompt->confirm(QString::fromStdString(arg(0)))) {
            failure_ = "the sign-in panel refused the name";
            return false;
        }
        return true;
    }
    if (c == "screenshot") {
        if (now - stepStarted_ < kScreenshotSettle) return false;
        if (!hooks_.screenshot(arg(0))) failure_ = "could not save " + arg(0);
        return true;
    }
    if (c == "key") {
        if (!hooks_.key || !hooks_.key(arg(0))) failure_ = "no key " + arg(0);
        return true;
    }
    if (c == "restart") {
        hooks_.restart();
        return true;
    }
    if (c == "foreground") {
        if (hooks_.foreground) hooks_.foreground();
        return true;
    }
    failure_ = "unknown step " + c;
    return false;
}

bool Driver::clickLogged(const std::string& marker, const std::string& views, bool holding) {
    // The value: the text after `marker` in the latest log line holding it, up to the next
    // '<' (the end of a colour tag) or the end of the line, without surrounding blanks.
    std::string value;
    bool found = false;
    for (auto it = log_.rbegin(); it != log_.rend() && !found; ++it) {
        const auto at = it->find(marker);
        if (at == std::string::npos) continue;
        value = it->substr(at + marker.size());
        value = value.substr(0, value.find('<'));
        const auto first = value.find_first_not_of(" \t");
        const auto last = value.find_last_not_of(" \t\r");
        value = first == std::string::npos ? "" : value.substr(first, last - first + 1);
        found = true;
    }
    if (!found) return false;
    return clickHolding(value, views, holding);
}

bool Driver::clickHolding(const std::string& value, const std::string& views, bool holding) {
    // The first of the comma-separated views that is shown, takes clicks and holds the
    // value as its own text or a descendant's (or, `holding` false, holds it nowhere).
    std::size_t from = 0;
    while (from <= views.size()) {
        const std::size_t comma = std::min(views.find(',', from), views.size());
        View* v = shown(views.substr(from, comma - from));
        from = comma + 1;
        if (!v || !v->interactable()) continue;
        const bool holds = walk(*v, [&](View& t) {
                               return t.activeInHierarchy() && t.text() == value;
                           }) != nullptr;
        if (holds == holding) return v->click();
    }
    return false;
}

Driver::State Driver::frame(double now) {
    while (next_ < steps_.size()) {
        const DriveStep& step = steps_[next_];
        if (stepStarted_ < 0) {
            stepStarted_ = now;
            std::fprintf(stderr, "kwelmora: drive: line %d: %s\n", step.line, step.command.c_str());
        }
        const bool done = attempt(step, now);
        if (!failure_.empty()) {
            failure_ = "line " + std::to_string(step.line) + " (" + step.command + "): " + failure_;
            return State::Failed;
        }
        if (!done) {
            if (now - stepStarted_ > stepTimeout_) {
                std::string what = step.command;
                for (const auto& a : step.args) what += " \"" + a + "\"";
                failure_ = "line " + std::to_string(step.line) + ": " + what +
                           " did not happen (screen " + hooks_.world().screenName() + ")";
                return State::Failed;
            }
            return State::Running;
        }
        ++next_;
        stepStarted_ = -1;
        // One action a frame, so the game answers each input before the next; a restart
        // or a screen change takes effect on the next frame.
        if (step.command != "wait-screen" && step.command != "expect-text" &&
            step.command != "wait-log" && step.command != "wait-shown" &&
            step.command != "expect-view" && step.command != "wait-signin" &&
            step.command != "wait-hidden")
            return State::Running;
    }
    return State::Done;
}

}  // namespace kw::desktop
