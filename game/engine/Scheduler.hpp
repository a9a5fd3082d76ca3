#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/engine/Coroutine.hpp"

namespace kw {

using TaskId = std::uint64_t;

// Timed steps on the frame loop, on virtual time. Every task belongs to an owner (a
// behaviour or service) and ends when the owner cancels its tasks or is destroyed.
class Scheduler {
  public:
    static constexpr double kFixedStep = 0.02;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // After `seconds` of game time (real time when `realtime`).
    TaskId after(const void* owner, double seconds, std::function<void()> fn,
                 bool realtime = false);
    // After `first` seconds and then every `interval` seconds.
    TaskId repeat(const void* owner, double first, double interval, std::function<void()> fn);
    // Every frame from the next one while `fn` returns true.
    TaskId everyFrame(const void* owner, std::function<bool()> fn);
    // Every fixed step while `fn` returns true.
    TaskId everyFixedStep(const void* owner, std::function<bool()> fn);
    // Once, at the end of the current frame (of the next one when called after it).
    TaskId endOfFrame(const void* owner, std::function<void()> fn);
    // Runs the coroutine at once up to its first wait.
    TaskId start(const void* owner, Co co);

    void cancel(TaskId id);
    void cancelAll(const void* owner);
    bool pending(TaskId id) const;
    std::size_t count(const void* owner) const;

    // Clock, advanced by the frame loop.
    double time() const { return time_; }
    double realtime() const { return realtime_; }
    double deltaTime() const { return delta_; }
    std::uint64_t frame() const { return frame_; }

    // Frame loop steps, in this order within a frame.
    void beginFrame(double scaledDt, double realDt);
    void runFixedStep();
    void runFrameTasks();
    void runTimers();
    void runEndOfFrame();

    // Used by the awaitables of Coroutine.hpp.
    void resumeAfter(Co::Handle h, double seconds, bool realtime);
    void resumeNextFrame(Co::Handle h);
    void resumeEndOfFrame(Co::Handle h);
    void resumeFixedStep(Co::Handle h);

  private:
    enum class When { Timer, Frame, Fixed, EndOfFrame };
    struct Task {
        TaskId id;
        const void* owner;
        When when;
        double due = 0;
        double interval = -1;
        bool realtime = false;
        std::uint64_t notBeforeFrame = 0;
        std::function<bool()> step;      // callbacks: return false to end
        std::coroutine_handle<> resume;  // coroutines
        std::shared_ptr<bool> alive;     // false once the coroutine frame is gone
    };
    struct Root;  // a started coroutine, owned here

    TaskId add(Task task);
    // A task that resumes a waiting coroutine.
    Task waitOf(Co::Handle h, When when) const;
    void runWhen(When when);
    void resume(std::coroutine_handle<> h);
    void collectFinishedRoots();

    std::map<TaskId, Task> tasks_;
    std::map<TaskId, std::unique_ptr<Root>> roots_;
    TaskId nextId_ = 1;
    double time_ = 0, realtime_ = 0, delta_ = 0;
    std::uint64_t frame_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace kw
