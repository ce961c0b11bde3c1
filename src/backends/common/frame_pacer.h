#pragma once
// FramePacer: when the frame loop steps and for how long it may sleep.
//
// After a step the engine says when it next has work (Engine::NextWorkIn): now (something
// moves, or a routine waits a frame), in some seconds (a timer), or never (nothing is due
// until input arrives). The loop then steps at the display rate, sleeps until the timer,
// or sleeps until an event.
//
// The frame time of a step is the time measured since the previous one, clamped to 0.1 s (or
// one frame, where a frame is longer) so a stall does not make things jump. After a sleep until a timer, the time slept is
// handed over in a catch-up step of its own, before the events that woke the loop are
// handled: the timers see the time pass, and a card flight that a click starts does not
// begin a second into its course.
//
// A pause, a step that comes far later than the loop meant (a sleeping laptop, a loop held
// by the system), steps one frame and no catch-up: game time does not count the pause, so
// a card in flight goes on from where it was and no routine jumps. So does the first step
// after the game was out of sight (Pause).

struct WaitPlan {
    enum class Kind { NextFrame, Timeout, UntilEvent };
    Kind kind = Kind::NextFrame;
    double seconds = 0;  // NextFrame: what is left of the frame; Timeout: until the timer
};

struct StepTimes {
    float catchUp = 0;  // > 0: step this first, before handling events
    float frame = 0;
};

class FramePacer {
public:
    static constexpr double kMaxStep = 0.1;
    // How much later than planned a step may come before the time between is a pause.
    static constexpr double kPauseSeconds = 1.0;
    // A routine that waits frame after frame for something (the choice of the mode) while
    // nothing moves and nothing on screen changes is stepped this often, after a few frames
    // at the display rate; input still wakes the loop at once.
    static constexpr double kPollSeconds = 0.1;
    static constexpr int kPollFramesAtFullRate = 3;

    explicit FramePacer(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}

    // The frame times of the step (or steps) at `now` (seconds on a steady clock).
    StepTimes StepTime(double now);
    // What to do after a step that began at stepStart, with the engine's NextWorkIn, at `now`.
    // idlePoll: the step moved nothing and changed nothing on screen.
    WaitPlan Plan(double nextWorkIn, double stepStart, double now, bool idlePoll = false);
    // The time until the next step does not count (nothing could be seen meanwhile).
    void Pause();

private:
    double MaxStep() const { return frameSeconds_ > kMaxStep ? frameSeconds_ : kMaxStep; }

    double frameSeconds_;
    double lastStep_ = -1;
    double allowance_ = kMaxStep;  // the longest time the next step (and catch-up) may take
    bool timedSleep_ = false;      // the last plan slept until a timer
    int idlePolls_ = 0;            // steps in a row that only polled
};
