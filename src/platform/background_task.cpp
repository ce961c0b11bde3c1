/*
 * Runs one piece of work on its own thread or, without threads, holds it until a late enough Poll
 * or a Wait runs it on the caller's. Both ways end by setting done_, which Poll reads.
 */
#include "platform/background_task.h"

#include <utility>

#include "platform/engine.h"

void BackgroundTask::Start(std::function<void()> work) {
    // Assigning over a thread that is still joinable would terminate the program.
    Wait();
    done_.store(false, std::memory_order_release);
    started_ = true;
    startFrame_ = Engine::Exists() ? Engine::Get().Time().frameCount : 0;
    if constexpr (kThreaded) {
        thread_ = std::thread([this, w = std::move(work)] {
            w();
            // Release here pairs with the acquire in Poll, so whoever sees true also sees what the
            // work wrote.
            done_.store(true, std::memory_order_release);
        });
    } else {
        work_ = std::move(work);
    }
}

bool BackgroundTask::Poll() {
    if (!started_) return false;
    // Frame counts are those of the engine stepping: the frame after the start's is drawn first.
    const uint64_t frame = Engine::Exists() ? Engine::Get().Time().frameCount : startFrame_ + 2;
    // Started at frame 10, the work runs at the first Poll from frame 12 on.
    if (!kThreaded && !done_.load(std::memory_order_acquire) && frame >= startFrame_ + 2) Wait();
    return done_.load(std::memory_order_acquire);
}

void BackgroundTask::Wait() {
    if (!started_) return;
    if (thread_.joinable()) thread_.join();
    if (work_) {
        std::function<void()> w = std::move(work_);
        // Emptied before the call, so a later Wait does not run the work again.
        work_ = nullptr;
        w();
        done_.store(true, std::memory_order_release);
    }
}
