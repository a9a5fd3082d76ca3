/*
 * Runs callbacks and coroutines at set points of a frame. tasks_ holds the callbacks and the waits
 * of suspended coroutines, while roots_ owns the started coroutines; both draw ids from one
 * counter. A coroutine that waits adds a task with its handle, and runWhen erases that task and
 * resumes the coroutine, which may then add its next wait. beginFrame has to come first in a
 * frame, because the run methods compare tasks with the clocks and frame number it sets.
 */
#include "game/engine/Scheduler.hpp"

#include <algorithm>

namespace kw {

struct Scheduler::Root {
    Co co;
    const void* owner;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Waits hold plain handles into coroutine frames, so they go before the roots that own those
    // frames.
    tasks_.clear();
    roots_.clear();
}

TaskId Scheduler::add(Task task) {
    task.id = nextId_++;
    const TaskId id = task.id;
    tasks_.emplace(id, std::move(task));
    return id;
}

TaskId Scheduler::after(const void* owner, double seconds, std::function<void()> fn,
                        bool realtime) {
    Task t{};
    t.owner = owner;
    t.when = When::Timer;
    t.realtime = realtime;
    t.due = (realtime ? realtime_ : time_) + std::max(0.0, seconds);
    t.step = [fn = std::move(fn)] {
        fn();
        return false;
    };
    return add(std::move(t));
}

TaskId Scheduler::repeat(const void* owner, double first, double interval,
                         std::function<void()> fn) {
    Task t{};
    t.owner = owner;
    t.when = When::Timer;
    t.due = time_ + std::max(0.0, first);
    t.interval = std::max(interval, 1e-6);
    t.step = [fn = std::move(fn)] {
        fn();
        return true;
    };
    return add(std::move(t));
}

TaskId Scheduler::everyFrame(const void* owner, std::function<bool()> fn) {
    Task t{};
    t.owner = owner;
    t.when = When::Frame;
    t.notBeforeFrame = frame_ + 1;
    t.step = std::move(fn);
    return add(std::move(t));
}

TaskId Scheduler::everyFixedStep(const void* owner, std::function<bool()> fn) {
    Task t{};
    t.owner = owner;
    t.when = When::Fixed;
    t.step = std::move(fn);
    return add(std::move(t));
}

TaskId Scheduler::endOfFrame(const void* owner, std::function<void()> fn) {
    Task t{};
    t.owner = owner;
    t.when = When::EndOfFrame;
    // Called in frame 7 before the end-of-frame pass, it runs in frame 7; called during that pass,
    // in frame 8.
    t.notBeforeFrame = inEndOfFrame_ ? frame_ + 1 : frame_;
    t.step = [fn = std::move(fn)] {
        fn();
        return false;
    };
    return add(std::move(t));
}

// Returns 0 when the coroutine is finished, before or after its first run, as nothing is left to
// cancel. It is registered before the resume because collectFinishedRoots looks for finished
// coroutines in roots_. An error stored by that first run leaves through this call.
TaskId Scheduler::start(const void* owner, Co co) {
    if (co.done()) return 0;
    const TaskId id = nextId_++;
    auto h = co.handle();
    h.promise().scheduler = this;
    h.promise().owner = owner;
    roots_.emplace(id, std::make_unique<Root>(Root{std::move(co), owner}));
    resume(h);
    return roots_.count(id) ? id : 0;
}

void Scheduler::resume(std::coroutine_handle<> h) {
    h.resume();
    collectFinishedRoots();
}

// Erases the finished coroutines before rethrowing, so an error leaves no finished root behind.
// The error is copied first because it lives in the frame being destroyed.
void Scheduler::collectFinishedRoots() {
    std::exception_ptr error;
    for (auto it = roots_.begin(); it != roots_.end();) {
        if (it->second->co.done()) {
            if (!error) error = it->second->co.handle().promise().error;
            it = roots_.erase(it);
        } else {
            ++it;
        }
    }
    if (error) std::rethrow_exception(error);
}

void Scheduler::cancel(TaskId id) {
    if (auto it = roots_.find(id); it != roots_.end()) {
        // Taken out of the map before it is destroyed, so destructors in the frame that call the
        // scheduler meet a consistent map.
        auto root = std::move(it->second);
        roots_.erase(it);
        root.reset();  // destroys the frames; their waits see alive == false
    }
    tasks_.erase(id);
    std::erase_if(tasks_, [](const auto& kv) { return kv.second.alive && !*kv.second.alive; });
}

void Scheduler::cancelAll(const void* owner) {
    std::vector<std::unique_ptr<Root>> doomed;
    for (auto it = roots_.begin(); it != roots_.end();) {
        if (it->second->owner == owner) {
            doomed.push_back(std::move(it->second));
            it = roots_.erase(it);
        } else {
            ++it;
        }
    }
    doomed.clear();
    std::erase_if(tasks_, [owner](const auto& kv) {
        return kv.second.owner == owner || (kv.second.alive && !*kv.second.alive);
    });
}

bool Scheduler::pending(TaskId id) const {
    return tasks_.count(id) > 0 || roots_.count(id) > 0;
}

std::size_t Scheduler::count(const void* owner) const {
    std::size_t n = 0;
    // Waits are skipped because their coroutine is counted in roots_: one timer and one waiting
    // coroutine make three entries but a count of 2.
    for (const auto& [_, t] : tasks_)
        if (t.owner == owner && !t.resume) ++n;
    for (const auto& [_, r] : roots_)
        if (r->owner == owner) ++n;
    return n;
}

void Scheduler::beginFrame(double scaledDt, double realDt) {
    ++frame_;
    delta_ = scaledDt;
    time_ += scaledDt;
    realtime_ += realDt;
}

// Collects the due ids first and then runs them, so a task added by a step waits for the next
// call. Order is by due time, then by id, which is the order of creation.
void Scheduler::runWhen(When when) {
    std::vector<std::pair<double, TaskId>> due;
    for (const auto& [id, t] : tasks_) {
        if (t.when != when) continue;
        if (when == When::Frame || when == When::EndOfFrame) {
            if (t.notBeforeFrame > frame_) continue;
        }
        if (when == When::Timer && t.due > (t.realtime ? realtime_ : time_)) continue;
        due.emplace_back(when == When::Timer ? t.due : 0.0, id);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [_, id] : due) {
        auto it = tasks_.find(id);
        if (it == tasks_.end()) continue;  // cancelled by an earlier task
        if (it->second.resume) {
            auto h = it->second.resume;
            const bool alive = it->second.alive && *it->second.alive;
            // Erased before resuming, since the coroutine may add its next wait as a new task.
            tasks_.erase(it);
            if (alive) resume(h);
            continue;
        }
        auto step = it->second.step;  // the task may cancel itself while running
        const bool again = step();
        it = tasks_.find(id);
        if (it == tasks_.end()) continue;
        if (!again) {
            tasks_.erase(it);
        } else if (it->second.interval > 0) {
            // Counts from the old due time, not from now, so the rhythm does not drift. One call
            // runs a task once: due at 1.0 with interval 0.1 and time 1.25, it becomes due at 1.1
            // and catches up in later calls.
            it->second.due += it->second.interval;
        }
    }
}

void Scheduler::runFixedStep() {
    runWhen(When::Fixed);
}
void Scheduler::runFrameTasks() {
    runWhen(When::Frame);
}
void Scheduler::runTimers() {
    runWhen(When::Timer);
}
void Scheduler::runEndOfFrame() {
    inEndOfFrame_ = true;
    try {
        runWhen(When::EndOfFrame);
    } catch (...) {
        // Reset here too, or later endOfFrame calls would be put off by a frame.
        inEndOfFrame_ = false;
        throw;
    }
    inEndOfFrame_ = false;
}

Scheduler::Task Scheduler::waitOf(Co::Handle h, When when) const {
    Task t{};
    t.owner = h.promise().owner;
    t.when = when;
    t.resume = h;
    // Shared with the promise, so runWhen can tell that a frame is gone without touching the
    // handle.
    t.alive = h.promise().alive;
    return t;
}

void Scheduler::resumeAfter(Co::Handle h, double seconds, bool realtime) {
    Task t = waitOf(h, When::Timer);
    t.realtime = realtime;
    t.due = (realtime ? realtime_ : time_) + std::max(0.0, seconds);
    add(std::move(t));
}

void Scheduler::resumeNextFrame(Co::Handle h) {
    Task t = waitOf(h, When::Frame);
    t.notBeforeFrame = frame_ + 1;
    add(std::move(t));
}

void Scheduler::resumeEndOfFrame(Co::Handle h) {
    Task t = waitOf(h, When::EndOfFrame);
    t.notBeforeFrame = inEndOfFrame_ ? frame_ + 1 : frame_;
    add(std::move(t));
}

void Scheduler::resumeFixedStep(Co::Handle h) {
    add(waitOf(h, When::Fixed));
}

void Wait::await_suspend(Co::Handle h) const {
    h.promise().scheduler->resumeAfter(h, seconds, false);
}
void WaitRealtime::await_suspend(Co::Handle h) const {
    h.promise().scheduler->resumeAfter(h, seconds, true);
}
void NextFrame::await_suspend(Co::Handle h) const {
    h.promise().scheduler->resumeNextFrame(h);
}
void EndOfFrame::await_suspend(Co::Handle h) const {
    h.promise().scheduler->resumeEndOfFrame(h);
}
void FixedStep::await_suspend(Co::Handle h) const {
    h.promise().scheduler->resumeFixedStep(h);
}

}  // namespace kw
