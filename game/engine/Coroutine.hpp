#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace kw {

class Scheduler;

// A sequence that runs across frames, started with Behaviour::startCoroutine or
// Scheduler::start. It runs at once up to its first wait, then resumes on the frame
// loop. Destroying it (its owner ended, or it was stopped) ends it at its current wait.
//
//   Co countdown() {
//       for (int i = 3; i > 0; --i) { show(i); co_await Wait{1.0}; }
//   }
class Co {
  public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        const void* owner = nullptr;
        std::coroutine_handle<> continuation;  // the coroutine awaiting this one
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        std::exception_ptr error;

        Co get_return_object() {
            return Co(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() { *alive = false; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Co() = default;
    explicit Co(Handle h) : handle_(h) {}
    Co(Co&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Co& operator=(Co&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    ~Co() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a coroutine runs it as a step of the awaiting one (like waiting for a
    // started sub-sequence to finish).
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        handle_.promise().scheduler = parent.promise().scheduler;
        handle_.promise().owner = parent.promise().owner;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits a number of seconds of game time (scaled by the time scale).
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits a number of seconds of real time, unaffected by the time scale.
struct WaitRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for the end of the current frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for the next fixed step.
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace kw
