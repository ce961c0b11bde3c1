#pragma once
// BackgroundTask: a piece of work that runs beside the frames. Where the build has threads
// it runs on a thread of its own; in a build without them (the browser's) it runs on the
// caller's thread, at a Poll once a whole frame has been stepped since it started, or at
// Wait, so the frame on screen when it starts (a loading screen) is shown before the work
// holds the thread up.

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

class BackgroundTask {
public:
    // True when tasks run on threads of their own in this build.
    static constexpr bool kThreaded =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        false;
#else
        true;
#endif

    BackgroundTask() = default;
    // A thread still working is waited for; work that never started is dropped.
    ~BackgroundTask() {
        if (thread_.joinable()) thread_.join();
    }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Starts the work (a task runs once; a second Start waits for the first).
    void Start(std::function<void()> work);
    // True once the work has finished. Without threads, a Poll two frames after Start runs it.
    bool Poll();
    // Returns once the work has finished, running it here if it has not started.
    void Wait();
    bool Started() const { return started_; }

private:
    std::function<void()> work_;
    std::thread thread_;
    std::atomic<bool> done_{false};
    bool started_ = false;
    uint64_t startFrame_ = 0;
};
