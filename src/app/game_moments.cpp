#include "app/game_moments.h"

#include "platform/engine.h"
#include "play/game_manager.h"
#include "ui/touch_event_system.h"

bool ParseGameMoment(const std::string& text, GameMoment& moment) {
    if (text == "start") moment = GameMoment::Start;
    else if (text == "mode") moment = GameMoment::Mode;
    else if (text == "dealt") moment = GameMoment::Dealt;
    else return false;
    return true;
}

namespace {
bool WaitsForMode() {
    const GameManager* game = GameManager::Instance();
    return game && game->stateGame == Enums::StateGame::Waiting && game->ModeGame == Enums::ModeGame::None;
}

bool IsPlaying() {
    const GameManager* game = GameManager::Instance();
    return game && game->stateGame == Enums::StateGame::Playing;
}
}  // namespace

bool MomentWatcher::Advance(Engine& engine) {
    if (moment_ == GameMoment::Start) return engine.Time().frameCount >= 1;

    if (moment_ == GameMoment::Dealt && !choseMode_ && WaitsForMode() && engine.Tweens().ActiveCount() == 0) {
        if (TouchEventSystem* buttons = TouchEventSystem::Instance()) {
            Engine::Guard("choose Easy", [buttons] { buttons->TouchGameEasy(); });
            choseMode_ = true;
        }
    }
    const bool there = moment_ == GameMoment::Mode ? WaitsForMode() : IsPlaying();
    quietFrames_ = there && engine.Tweens().ActiveCount() == 0 ? quietFrames_ + 1 : 0;
    // At rest the desktop loop wakes only for timers (once a second for the clock): when
    // nothing is due in the next frame either, the moment is there without the count.
    const bool resting = quietFrames_ >= kRestFrames && engine.NextWorkIn() != 0;
    return resting || quietFrames_ > kQuietFrames;
}
