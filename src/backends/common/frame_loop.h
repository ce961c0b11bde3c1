#pragma once
// FrameLoop: the frame loop every backend runs. One pass: catch up on the time slept (if
// the loop slept until a timer), handle the events, step the engine, draw when the frame
// changed, then wait as the FramePacer says. Everything it needs from the system comes
// through LoopHost: the desktop's host is the window and a steady clock, the headless
// host a fake clock that moves a frame per wait, so tests run the loop that ships.

#include <cstdint>

#include "backends/common/frame_pacer.h"

class Engine;

class LoopHost {
public:
    virtual ~LoopHost() = default;
    // Seconds on a steady clock.
    virtual double Now() = 0;
    // Handles every pending event (input reaches the engine here); false: quit.
    virtual bool PumpEvents() = 0;
    // Draws the engine's frame if it changed; true when it presented one.
    virtual bool DrawFrame() = 0;
    // Returns when an event arrives or the time is up; negative seconds: no time limit.
    virtual void WaitForEvent(double seconds) = 0;
    // Frame pacing: sleeps, events or not.
    virtual void Sleep(double seconds) = 0;
};

struct LoopStats {
    uint64_t passes = 0;
    uint64_t steps = 0;
    uint64_t framesPresented = 0;
    uint64_t frameWaits = 0;
    uint64_t timedWaits = 0;
    uint64_t eventWaits = 0;
    double stepSeconds = 0;  // time spent in the frame's Engine::Step, all passes
    double drawSeconds = 0;  // time spent drawing and presenting, all passes
    double lastStepSeconds = 0;
    double lastDrawSeconds = 0;
};

class FrameLoop {
public:
    FrameLoop(Engine& engine, LoopHost& host, double frameSeconds = 1.0 / 60.0)
        : engine_(engine), host_(host), pacer_(frameSeconds) {}

    // One pass; false once the host asks to quit.
    bool RunOnce();
    void Run() {
        while (RunOnce()) {
        }
    }

    const LoopStats& Stats() const { return stats_; }

private:
    Engine& engine_;
    LoopHost& host_;
    FramePacer pacer_;
    LoopStats stats_;
};
