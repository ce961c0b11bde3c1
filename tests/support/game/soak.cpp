/*
 * Plays random games from a seed and checks the table's invariants after each frame in play. The
 * constructor hooks the check into the driver, so every action is covered while its frames run.
 * PlayOneGame chooses a mode and feeds in random actions until the game ends, a problem appears or
 * the budget is spent. Alongside, taken_ stacks snapshots from before undoable moves, and
 * TrackedUndo compares the table with the newest one. All choices draw from one generator, so
 * adding or reordering draws changes what a seed plays.
 */
#include "support/game/soak.h"

#include <cstdio>
#include <cstdlib>

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/toggle_view.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/undo_system.h"
#include "support/game/table_invariants.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/dialog_options.h"
#include "ui/dialog_system.h"
#include "ui/mutil_resolution.h"
#include "ui/touch_event_system.h"

namespace {
size_t Groups() { return UndoSystem::Instance() ? UndoSystem::Instance()->states.size() : 0; }

// The table is checked once the game start has put the cards into the stock.
bool TableInPlay() {
    GamePlay* play = GamePlay::Instance();
    GameManager* game = GameManager::Instance();
    return play && game && !play->cardGet.empty() &&
           (game->stateGame == Enums::StateGame::Waiting || game->stateGame == Enums::StateGame::Playing ||
            game->stateGame == Enums::StateGame::GameOver);
}
}  // namespace

Soak::Soak(Engine& engine, uint64_t seed, SoakOptions options)
    : engine_(engine), rng_(seed), options_(options), driver_(engine) {
    // The callback captures this, so the object must stay where it was built. Outside observers
    // belong in Soak's own afterEachFrame; replacing the driver's callback would switch the checks
    // off.
    driver_.afterEachFrame = [this] {
        CheckFrame();
        if (afterEachFrame) afterEachFrame();
    };
}

// Call this before the action it names, because CheckFrame labels a problem with the newest entry.
// Printing depends on the environment variable being set at all, not on its value.
void Soak::Note(const std::string& what) {
    trail_.push_back(what);
    if (std::getenv("QUORVANE_SOAK_VERBOSE")) std::printf("-- %s\n%s", what.c_str(), TableSnapshot::Take().Describe().c_str());
}

void Soak::CheckFrame() {
    if (!TableInPlay()) return;
    ++stats_.framesChecked;
    for (const std::string& p : CheckTableInvariants()) {
        // A broken table tends to fail again on every frame, so the list stops growing here at 20
        // entries.
        if (problems_.size() < 20) problems_.push_back("after [" + (trail_.empty() ? std::string() : trail_.back()) + "]: " + p);
    }
}

std::vector<std::string> Soak::PlayOneGame() {
    // Problems, trail and snapshots belong to one game, while stats_ adds up over all the games
    // this object plays.
    problems_.clear();
    trail_.clear();
    taken_.clear();
    ++stats_.games;
    driver_.RunUntil([] { return GameDriver::IsWaitingForMode(); }, 5);
    // Sometimes act before choosing the mode: everything must stay inert.
    for (int i = rng_.Range(0, 3); i > 0; --i) RandomAction();
    driver_.ChooseMode(rng_.Range(0, 2) == 1);
    Note("mode chosen");
    // Stops at the first problem, which leaves the responsible action at the end of the trail.
    for (int i = 0; i < options_.actionsPerGame && problems_.empty(); ++i) {
        if (GameDriver::IsOver()) break;
        RandomAction();
        ++stats_.actions;
    }
    if (GameManager* game = GameManager::Instance(); game && game->IsGameEnd()) {
        // The end collection runs by itself; let it finish under the checks.
        driver_.Frames(200);
        auto* results = ResultCardsManager::Instance();
        int onFoundations = 0;
        // All 52 cards on the foundations make a win; a finished game with fewer is a loss. A game
        // that ran out of actions counts as neither.
        for (int k = 0; k < 4; ++k) onFoundations += static_cast<int>(results->Pile(static_cast<Enums::ResultManager>(k))->size());
        (onFoundations == 52 ? stats_.wins : stats_.losses)++;
    }
    return problems_;
}

void Soak::RandomAction() {
    GamePlay* play = GamePlay::Instance();
    std::vector<CardBehaviour*> cards = GameDriver::AllCards();
    // One draw from 0 to 99 selects the action, and the limits below are cumulative: 30 in 100 are
    // taps, 30 drags, 12 the stock, 10 undo. When a branch is disabled, its share falls to the
    // next one that is allowed; with themes off, 87 goes on to the hand change.
    const int kind = rng_.Range(0, 100);
    // The draw comes before the IsPlaying test, so the generator advances equally whether or not
    // the game is in play.
    const bool track = rng_.Range(0, 2) == 0 && GameDriver::IsPlaying();
    const size_t groupsBefore = Groups();
    TableSnapshot before;
    if (track) {
        // The action itself would land flying cards first; do it before the snapshot.
        if (play) play->LandFlyingCards();
        before = TableSnapshot::Take();
    }

    if (kind < 30 && !cards.empty()) {
        CardBehaviour* card = cards[rng_.Range(0, static_cast<int>(cards.size()))];
        Note("tap " + card->Node()->name);
        driver_.Tap(driver_.GrabPoint(card), rng_.Range(0, 3));
    } else if (kind < 60 && !cards.empty()) {
        CardBehaviour* card = cards[rng_.Range(0, static_cast<int>(cards.size()))];
        // Mostly onto a pile's next slot, sometimes anywhere.
        Vec3 to;
        // Thirteen equal chances: 0 to 6 are tableau piles, 7 to 10 foundations, and 11 and 12 a
        // random point with x within 8 and y within 6 of the centre. A draw of 9 means foundation
        // 9 - 7 = 2.
        const int where = rng_.Range(0, 13);
        if (where < 7)
            to = PlayingCardsManager::Instance()->GetLastPositionInHolder(static_cast<Enums::CardPlayingEnums>(where));
        else if (where < 11)
            to = ResultCardsManager::Instance()->GetLastPositionInHolder(static_cast<Enums::ResultManager>(where - 7));
        else
            to = {rng_.Value01() * 16 - 8, rng_.Value01() * 12 - 6, 0};
        // Shifts the drop by up to 0.3 either way on both axes, so that cards rarely land exactly
        // on the slot.
        to += Vec3(rng_.Value01() * 0.6f - 0.3f, rng_.Value01() * 0.6f - 0.3f, 0);
        Note("drag " + card->Node()->name);
        driver_.DragCard(card, to, rng_.Range(1, 8));
    } else if (kind < 72) {
        Note("stock");
        driver_.PressStock();
        driver_.Frames(rng_.Range(0, 3));
    } else if (kind < 82) {
        if (track)
            TrackedUndo();
        else {
            Note("undo (not followed)");
            driver_.PressUndo();
            driver_.Frames(rng_.Range(0, 40));
        }
        // Skips the bookkeeping at the end. Snapshots outdated by an undo that was not followed
        // are found in TrackedUndo, where their group count no longer matches.
        return;
    } else if (kind < 86) {
        Note("hint");
        driver_.PressHint();
    } else if (kind < 89 && options_.themes && play) {
        Note("theme");
        play->ChangeStyleCards(rng_.Range(0, 2) ? Enums::Themes::Candy : Enums::Themes::Default);
    } else if (kind < 92 && options_.hands) {
        Note("hand");
        DialogOptions::OnHandleChanged(rng_.Range(0, 2) == 1);
    } else if (kind < 95 && options_.rotations) {
        Note("rotate");
        // Swapping width and height turns portrait into landscape and back.
        engine_.SetScreenSize(engine_.ScreenHeight(), engine_.ScreenWidth());
    } else if (kind < 97 && options_.dialogs && DialogSystem::Instance()) {
        Note("dialog");
        const int which = rng_.Range(0, 3);
        if (which == 0) DialogSystem::Instance()->ShowDialogOptions();
        else if (which == 1) DialogSystem::Instance()->ShowDialogThemes();
        else if (DialogSystem::Instance()->CurrentDialog) DialogSystem::Instance()->CurrentDialog->Hide();
    } else if (kind < 98 && options_.restarts && TouchEventSystem::Instance()) {
        Note("restart");
        TouchEventSystem::Instance()->DoRestartGame();
        ++stats_.restarts;
        // Snapshots of the abandoned game must not be compared with undos in the new one.
        taken_.clear();
        driver_.Frames(2);
        driver_.RunUntil([] { return GameDriver::IsWaitingForMode(); }, 5);
        driver_.ChooseMode(rng_.Range(0, 2) == 1);
        return;
    } else if (kind < 99 && options_.menus) {
        UseSettingsMenu();
    }
    // Between 0 and 11 frames, so the next action can arrive while cards are still moving.
    driver_.Frames(rng_.Range(0, 12));

    const size_t groupsAfter = Groups();
    // Exactly one new group means one undoable move, and the snapshot is what undoing it must
    // bring back. Going from 4 groups to 5 stores it under 5. An untracked move, or a count that
    // reaches 100, clears the list instead, since the stack would no longer match the history.
    if (track && groupsAfter == groupsBefore + 1 && groupsAfter < 100) {
        taken_.push_back({before, groupsAfter});
    } else if (groupsAfter != groupsBefore) {
        taken_.clear();  // the history changed in a way we did not follow
    }
}

// Opens the settings menu, flips one of its switches a few times and closes it again,
// each step at a random moment of the menu's slide.
void Soak::UseSettingsMenu() {
    TouchEventSystem* touch = TouchEventSystem::Instance();
    SceneNode* slot = engine_.Find("MenuSlot");
    auto* menu = slot ? slot->GetComponent<AnimationController>() : nullptr;
    SceneNode* bar = slot ? slot->FindChild("SettingsMenu") : nullptr;
    // Checked before anything is noted or opened, so a scene that lacks the menu is left as it
    // was.
    if (!touch || !menu || !bar) return;
    Note("settings menu");
    touch->TouchShowMenuSettings(menu);
    driver_.Frames(rng_.Range(0, 40));
    const char* switches[] = {"SoundSwitch", "MusicSwitch", "HandSwitch"};
    for (int i = rng_.Range(1, 4); i > 0; --i) {
        SceneNode* node = bar->FindChild(switches[rng_.Range(0, 3)]);
        auto* toggle = node ? node->GetComponent<ToggleView>() : nullptr;
        // A switch that is not found uses up its turn, and the loop goes on so that the menu still
        // gets closed.
        if (!toggle) continue;
        Note(std::string("switch ") + node->name);
        toggle->SetIsOn(!toggle->IsOn());
        driver_.Frames(rng_.Range(0, 30));
    }
    touch->TouchHideMenuSettings(menu);
}

// Undoes one group and, if the newest snapshot belongs to that group, compares the table with it.
void Soak::TrackedUndo() {
    Note("undo");
    const size_t groups = Groups();
    const int moves = Contains::Moves();
    driver_.PressUndo();
    driver_.RunUntil([] { return !UndoSystem::Instance() || UndoSystem::Instance()->IsReadyUndo; }, 3);
    // The undo being ready again is not enough: the comparison needs a table on which no tween is
    // running.
    driver_.RunUntil([] { return GameDriver::NothingFlies(); }, 3);
    // Adding 1 on this side avoids subtracting from an unsigned count that may be 0. An unchanged
    // count means nothing was undone and the snapshots stay valid; any other change drops them.
    if (Groups() + 1 != groups) {
        if (Groups() != groups) taken_.clear();
        return;
    }
    if (Contains::Moves() != moves) problems_.push_back("an undo changed the move count");
    // The newest snapshot must carry the count from before this undo. With 5 groups then, only an
    // entry stored under 5 describes the table to expect.
    if (taken_.empty() || taken_.back().groupsAfter != groups) {
        taken_.clear();
        return;
    }
    const TableSnapshot now = TableSnapshot::Take();
    // A reference into taken_, so the entry may be popped only after the comparison and its
    // message are done.
    const TableSnapshot& expected = taken_.back().before;
    if (!now.SameTable(expected) || now.score != expected.score)
        problems_.push_back("undo did not restore the table:\n expected" + expected.Describe() + " got" + now.Describe());
    taken_.pop_back();
    ++stats_.undosCompared;
}
