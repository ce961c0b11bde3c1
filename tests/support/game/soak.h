#pragma once
// The soak: random actions at random moments (mid-flight, mid-deal, mid-undo included)
// on the running game scene, with the table's rules checked after every frame and every
// undo compared with the table from before the action it took back.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/random.h"
#include "support/game/game_driver.h"
#include "support/game/table_snapshot.h"

struct SoakOptions {
    int actionsPerGame = 250;
    bool rotations = true;     // swap the screen's width and height
    bool themes = true;
    bool hands = true;
    bool dialogs = false;      // needs a scene with dialog templates
    bool restarts = false;     // needs the real scenes (a loader and the start-up scene)
    bool menus = false;        // the settings menu and its switches; needs the real HUD
};

struct SoakStats {
    int games = 0;
    int actions = 0;
    int framesChecked = 0;
    int undosCompared = 0;
    int wins = 0;
    int losses = 0;
    int restarts = 0;
};

class Soak {
public:
    Soak(Engine& engine, uint64_t seed, SoakOptions options = {});

    // Plays the current game (from the mode choice on) until it ends or the actions run
    // out. Returns the problems found (empty: sound).
    std::vector<std::string> PlayOneGame();
    const SoakStats& Stats() const { return stats_; }
    // The random actions of the last game, for a failure message.
    const std::vector<std::string>& Trail() const { return trail_; }
    // Called after every frame the soak steps, after its own checks.
    std::function<void()> afterEachFrame;

private:
    void CheckFrame();
    void RandomAction();
    void TrackedUndo();
    void UseSettingsMenu();
    void Note(const std::string& what);

    Engine& engine_;
    Random rng_;
    SoakOptions options_;
    GameDriver driver_;
    SoakStats stats_;
    std::vector<std::string> problems_;
    std::vector<std::string> trail_;

    // Snapshots from before each action whose undo group we saw being made; valid while
    // the history only changed in ways we followed.
    struct Taken {
        TableSnapshot before;
        size_t groupsAfter;
    };
    std::vector<Taken> taken_;
};
