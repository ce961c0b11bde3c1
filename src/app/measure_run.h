#pragma once
// --measure: runs the real desktop loop and prints figures, then exits.
//   startup  time from the start of the program to the first frame on screen
//   idle     CPU time the resting table costs (dealt, no input) over --measure-seconds
//   hint     the same with a hint left showing (its ghost card glides again and again)
//   mode     the same on the choice of the mode, before the deal
//   flight   the time of a frame while all 52 cards fly, engine part and drawing
// Each also prints the resident memory.

#include <chrono>

struct AppOptions;
struct DesktopOptions;
struct AppHooks;
class Engine;

int RunMeasurement(Engine& engine, const AppOptions& options, DesktopOptions desktop, const AppHooks& app,
                   std::chrono::steady_clock::time_point programStart);
