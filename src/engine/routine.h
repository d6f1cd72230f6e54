#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// `co_await NextFrame{}` resumes in the next frame, whether or not game time runs.
struct NextFrame {};
/// `co_await Seconds{1.2f}` waits for game time, which stands still at time scale 0.
struct Seconds {
    float value;
};
/// `co_await RealSeconds{1}` waits for real time.
struct RealSeconds {
    float value;
};

/// A coroutine that runs across frames. It does nothing until it is started or awaited by another routine.
///
/// Its parameters must be values: what a reference or a lambda's capture points at is gone after the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// When a sleeping routine is due.
    struct Alarm {
        std::uint64_t frame = 0;
        double gameTime = 0;
        double realTime = 0;
    };

    /// Suspends a routine and passes control to `next`.
    struct Transfer : std::suspend_always {
        std::coroutine_handle<> next;
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return next; }
    };

    /// Runs an inner routine to its end and rethrows what it threw.
    struct Call : Transfer {
        Handle inner;
        void await_resume() const;
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const { return {}; }
        Transfer final_suspend() const noexcept { return {{}, caller}; }
        void return_void() const {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) { return Sleep(0, 0); }
        std::suspend_always await_transform(Seconds wait) { return Sleep(wait.value, 0); }
        std::suspend_always await_transform(RealSeconds wait) { return Sleep(0, wait.value); }
        Call await_transform(const Routine& inner);
        std::suspend_always Sleep(float gameSeconds, float realSeconds);

        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;
        /// The routine that was started. It holds the alarm and the sleeper for all those it awaits.
        promise_type* outermost = this;
        std::coroutine_handle<> sleeper = Handle::from_promise(*this);
        Alarm alarm;
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

private:
    friend class RoutineSet;

    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

/// The routines of one owner.
class RoutineSet {
    struct Entry;

public:
    /// Names one started routine; dropping it leaves the routine running.
    class Handle {
    public:
        void Stop() const;

    private:
        friend class RoutineSet;
        std::weak_ptr<Entry> _entry;
    };

    /// Runs the routine up to its first wait.
    Handle Start(Routine routine);
    void ResumeThoseDue();
    /// A routine that stops itself this way runs on to its next wait.
    void StopAll();
    bool IsEmpty() const { return _entries.empty(); }

private:
    static void Resume(Entry& entry);

    std::vector<std::shared_ptr<Entry>> _entries;
};

using RoutineHandle = RoutineSet::Handle;

}  // namespace engine
