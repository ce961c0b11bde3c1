#pragma once
// GameMoment: a point in the opening of a game that the screenshot and the measurements
// run to. To get past the choice of the mode it presses Easy, as a player would.

#include <string>

class Engine;

enum class GameMoment {
    Start,  // the first frame
    Mode,   // the game waits for Easy or Hard, nothing moving
    Dealt,  // Easy chosen, the cards dealt, nothing moving
};

// "start", "mode" or "dealt"; false for anything else.
bool ParseGameMoment(const std::string& text, GameMoment& moment);

class MomentWatcher {
public:
    // Frames without a running tween before a moment counts as reached, so an animation
    // that starts a frame after another ends is waited for too.
    static constexpr int kQuietFrames = 20;
    // Quiet frames enough when the engine has nothing due in the next frame.
    static constexpr int kRestFrames = 2;

    explicit MomentWatcher(GameMoment moment) : moment_(moment) {}

    // Call once before every frame: true once the moment is reached. On the way to Dealt it
    // chooses Easy when the game waits for the mode.
    bool Advance(Engine& engine);

private:
    GameMoment moment_;
    int quietFrames_ = 0;
    bool choseMode_ = false;
};
