#pragma once
// The page's state for its browser tests, as JSON: the scene's moment (waiting for the
// mode, playing, over), every pile with its cards and where they are drawn, the screen
// positions of named buttons, the settings, and the loop's counters. Positions are in CSS
// pixels of the page, where a test's taps land. It only reads; the page exposes it to
// scripts only when its address asks for it (?test).

#include <string>

class Engine;
class WebPage;

std::string TestStateJson(Engine& engine, const WebPage& page);

// The parts of the page's last frames, oldest first: a list of
// [start, catchUp, input, step, build, draw, probe] in milliseconds, and whether the loop
// counted the frame as slow.
std::string FrameTimelineJson(const WebPage& page);
