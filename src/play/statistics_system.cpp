/*
 * Watches one game from frame to frame and writes its outcome and playing time to the statistics
 * of its mode. Observe is the common step: it notices the start, gathers clock seconds and counts
 * the first move, and the other paths run it first so that they act on current values. Seconds
 * wait in pendingSeconds_ until KeepTime or End stores them. Nothing clears ended_, so an instance
 * counts a single game.
 */
#include "play/statistics_system.h"

#include "core/contains.h"
#include "platform/engine.h"
#include "play/game_manager.h"
#include "play/time_system.h"

namespace {

int ClockSeconds() {
    const TimeSystem* time = TimeSystem::Instance();
    return time ? time->Hour * 3600 + time->Minute * 60 + time->Second : 0;
}

}  // namespace

void StatisticsSystem::Awake() { instance_ = this; }

// The listener captures this, so it has to be stopped before the object goes; OnDisable and
// OnDestroy both do so.
void StatisticsSystem::OnEnable() {
    RegisterSystem::OnEnable();
    listening_.Start(Engine::Get().Lifecycle(), [this](AppEvent event) {
        if (event == AppEvent::Hidden || event == AppEvent::Quitting) KeepTime();
    });
}

void StatisticsSystem::OnDisable() {
    listening_.Stop();
    RegisterSystem::OnDisable();
}

void StatisticsSystem::OnDestroy() {
    listening_.Stop();
    // Cleared only if it still points here, so a successor that has already registered stays.
    if (instance_.Get() == this) instance_ = nullptr;
}

void StatisticsSystem::Observe() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || ended_) return;
    if (!started_) {
        if (manager->stateGame != Enums::StateGame::Playing) return;
        started_ = true;
        mode_ = manager->ModeGame;
        // A resumed game that had a move was counted in its first run.
        counted_ = Contains::Moves() > 0;
        // Time already on a resumed clock becomes the starting point and is not added again.
        lastClock_ = ClockSeconds();
    }
    const int clock = ClockSeconds();
    // A clock that went back adds nothing; counting goes on from the new reading.
    if (clock > lastClock_) pendingSeconds_ += static_cast<float>(clock - lastClock_);
    lastClock_ = clock;
    if (!counted_ && Contains::Moves() > 0) {
        ModeStatistics stats = statistics::Load(mode_);
        CountPlayedOnce(stats);
        statistics::Store(mode_, stats);
    }
}

void StatisticsSystem::CountPlayedOnce(ModeStatistics& stats) {
    if (counted_) return;
    statistics::CountPlayed(stats);
    counted_ = true;
}

void StatisticsSystem::OnUpdate() {
    Observe();
    if (pendingSeconds_ >= kTimeKeptEvery) KeepTime();
}

void StatisticsSystem::KeepTime() {
    Observe();
    if (pendingSeconds_ <= 0 || mode_ == Enums::ModeGame::None) return;
    ModeStatistics stats = statistics::Load(mode_);
    stats.totalTime += pendingSeconds_;
    pendingSeconds_ = 0;
    statistics::Store(mode_, stats);
}

void StatisticsSystem::End(bool won) {
    Observe();
    if (ended_ || !started_) return;
    ended_ = true;
    ModeStatistics stats = statistics::Load(mode_);
    // A game can end before a move was seen; counting it here keeps won from outrunning played.
    CountPlayedOnce(stats);
    if (won)
        records_ = statistics::CountWin(stats, {static_cast<float>(ClockSeconds()), Contains::Score, Contains::Moves()});
    else
        statistics::CountLossOrGivenUp(stats);
    stats.totalTime += pendingSeconds_;
    pendingSeconds_ = 0;
    statistics::Store(mode_, stats);
}

void StatisticsSystem::GameWon() { End(true); }

void StatisticsSystem::GameLost() { End(false); }

void StatisticsSystem::GameGivenUp() {
    Observe();
    // A game without a move was not played: leaving it keeps the streak.
    if (!counted_) {
        KeepTime();
        ended_ = true;
        return;
    }
    End(false);
}
