#pragma once
// StatisticsSystem: counts the game into the player's statistics (play/statistics.h).
// It sees the first move (the game is played from then on), adds the seconds the clock
// counts to the mode's total time, and is told the end: a win, a loss, a restart. A
// resumed game is the game of the last run: counted already once it had a move.
//
// The seconds are kept in the store at the end of a game, when the program goes out of
// sight or quits, and every half minute of play.

#include "core/enums.h"
#include "core/register_system.h"
#include "platform/app_lifecycle.h"
#include "platform/object.h"
#include "play/statistics.h"

class StatisticsSystem : public RegisterSystem {
public:
    static constexpr float kTimeKeptEvery = 30.0f;

    static StatisticsSystem* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    // The end of the game, told once each; later calls do nothing.
    void GameWon();
    void GameLost();
    // A restart while the game is played: given up, counted as not won.
    void GameGivenUp();

    // The records the win of this scene's game set (none before a win).
    const NewRecords& LastRecords() const { return records_; }

private:
    void Observe();
    void CountPlayedOnce(ModeStatistics& stats);
    void KeepTime();
    void End(bool won);

    bool started_ = false;  // the game has been seen in play
    bool counted_ = false;  // counted as played
    bool ended_ = false;
    Enums::ModeGame mode_ = Enums::ModeGame::None;
    int lastClock_ = 0;
    float pendingSeconds_ = 0;
    NewRecords records_;
    AppLifecycle::Listening listening_;  // while enabled
    static inline Ref<StatisticsSystem> instance_;
};
