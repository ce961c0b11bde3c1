#include "backends/web/web_loop.h"

#include <algorithm>

#include "backends/web/frame_probe.h"
#include "platform/engine.h"

void WebLoop::Request() {
    if (framePending_ || hidden_) return;
    framePending_ = true;
    host_.RequestFrame();
}

void WebLoop::Wake() {
    if (timerPending_) {
        host_.CancelWake();
        timerPending_ = false;
    }
    Request();
}

void WebLoop::OnTimer() {
    timerPending_ = false;
    // A timer's step runs here rather than in an animation frame: a resting table asks
    // for no frame, and draws only when the step changed the picture.
    if (!framePending_) OnFrame();
}

void WebLoop::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        if (timerPending_) host_.CancelWake();
        timerPending_ = false;
        return;
    }
    // Back: whatever time passed unseen, the next step is one frame.
    timedRest_ = false;
    allowance_ = frameSeconds_;
    host_.Invalidate();
    Request();
}

void WebLoop::OnFrame() {
    framePending_ = false;
    if (hidden_) return;  // a frame asked for before the page was hidden
    ++stats_.frames;
    const double start = host_.Now();
    double catchUpSeconds = 0;
    const double elapsed = lastStep_ < 0 ? frameSeconds_ : std::clamp(start - lastStep_, 0.0, allowance_);
    lastStep_ = start;
    double frame = std::min(elapsed, kMaxStep);
    if (timedRest_ && elapsed > frameSeconds_) {
        engine_.Step(static_cast<float>(elapsed - frameSeconds_));
        ++stats_.steps;
        catchUpSeconds = host_.Now() - start;
        frame = frameSeconds_;
    }
    timedRest_ = false;
    const double inputStart = host_.Now();
    host_.DeliverInput();
    const double stepStart = host_.Now();
    engine_.Step(static_cast<float>(frame));
    ++stats_.steps;
    const double stepped = host_.Now();
    stats_.lastStepSeconds = stepped - stepStart;
    stats_.stepSeconds += stats_.lastStepSeconds;
    stats_.maxStepSeconds = std::max(stats_.maxStepSeconds, stats_.lastStepSeconds);

    // The host compares the frame with the one on screen and draws only a changed one.
    if (host_.DrawFrame()) ++stats_.framesDrawn;
    const double drawn = host_.Now();
    stats_.lastDrawSeconds = drawn - stepped;
    double probeSeconds = 0;
    if (probeIterations_ > 0) {
        probeSink_ = FixedProbeWork(probeIterations_);
        probeSeconds = host_.Now() - drawn;
    }
    stats_.drawSeconds += stats_.lastDrawSeconds;
    const double gameWork = catchUpSeconds + stats_.lastStepSeconds + host_.LastBuildSeconds();
    stats_.gameWorkSeconds += gameWork;
    stats_.maxGameWorkSeconds = std::max(stats_.maxGameWorkSeconds, gameWork);
    if (gameWork > kSlowFrameSeconds) ++stats_.slowFrames;
    const double build = host_.LastBuildSeconds();
    timeline_.Add({start, static_cast<float>(catchUpSeconds), static_cast<float>(stepStart - inputStart),
                   static_cast<float>(stats_.lastStepSeconds), static_cast<float>(build),
                   static_cast<float>(stats_.lastDrawSeconds - build), static_cast<float>(probeSeconds),
                   gameWork > kSlowFrameSeconds});

    const double next = engine_.NextWorkIn();
    if (next == 0) {
        allowance_ = kMaxStep;
        Request();
    } else if (next > 0) {
        // Waking early (input) gives less; waking late is held to a frame more.
        ++stats_.timedRests;
        timedRest_ = true;
        allowance_ = std::max(kMaxStep, next + (host_.Now() - start) + frameSeconds_);
        timerPending_ = true;
        host_.WakeAfter(next);
    } else {
        // Nothing waits on time: however long the rest, the next step is one short frame.
        ++stats_.eventRests;
        allowance_ = frameSeconds_;
    }
}
