#include "platform/background_task.h"

#include <utility>

void BackgroundTask::Start(std::function<void()> work) {
    Wait();
    done_.store(false, std::memory_order_release);
    started_ = true;
    polls_ = 0;
    if constexpr (kThreaded) {
        thread_ = std::thread([this, w = std::move(work)] {
            w();
            done_.store(true, std::memory_order_release);
        });
    } else {
        work_ = std::move(work);
    }
}

bool BackgroundTask::Poll() {
    if (!started_) return false;
    if (!kThreaded && !done_.load(std::memory_order_acquire) && ++polls_ >= 2) Wait();
    return done_.load(std::memory_order_acquire);
}

void BackgroundTask::Wait() {
    if (!started_) return;
    if (thread_.joinable()) thread_.join();
    if (work_) {
        std::function<void()> w = std::move(work_);
        work_ = nullptr;
        w();
        done_.store(true, std::memory_order_release);
    }
}
