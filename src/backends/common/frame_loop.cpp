/*
 * Runs one pass of pacing, stepping, drawing and waiting. The plan made at the end of a pass sets
 * how much time StepTime grants at the start of the next, so each pass has to call both, in this
 * order.
 */
#include "backends/common/frame_loop.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/tween.h"

bool FrameLoop::RunOnce() {
    ++stats_.passes;
    const double start = host_.Now();
    const StepTimes times = pacer_.StepTime(start);
    if (times.catchUp > 0) {
        engine_.Step(times.catchUp);
        ++stats_.steps;
    }
    if (!host_.PumpEvents()) return false;
    // Timed from here, so the step statistics leave out the catch-up step and the event handling.
    const double stepStart = host_.Now();
    engine_.Step(times.frame);
    ++stats_.steps;
    const double stepped = host_.Now();
    stats_.lastStepSeconds = stepped - stepStart;
    stats_.stepSeconds += stats_.lastStepSeconds;

    // The host compares the frame with the last one it drew (FrameChange) and presents
    // only what changed.
    const bool drew = host_.DrawFrame();
    if (drew) ++stats_.framesPresented;
    stats_.lastDrawSeconds = host_.Now() - stepped;
    stats_.drawSeconds += stats_.lastDrawSeconds;

    // When the engine has work at once, the fourth such pass in a row makes Plan wait 0.1 s
    // instead of a frame; pending input or a running tween restarts the count.
    const bool idlePoll = !drew && engine_.Tweens().ActiveCount() == 0 && !engine_.Input().HasPendingEvents();
    const WaitPlan plan = pacer_.Plan(engine_.NextWorkIn(), start, host_.Now(), idlePoll);
    switch (plan.kind) {
        case WaitPlan::Kind::NextFrame:
            ++stats_.frameWaits;
            // A presented frame with vsync has used up its time already.
            if (plan.seconds > 0.0005) host_.Sleep(plan.seconds);
            break;
        case WaitPlan::Kind::Timeout:
            ++stats_.timedWaits;
            host_.WaitForEvent(plan.seconds);
            break;
        case WaitPlan::Kind::UntilEvent:
            ++stats_.eventWaits;
            host_.WaitForEvent(-1);
            break;
    }
    return true;
}
