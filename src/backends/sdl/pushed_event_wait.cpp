#include "backends/sdl/pushed_event_wait.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

PushedEventWait::PushedEventWait() { SDL_AddEventWatch(&PushedEventWait::OnPush, this); }

PushedEventWait::~PushedEventWait() { SDL_DelEventWatch(&PushedEventWait::OnPush, this); }

int PushedEventWait::OnPush(void* self, SDL_Event* event) {
    // SDL marks the end of each poll of the queue with an event of its own.
    if (event->type == SDL_POLLSENTINEL) return 1;
    auto* wait = static_cast<PushedEventWait*>(self);
    {
        std::lock_guard<std::mutex> lock(wait->mutex_);
        ++wait->pushes_;
    }
    wait->pushed_.notify_one();
    return 1;
}

void PushedEventWait::Wait(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // SDL calls the watch before it queues the event: a count that moved since the last
    // wait means one may be on its way into the queue.
    if (pushes_ == lastSeen_ && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        const double sleep = seconds < 0 ? kLongestSleep : std::min(seconds, kLongestSleep);
        pushed_.wait_for(lock, std::chrono::duration<double>(sleep), [this] { return pushes_ != lastSeen_; });
    }
    lastSeen_ = pushes_;
}
