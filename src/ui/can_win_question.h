#pragma once
// CanWinQuestion: "Can I still win?" from the settings menu. The solver looks at the table
// as it stands, face-down cards included, in the mode played, and the answer shows in a
// small dialog. The search runs in slices, one a frame, so the game never stops while it
// thinks; it has a budget of tables and one second of frames, and when either runs out
// the answer is "Too close to call". Asking moves nothing and counts nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "core/singleton.h"
#include "platform/timed_routine.h"
#include "play/solver_budget.h"
#include "solver/search.h"

class DialogAnswer;

class CanWinQuestion : public Singleton<CanWinQuestion> {
public:
    static constexpr const char* kTitle = "Can I still win?";
    static constexpr const char* kThinking = "Looking at every card...";
    static constexpr const char* kYes = "Yes, this game can still be won";
    static constexpr const char* kNo = "No, this game can no longer be won";
    static constexpr const char* kTooClose = "Too close to call";
    static constexpr const char* kWon = "You have won this game";
    static constexpr const char* kNotYet = "Ask again once the cards are in place";
    static constexpr const char* kUnreadable = "The table could not be read";

    CanWinQuestion();

    // The search's budget, its slice a frame and the time it may take (tests change them).
    solver::Limits limits;
    solving::SliceLimit slice;
    float seconds;

    // Asks about the table as it stands and shows the answer.
    void Ask();
    bool IsThinking() const { return search_ != nullptr; }
    // The text of a verdict.
    static const char* AnswerOf(solver::Verdict verdict);

private:
    TimedRoutine Think(Ref<DialogAnswer> dialog);
    // The answer without a search, for a game that is not in play; null while in play.
    static const char* AnswerOutOfPlay();

    std::unique_ptr<solver::Search> search_;
    RoutineHandle thinking_;
};
