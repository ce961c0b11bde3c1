#include "backends/common/frame_pacer.h"

#include <algorithm>

StepTimes FramePacer::StepTime(double now) {
    const bool paused = lastStep_ < 0 || now - lastStep_ > allowance_ + kPauseSeconds;
    const double elapsed = paused ? frameSeconds_ : std::clamp(now - lastStep_, 0.0, allowance_);
    lastStep_ = now;
    StepTimes times;
    if (timedSleep_ && elapsed > frameSeconds_) {
        times.catchUp = static_cast<float>(elapsed - frameSeconds_);
        times.frame = static_cast<float>(frameSeconds_);
    } else {
        times.frame = static_cast<float>(std::min(elapsed, MaxStep()));
    }
    return times;
}

void FramePacer::Pause() {
    lastStep_ = -1;
    timedSleep_ = false;
}

WaitPlan FramePacer::Plan(double nextWorkIn, double stepStart, double now, bool idlePoll) {
    timedSleep_ = false;
    idlePolls_ = nextWorkIn == 0 && idlePoll ? idlePolls_ + 1 : 0;
    if (idlePolls_ > kPollFramesAtFullRate) {
        // One step then takes the whole wait: a poll needs no catch-up step of its own.
        allowance_ = std::max(kMaxStep, kPollSeconds + (now - stepStart) + frameSeconds_);
        return {WaitPlan::Kind::Timeout, kPollSeconds};
    }
    if (nextWorkIn == 0) {
        allowance_ = MaxStep();
        return {WaitPlan::Kind::NextFrame, std::max(0.0, frameSeconds_ - (now - stepStart))};
    }
    if (nextWorkIn > 0) {
        // Waking early (input) gives less; waking late is held to a frame more.
        timedSleep_ = true;
        allowance_ = std::max(MaxStep(), nextWorkIn + (now - stepStart) + frameSeconds_);
        return {WaitPlan::Kind::Timeout, nextWorkIn};
    }
    // Nothing waits on time: however long the sleep, the next step is one short frame.
    allowance_ = frameSeconds_;
    return {WaitPlan::Kind::UntilEvent, 0};
}
