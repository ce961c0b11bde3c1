#include "ui/can_win_question.h"

#include "core/log_game.h"
#include "platform/announcements.h"
#include "platform/engine.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/solver_slice.h"
#include "play/solver_table.h"
#include "ui/dialog_system.h"

CanWinQuestion::CanWinQuestion() : slice(solving::kQuestionSlice), seconds(solving::kQuestionSeconds) {
    limits.maxStates = solving::kQuestionStates;
    // The game's own lose check holds: a line of play through a table it calls lost is lost.
    limits.gameEndsWhenNoMoveSeen = true;
}

const char* CanWinQuestion::AnswerOf(solver::Verdict verdict) {
    switch (verdict) {
        case solver::Verdict::Winnable: return kYes;
        case solver::Verdict::NotWinnable: return kNo;
        case solver::Verdict::TooCloseToCall: return kTooClose;
        case solver::Verdict::InvalidTable: break;
    }
    return kUnreadable;
}

const char* CanWinQuestion::AnswerOutOfPlay() {
    const GameManager* game = GameManager::Instance();
    const GamePlay* play = GamePlay::Instance();
    if (!game || !play) return kNotYet;
    if (game->IsGameEnd()) return play->IsUnlockedAllCards() ? kWon : kNo;
    // Dealing, choosing the mode, or taking a move back: the table is about to change.
    return game->IsGameReady() ? nullptr : kNotYet;
}

void CanWinQuestion::Ask() {
    // A flight still due lands first, as for every action: the answer is for the table as
    // it will lie. A landing may end the game.
    if (GameManager* game = GameManager::Instance(); game && game->IsGameReady())
        if (GamePlay* play = GamePlay::Instance()) play->LandFlyingCards();

    StopRoutine(thinking_);
    search_.reset();
    DialogSystem* dialogs = DialogSystem::Instance();
    if (!dialogs) return;
    if (const char* answer = AnswerOutOfPlay()) {
        dialogs->ShowAnswer(kTitle, answer);
        return;
    }
    DialogAnswer* dialog = dialogs->ShowAnswer(kTitle, kThinking);
    if (!dialog) return;
    search_ = std::make_unique<solver::Search>(limits);
    search_->Start(solving::TableOfGame());
    thinking_ = StartRoutine(Think(dialog));
}

TimedRoutine CanWinQuestion::Think(Ref<DialogAnswer> dialog) {
    // The first slice runs in the frame of the tap: most tables are answered at once.
    bool shown = false;
    bool waitedAFrame = false;
    float waited = 0;
    bool done = false;
    for (;;) {
        solving::SolverSlice frame(slice);
        done = frame.Continue(*search_);
        if (done || waited >= seconds) break;
        co_await WaitFrame();
        waitedAFrame = true;
        waited += GetEngine().Time().deltaTime;
        // Closed before the answer came (the dialog may open a frame late, after another
        // one has closed): nobody waits for the answer any more.
        const DialogSystem* dialogs = DialogSystem::Instance();
        const bool open = dialog.Get() && dialogs && dialogs->CurrentDialog.Get() == dialog.Get();
        shown = shown || open;
        if (!dialog.Get() || (shown && !open)) {
            search_.reset();
            co_return;
        }
    }
    const solver::Verdict verdict = done ? search_->Outcome().verdict : solver::Verdict::TooCloseToCall;
    if (verdict == solver::Verdict::InvalidTable) LogGame::DebugLogError("Can I still win?: the solver refused the table");
    if (DialogAnswer* open = dialog.Get()) open->SetMessage(AnswerOf(verdict));
    // A screen reader read the dialog as it opened, while it still thought: say the answer.
    if (waitedAFrame) GetEngine().Announcements().Announce(AnswerOf(verdict));
    search_.reset();
}
