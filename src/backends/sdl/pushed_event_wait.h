#pragma once
// PushedEventWait: sleeps until an event is pushed into SDL's queue, or a timeout. On video
// drivers with no devices of their own (offscreen, dummy) every event is pushed by a thread
// of the program (a timer's wake-up, a test), so the loop can sleep in the system instead
// of waking every few milliseconds to look at the queue.

#include <condition_variable>
#include <cstdint>
#include <mutex>

union SDL_Event;

class PushedEventWait {
public:
    // The longest single sleep: an event pushed at the very moment the wait begins is seen
    // at the latest after this.
    static constexpr double kLongestSleep = 1.0;

    PushedEventWait();
    ~PushedEventWait();
    PushedEventWait(const PushedEventWait&) = delete;
    PushedEventWait& operator=(const PushedEventWait&) = delete;

    // Returns when an event was pushed since the last wait returned, one is queued, or the
    // time (negative: none) has passed.
    void Wait(double seconds);

private:
    static int OnPush(void* self, SDL_Event* event);

    std::mutex mutex_;
    std::condition_variable pushed_;
    uint64_t pushes_ = 0;    // counted by SDL's event watch, on the pushing thread
    uint64_t lastSeen_ = 0;  // what the last wait returned on
};
