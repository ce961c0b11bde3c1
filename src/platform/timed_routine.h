#pragma once
// Timed routines: sequences that span frames, written as C++20 coroutines.
//
//   TimedRoutine Deal() {
//       co_await WaitSeconds(0.035f);
//       co_await WaitFrame();
//       co_await WaitUntil(other);   // until another routine is done
//       co_await WaitNextStep();     // the next frame that runs for another reason
//   }
//
// A routine does nothing until the scheduler runs it; its first step then runs at once,
// inside Run. Later steps run in the routine phase of the frames. A routine belongs to the
// component that started it and is dropped when that component is destroyed.

#include <cstdint>
#include <exception>
#include <vector>

#include "platform/coroutine.h"
#include "platform/object.h"

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// NextStep resumes in the next frame like Frame, but asks for none: a routine polling for a
// change that only input or other work can make lets a resting loop sleep meanwhile.
enum class RoutineWait { None, Frame, Seconds, Routine, NextStep };

class TimedRoutine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        float seconds = 0;
        RoutineHandle until;
        std::exception_ptr error;

        TimedRoutine get_return_object() {
            return TimedRoutine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    explicit TimedRoutine(Handle h) : handle_(h) {}
    TimedRoutine(TimedRoutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    TimedRoutine(const TimedRoutine&) = delete;
    TimedRoutine& operator=(const TimedRoutine&) = delete;
    ~TimedRoutine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace routine_detail {
struct Awaiter {
    RoutineWait wait;
    float seconds = 0;
    RoutineHandle until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const noexcept {
        h.promise().wait = wait;
        h.promise().seconds = seconds;
        h.promise().until = until;
    }
    void await_resume() const noexcept {}
};
}  // namespace routine_detail

inline routine_detail::Awaiter WaitSeconds(float seconds) { return {RoutineWait::Seconds, seconds, {}}; }
inline routine_detail::Awaiter WaitFrame() { return {RoutineWait::Frame, 0, {}}; }
inline routine_detail::Awaiter WaitUntil(RoutineHandle other) { return {RoutineWait::Routine, 0, other}; }
inline routine_detail::Awaiter WaitNextStep() { return {RoutineWait::NextStep, 0, {}}; }

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now. An invalid routine gives an empty handle.
    RoutineHandle Run(Object* owner, TimedRoutine routine);
    // Stops the routine before its next step. A routine may kill itself; it ends when its
    // current step returns.
    void Kill(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;

    // Freezes every routine (their waits do not count down) until ResumeAll.
    void PauseAll() { paused_ = true; }
    void ResumeAll() { paused_ = false; }
    bool IsPaused() const { return paused_; }

    void Advance(float deltaTime);
    void KillOwnedBy(const Object* owner);
    void KillAll();

    size_t Count() const;
    // Seconds until some routine wants a step: 0 when one waits for a frame or for a
    // routine that has ended, a negative value when none waits on anything due. A routine
    // waiting for another that still runs is due when that one is; one waiting for the
    // next step is never due by itself.
    double NextDueIn() const;

private:
    struct Entry {
        uint64_t id;
        Ref<Object> owner;
        bool hasOwner;
        TimedRoutine::Handle handle;
        float elapsed = 0;
        bool killed = false;
        bool running = false;
    };
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    void Step(Entry& e);  // resumes once; marks the entry finished when done
    void Sweep();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    bool paused_ = false;
    int depth_ = 0;  // > 0 while a step runs; entries are swept only at depth 0
};
