#include "app/measure_run.h"

// The measurements run the desktop loop: only in a build with the SDL backend.
#ifdef QUORVANE_HAVE_SDL

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/card_flights.h"
#include "app/game_moments.h"
#include "app/process_stats.h"
#include "backends/common/frame_loop.h"
#include "backends/sdl/desktop_run.h"
#include "content/keys/key_commands.h"
#include "backends/sdl/sdl_desktop.h"
#include "cards/card_behaviour.h"
#include "cards/pool_system.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/engine.h"
#include "platform/scene_component.h"
#include "platform/scene_node.h"
#include "platform/tween.h"
#include "play/hint_cards_manager.h"

namespace {
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void PrintMemory() {
    std::printf("memory: %.1f MB resident (peak %.1f MB)\n", ResidentMegabytes(), PeakResidentMegabytes());
}

// After the moment: the table at rest, measured over a span of wall time.
class IdleProbe {
public:
    // At `moment`; with a hint, the hint's ghost card is left gliding.
    IdleProbe(Engine& engine, std::string label, double seconds, GameMoment moment, bool hint)
        : engine_(engine), label_(std::move(label)), seconds_(seconds), watcher_(moment), hint_(hint) {}

    bool AfterPass(FrameLoop& loop, SdlDesktop& desktop) {
        if (!measuring_) {
            if (!watcher_.Advance(engine_)) return true;
            if (hint_ && !hinted_) {
                hinted_ = RunGameCommand(KeyCommand::Hint);
                return true;
            }
            if (!settled_) {
                settled_ = true;
                settleStart_ = Clock::now();
            }
            if (SecondsSince(settleStart_) < 1.0) return true;  // the last sounds and fades
            measuring_ = true;
            if (hint_) ReportGhost();
            start_ = Clock::now();
            cpuStart_ = ProcessCpuSeconds();
            before_ = loop.Stats();
            desktop.WakeAfter(seconds_);
            return true;
        }
        const double wall = SecondsSince(start_);
        if (wall < seconds_) return true;
        const double cpu = ProcessCpuSeconds() - cpuStart_;
        const LoopStats& now = loop.Stats();
        std::printf("%s: %.3f s of CPU over %.2f s = %.2f%% of one core (%llu steps, %llu frames drawn)\n",
                    label_.c_str(), cpu,
                    wall, 100.0 * cpu / wall, static_cast<unsigned long long>(now.steps - before_.steps),
                    static_cast<unsigned long long>(now.framesPresented - before_.framesPresented));
        const double steps = static_cast<double>(now.steps - before_.steps);
        const double frames = static_cast<double>(now.framesPresented - before_.framesPresented);
        if (steps > 0)
            std::printf("  per step %.3f ms; per frame drawn %.3f ms\n",
                        (now.stepSeconds - before_.stepSeconds) * 1000 / steps,
                        frames > 0 ? (now.drawSeconds - before_.drawSeconds) * 1000 / frames : 0.0);
        PrintMemory();
        return false;
    }

private:
    // A deal whose hint is to turn the stock shows no ghost card: say so, or the figure
    // would pass for the ghost's.
    void ReportGhost() const {
        const HintCardsManager* hint = HintCardsManager::Instance();
        if (hint && engine_.Routines().IsRunning(hint->handle)) return;
        std::printf("hint: this deal's hint shows no ghost card (the stock's pulse); measure another --seed\n");
    }

    Engine& engine_;
    std::string label_;
    double seconds_;
    MomentWatcher watcher_;
    bool hint_;
    bool hinted_ = false;
    bool settled_ = false;
    bool measuring_ = false;
    Clock::time_point settleStart_;
    Clock::time_point start_;
    double cpuStart_ = 0;
    LoopStats before_;
};

// Sends every card of the pool to a random place of the view, and again whenever one has
// landed. It runs inside the frame (a component's update), as the game's own flights do.
// After the deal: the cards fly for a span of wall time; each frame's engine part (step
// and draw list) and drawing are timed.
class FlightProbe {
public:
    FlightProbe(Engine& engine, double seconds) : engine_(engine), seconds_(seconds) {}

    bool AfterPass(FrameLoop& loop, SdlDesktop& desktop) {
        if (!launched_) {
            if (!watcher_.Advance(engine_)) return true;
            flights_ = SceneNode::Create(engine_, "card flights")->AddComponent<CardFlights>();
            launched_ = true;
            return true;
        }
        const CardFlights* flights = flights_.Get();
        if (!flights) return false;  // the scene was replaced under it
        const LoopStats& s = loop.Stats();
        if (flights->cards == 0 || engine_.Tweens().ActiveCount() == 0) return true;  // not flying yet
        if (!started_) {
            started_ = true;
            start_ = Clock::now();
        }
        if (s.lastDrawSeconds > 0) {
            engine_ms_.push_back((s.lastStepSeconds + desktop.LastBuildSeconds()) * 1000);
            draw_ms_.push_back((s.lastDrawSeconds - desktop.LastBuildSeconds()) * 1000);
        }
        if (SecondsSince(start_) < seconds_) return true;
        Report(desktop, flights->cards);
        return false;
    }

private:
    static double Percentile(std::vector<double> v, double p) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[static_cast<size_t>(p * (v.size() - 1))];
    }

    void Report(SdlDesktop& desktop, size_t cards) {
        std::printf("flight: %zu cards at %dx%d with the %s renderer, %zu frames\n", cards,
                    engine_.ScreenWidth(), engine_.ScreenHeight(), desktop.Window().RendererName().c_str(),
                    engine_ms_.size());
        std::printf("  engine part (step + draw list): median %.3f ms, 95th percentile %.3f ms\n",
                    Percentile(engine_ms_, 0.5), Percentile(engine_ms_, 0.95));
        std::printf("  drawing and presenting:         median %.3f ms, 95th percentile %.3f ms\n",
                    Percentile(draw_ms_, 0.5), Percentile(draw_ms_, 0.95));
        PrintMemory();
    }

    Engine& engine_;
    double seconds_;
    MomentWatcher watcher_{GameMoment::Dealt};
    Ref<CardFlights> flights_;
    bool launched_ = false;
    bool started_ = false;
    Clock::time_point start_;
    std::vector<double> engine_ms_;
    std::vector<double> draw_ms_;
};
}  // namespace

int RunMeasurement(Engine& engine, const AppOptions& options, DesktopOptions desktop, const AppHooks& app,
                   Clock::time_point programStart) {
    if (options.measure == "startup") {
        // The first frame is the loading screen's; the table follows when the game scene is
        // built and asks for the mode.
        auto watcher = std::make_shared<MomentWatcher>(GameMoment::Mode);
        auto firstShown = std::make_shared<bool>(false);
        desktop.afterPass = [programStart, watcher, firstShown, &engine](FrameLoop& loop, SdlDesktop& window) {
            if (loop.Stats().framesPresented == 0) return true;
            if (!*firstShown) {
                *firstShown = true;
                const double ms =
                    std::chrono::duration<double, std::milli>(window.FirstPresentTime() - programStart).count();
                std::printf("startup: first frame on screen %.1f ms after the program started (%s renderer)\n", ms,
                            window.Window().RendererName().c_str());
                PrintMemory();
            }
            if (!watcher->Advance(engine)) return true;
            std::printf("startup: the mode panel up and still %.1f ms after the program started (loading fades included)\n",
                        SecondsSince(programStart) * 1000);
            return false;
        };
        return RunDesktop(engine, desktop, app);
    }
    if (options.measure == "idle" || options.measure == "mode" || options.measure == "hint") {
        const GameMoment moment = options.measure == "mode" ? GameMoment::Mode : GameMoment::Dealt;
        auto probe = std::make_shared<IdleProbe>(engine, options.measure, options.measureSeconds, moment,
                                                 options.measure == "hint");
        desktop.afterPass = [probe](FrameLoop& loop, SdlDesktop& window) { return probe->AfterPass(loop, window); };
        return RunDesktop(engine, desktop, app);
    }
    // flight: the software renderer at the given size, as on a machine without a GPU
    desktop.window.softwareRenderer = true;
    auto probe = std::make_shared<FlightProbe>(engine, std::min(options.measureSeconds, 30.0));
    desktop.afterPass = [probe](FrameLoop& loop, SdlDesktop& window) { return probe->AfterPass(loop, window); };
    return RunDesktop(engine, desktop, app);
}

#endif  // QUORVANE_HAVE_SDL
