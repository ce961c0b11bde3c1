#pragma once
// WebLoop: the frame loop of the page. The browser calls back (an animation frame, a timer,
// an input event) rather than letting a loop wait, so the loop is a set of handlers: a frame
// steps the engine, draws when the frame changed and then asks for what the engine needs
// next: another frame while something moves, a timer when only a timer is due (a resting
// table asks for no frame at all), nothing when nothing is due until input arrives.
//
// The frame time of a step is the time measured since the previous one, held to 0.1 s.
// After a rest until a timer, the time rested is handed over in a catch-up step before
// the input that woke the page, so a card flight that a tap starts does not begin a second
// into its course. After a rest until input, or while the page was hidden, the next step
// is one short frame: a hidden tab does not run the game's clock on, and no card jumps
// when it comes back. Everything it needs from the page comes through WebLoopHost, so a
// test can run it on a fake clock.

#include <cstdint>

#include "backends/web/frame_timeline.h"

class Engine;

class WebLoopHost {
public:
    virtual ~WebLoopHost() = default;
    virtual double Now() = 0;  // seconds on a steady clock
    virtual void RequestFrame() = 0;                // one animation frame: OnFrame
    virtual void WakeAfter(double seconds) = 0;     // one timer: OnTimer
    virtual void CancelWake() = 0;
    virtual void DeliverInput() = 0;                // held input to the engine
    virtual bool DrawFrame() = 0;                   // true when it drew (the frame changed)
    virtual void Invalidate() = 0;                  // the next frame is drawn whole, changed or not
    virtual double LastBuildSeconds() const = 0;    // the engine's part of the last DrawFrame
};

struct WebLoopStats {
    uint64_t frames = 0;  // animation frames run
    uint64_t steps = 0;
    uint64_t framesDrawn = 0;
    uint64_t timedRests = 0;
    uint64_t eventRests = 0;
    double stepSeconds = 0;  // time spent in Engine::Step, all frames
    double drawSeconds = 0;
    double lastStepSeconds = 0;
    double lastDrawSeconds = 0;
    double maxStepSeconds = 0;
    // The game's work of a frame: its steps and the building of its draw list.
    double gameWorkSeconds = 0;
    double maxGameWorkSeconds = 0;
    uint64_t slowFrames = 0;  // frames whose game work took over kSlowFrameSeconds
};

class WebLoop {
public:
    static constexpr double kMaxStep = 0.1;
    // The budget of a frame's game work, counted over in WebLoopStats::slowFrames.
    static constexpr double kSlowFrameSeconds = 0.001;

    WebLoop(Engine& engine, WebLoopHost& host, double frameSeconds = 1.0 / 60.0)
        : engine_(engine), host_(host), frameSeconds_(frameSeconds) {}

    // Asks for the first frame.
    void Start() { Request(); }
    // The browser's animation frame.
    void OnFrame();
    // The timer asked for by a timed rest: steps at once.
    void OnTimer();
    // Input arrived, the screen changed or something must be drawn: a frame soon.
    void Wake();
    // The page was hidden or shown again.
    void SetHidden(bool hidden);

    bool FramePending() const { return framePending_; }
    bool Hidden() const { return hidden_; }
    const WebLoopStats& Stats() const { return stats_; }
    void ResetStats() {
        stats_ = {};
        timeline_.Clear();
    }
    // The parts of the last frames (the page's benchmark reads them).
    const FrameTimeline& Timeline() const { return timeline_; }
    // The benchmark's probe: this many rounds of fixed work after every frame (0: none),
    // timed apart from the game's work.
    void SetProbe(uint32_t iterations) { probeIterations_ = iterations; }

private:
    void Request();

    Engine& engine_;
    WebLoopHost& host_;
    double frameSeconds_;
    double lastStep_ = -1;
    double allowance_ = kMaxStep;  // the longest time the next step (and catch-up) may take
    bool timedRest_ = false;       // resting until a timer
    bool framePending_ = false;
    bool timerPending_ = false;
    bool hidden_ = false;
    WebLoopStats stats_;
    FrameTimeline timeline_;
    uint32_t probeIterations_ = 0;
    volatile uint32_t probeSink_ = 0;  // keeps the probe's result, so its work is done
};
