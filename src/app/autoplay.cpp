/*
 * Plays the game unattended, one action at a time, and logs the texts it saves. AfterPass runs
 * after each pass of the loop, asks to be woken soon, and acts once no tween has run for a few
 * passes. The game's state picks the action: choose Easy, restart, or make a random move while
 * playing. LoggedDocumentStore wraps another store and records each text before passing it on.
 */
#include "app/autoplay.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "backends/sdl/sdl_desktop.h"
#include "cards/card_behaviour.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "play/game_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/dialog_system.h"
#include "ui/touch_event_system.h"

namespace {
constexpr double kWakeSeconds = 0.02;
constexpr int kQuietPassesBeforeAction = 2;
}  // namespace

LoggedDocumentStore::LoggedDocumentStore(std::unique_ptr<DocumentStore> inner, const std::string& logPath)
    : inner_(std::move(inner)), log_(::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {
    // Only a warning: log_ stays negative, and Write then saves to the inner store without
    // logging.
    if (log_ < 0) Log::Warning("Cannot open the autoplay log " + logPath);
}

LoggedDocumentStore::~LoggedDocumentStore() {
    if (log_ >= 0) ::close(log_);
}

bool LoggedDocumentStore::Write(const std::string& name, std::string_view text) {
    if (log_ >= 0) {
        // One write call a line: a line is whole in the log even if the program is killed.
        std::string line = name + " " + std::string(text) + "\n";
        if (::write(log_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            Log::Warning("The autoplay log is short of a line");
    }
    // Stored after logging, so a program killed between the two leaves a logged text that was not
    // stored, not the reverse.
    return inner_->Write(name, text);
}

bool Autoplay::AfterPass(FrameLoop&, SdlDesktop& desktop) {
    // Asked for before the early returns, so the loop comes back even when nothing moves.
    desktop.WakeAfter(kWakeSeconds);
    Engine& engine = Engine::Get();
    const GameManager* manager = GameManager::Instance();
    TouchEventSystem* touch = TouchEventSystem::Instance();
    if (!manager || !touch) return true;
    if (DialogSystem* dialogs = DialogSystem::Instance(); dialogs && dialogs->IsHaveDialogUsing()) return true;
    if (engine.Tweens().ActiveCount() > 0) {
        quietPasses_ = 0;
        return true;
    }
    // With the limit at 2, the first still pass only counts and the second acts; a running tween
    // starts the count again.
    if (++quietPasses_ < kQuietPassesBeforeAction) return true;
    quietPasses_ = 0;

    if (manager->stateGame == Enums::StateGame::Waiting && manager->ModeGame == Enums::ModeGame::None) {
        touch->TouchGameEasy();
        return true;
    }
    if (manager->stateGame == Enums::StateGame::GameOver) {
        touch->DoRestartGame();
        return true;
    }
    if (manager->stateGame != Enums::StateGame::Playing) return true;

    // Rolls 0 to 9 take a move back, 10 to 44 call TouchShowHintCards, and the other 55 tap a card
    // if one can be tapped.
    const int roll = static_cast<int>(random_() % 100);
    if (roll < 10) {
        touch->TouchUndo();
        return true;
    }
    if (roll < 45) {
        touch->TouchShowHintCards();
        return true;
    }
    // A tap on a face-up card the player could take: a tableau top or the waste's top.
    std::vector<CardBehaviour*> cards;
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance())
        for (int k = 0; k < 7; ++k) {
            const std::vector<CardBehaviour*>& pile = *tableau->Pile(static_cast<Enums::CardPlayingEnums>(k));
            if (!pile.empty() && pile.back()->IsUnlocked()) cards.push_back(pile.back());
        }
    if (const HidenCardsManager* stock = HidenCardsManager::Instance(); stock && !stock->cardUsingUnlock.empty())
        cards.push_back(stock->cardUsingUnlock.back());
    if (cards.empty()) {
        touch->TouchShowHintCards();
        return true;
    }
    cards[random_() % cards.size()]->HandleClick();
    return true;
}
