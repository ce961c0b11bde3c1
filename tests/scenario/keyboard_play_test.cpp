// The keyboard on the real scenes: the focus ring's places, a whole game played with keys
// alone, a card picked up and laid down or put back, and the focus after a dialog and a
// re-layout. Keys go in as the engine's key presses, as every backend sends them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <set>
#include <tuple>
#include <vector>

#include "cards/card_behaviour.h"
#include "content/scenes/game_session.h"
#include "core/contains.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "play/undo_system.h"
#include "scenario/keyboard_session.h"
#include "support/game/keyboard_player.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "platform/ui/button_view.h"
#include "platform/ui/toggle_view.h"
#include "ui/button_focus.h"
#include "ui/dialog_options.h"
#include "ui/dialog_system.h"
#include "ui/table_focus.h"

namespace {

using Place = TableFocus::Place;
using Kind = TableFocus::PlaceKind;

// Adds up the four foundation piles. A finished game gives 52, the whole deck.
int OnFoundations() {
    int n = 0;
    for (int f = 0; f < 4; ++f)
        n += static_cast<int>(ResultCardsManager::Instance()->Pile(static_cast<Enums::ResultManager>(f))->size());
    return n;
}

// Lists 13 sizes in a fixed order: tableau piles 0 to 6, foundations 0 to 3, the stock, then the
// waste. Two lists can be compared entry by entry, but they hold counts only, so a test that cares
// which card moved has to check that card as well.
std::vector<size_t> PileSizes() {
    std::vector<size_t> sizes;
    for (int k = 0; k < 7; ++k) sizes.push_back(PlayingCardsManager::Instance()->Pile(static_cast<Enums::CardPlayingEnums>(k))->size());
    for (int f = 0; f < 4; ++f) sizes.push_back(ResultCardsManager::Instance()->Pile(static_cast<Enums::ResultManager>(f))->size());
    sizes.push_back(HidenCardsManager::Instance()->cardsUsingLock.size());
    sizes.push_back(HidenCardsManager::Instance()->cardUsingUnlock.size());
    return sizes;
}

// What a move leaves behind that the player or the undo can see.
struct Outcome {
    int moves = 0;
    int score = 0;
    // The number of saved undo states. Comparing it shows whether two ways of playing a move leave
    // the same undo history, which the pile sizes alone would not tell.
    size_t undoStates = 0;
    std::vector<size_t> piles;
    // The defaulted comparison covers every member, so a field added here is checked by the tests
    // at once, without another line in them.
    bool operator==(const Outcome&) const = default;
};

// The values are given in the order the fields are declared in, so reordering the fields means
// reordering this list. It reads the singletons of the running game, which is why the callers take
// it inside the block that holds their session.
Outcome Now() {
    return {Contains::Moves(), Contains::Score, UndoSystem::Instance()->states.size(), PileSizes()};
}

// These deals are won by following the hint (seeds 2, 4, 7, 9 and 11 of the first twenty in
// Easy); seed 2 is played here.
constexpr uint64_t kWonSeed = 2;

TEST(KeyboardPlay, AWholeGameIsWonWithTheKeysAlone) {
    Log::Capture log;
    KeyboardSession k(kWonSeed);
    ASSERT_TRUE(k.s.StartDealtGame(Enums::ModeGame::Easy));
    EXPECT_TRUE(k.player.PlayGame(1500));
    k.s.Seconds(4);  // the end collection
    EXPECT_EQ(OnFoundations(), 52);
    // Full foundations alone would not show that the counter ran during play, so the move count is
    // given a lower bound of its own.
    EXPECT_GT(Contains::Moves(), 50);
}

// Plays the same first move of deal 3 in two separate sessions, once tapped and once keyed, and
// compares what each leaves behind. The seed has to be the same in both, or the outcomes would
// come from different tables.
TEST(KeyboardPlay, EnterOnACardDoesWhatATapDoes) {
    Log::Capture log;
    Outcome tapped, keyed;
    TableauMove move;
    {
        KeyboardSession k(3);
        ASSERT_TRUE(k.s.StartDealtGame());
        move = FindTableauMove();
        ASSERT_NE(move.card, nullptr);
        k.s.TapWorld(move.card->Node()->Position());
        k.s.Settle();
        tapped = Now();
    }
    {
        KeyboardSession k(3);
        ASSERT_TRUE(k.s.StartDealtGame());
        // Without this reading the test would also pass if neither the tap nor the key did
        // anything, since two untouched tables are equal too.
        const Outcome before = Now();
        // The move is searched for again because the card pointer found above belongs to the first
        // session's table. The same deal gives the same move.
        move = FindTableauMove();
        // Depth counts down from the top card of the pile. In a pile of three, depth 0 is the top
        // card and depth 1 the one below it, which leaves one card behind when it moves with the
        // card above.
        ASSERT_TRUE(k.player.Steer({Kind::Tableau, move.from}, move.depth));
        k.Press(Key::Enter);
        k.s.Settle();
        keyed = Now();
        EXPECT_NE(keyed, before) << "the card moved";
    }
    EXPECT_EQ(keyed, tapped);
}

// Compares a pointer drag with the keyboard's pick up, aim and lay down, again on two sessions of
// one deal. Each half also checks that the card arrived, so two failed moves cannot pass as equal.
TEST(KeyboardPlay, APickedUpCardLaidDownMovesAsADragDoes) {
    Log::Capture log;
    Outcome dragged, keyed;
    {
        KeyboardSession k(3);
        ASSERT_TRUE(k.s.StartDealtGame());
        const TableauMove move = FindTableauMove();
        ASSERT_NE(move.card, nullptr);
        const Vec3 from = move.card->Node()->Position();
        // The drop point is taken from the target pile's last position, so the drag ends where
        // that pile has its end and not at a fixed spot on the screen.
        const Vec3 to = PlayingCardsManager::Instance()->GetLastPositionInHolder(static_cast<Enums::CardPlayingEnums>(move.to));
        k.s.backend.DragWorld(from, to);
        k.s.Settle();
        dragged = Now();
        ASSERT_TRUE(PlayingCardsManager::Instance()->IsExistsThisCard(move.card, static_cast<Enums::CardPlayingEnums>(move.to)));
    }
    {
        KeyboardSession k(3);
        ASSERT_TRUE(k.s.StartDealtGame());
        const TableauMove move = FindTableauMove();
        ASSERT_TRUE(k.player.Steer({Kind::Tableau, move.from}, move.depth));
        k.Press(Key::M);
        TableFocus* focus = TableFocus::Instance();
        ASSERT_EQ(focus->HeldCard(), move.card);
        // While a card is held, steering moves the aim and the card stays in hand. The pile is
        // steered to explicitly so that the test does not depend on where the pick-up aims first.
        ASSERT_TRUE(k.player.Steer({Kind::Tableau, move.to}));
        // This has to be asked before Enter, because laying the card down ends the hold and with
        // it the target.
        EXPECT_TRUE(focus->TargetAccepts());
        k.Press(Key::Enter);
        k.s.Settle();
        keyed = Now();
        EXPECT_FALSE(focus->IsHolding());
        EXPECT_TRUE(PlayingCardsManager::Instance()->IsExistsThisCard(move.card, static_cast<Enums::CardPlayingEnums>(move.to)));
        // The focus goes along with the card to its new pile and does not stay on the pile it was
        // picked up from.
        EXPECT_EQ(focus->Focused(), (Place{Kind::Tableau, move.to}));
    }
    EXPECT_EQ(keyed, dragged);
}

TEST(KeyboardPlay, EscapePutsAHeldCardBackAndARefusingPileSendsItHome) {
    Log::Capture log;
    KeyboardSession k(3);
    ASSERT_TRUE(k.s.StartDealtGame());
    const TableauMove move = FindTableauMove();
    ASSERT_NE(move.card, nullptr);
    // The position and the sizes are read before the card is lifted. Both ways of giving it up,
    // Escape and a refused Enter, are measured against these same values.
    const Vec3 home = move.card->Node()->Position();
    const std::vector<size_t> piles = PileSizes();
    ASSERT_TRUE(k.player.Steer({Kind::Tableau, move.from}, move.depth));
    TableFocus* focus = TableFocus::Instance();

    k.Press(Key::M);
    ASSERT_TRUE(focus->IsHolding());
    EXPECT_NE(move.card->Node()->Position(), home) << "the held card hovers over its target";
    k.Press(Key::Escape);
    k.s.Settle();
    EXPECT_FALSE(focus->IsHolding());
    EXPECT_EQ(PileSizes(), piles);
    // A small tolerance is used because the card travels back to its place, and float positions
    // need not match bit for bit.
    EXPECT_LT((move.card->Node()->Position() - home).Magnitude(), 0.01f);
    EXPECT_EQ(focus->Focused(), (Place{Kind::Tableau, move.from}));
    EXPECT_EQ(focus->Depth(), move.depth);
    // Escape was used up by the held card, so it must not open a dialog in the same press.
    EXPECT_EQ(DialogSystem::Instance()->CurrentDialog.Get(), nullptr);

    // Aimed at a foundation that refuses it: the ring says so, and Enter sends it home.
    k.Press(Key::M);
    ASSERT_TRUE(focus->IsHolding());
    ASSERT_TRUE(k.player.Steer({Kind::Foundation, 0}));
    // If the foundation would take this card there is no refusal to test, so the rest is skipped.
    // The Escape half above has already run by then.
    if (move.card->CanPlaceOnFoundation(Enums::ResultManager::holderOne)) GTEST_SKIP() << "the deal's card fits";
    EXPECT_FALSE(focus->TargetAccepts());
    k.Press(Key::Enter);
    k.s.Settle();
    EXPECT_FALSE(focus->IsHolding());
    EXPECT_EQ(PileSizes(), piles);
    EXPECT_LT((move.card->Node()->Position() - home).Magnitude(), 0.01f);
}

TEST(KeyboardPlay, KeysWaitWhileACardIsHeld) {
    Log::Capture log;
    KeyboardSession k(3);
    ASSERT_TRUE(k.s.StartDealtGame());
    const TableauMove move = FindTableauMove();
    ASSERT_TRUE(k.player.Steer({Kind::Tableau, move.from}, move.depth));
    k.Press(Key::M);
    // Read after the pick-up, so the comparison shows only what the three keys did and not what
    // lifting the card may have changed.
    const std::vector<size_t> piles = PileSizes();
    // The keys for turning the stock, undoing and asking for a new game. Each would change a pile
    // or open a dialog if it got through, and both are checked below.
    for (Key key : {Key::D, Key::U, Key::N}) k.Press(key);
    k.s.Settle();
    EXPECT_EQ(PileSizes(), piles);
    EXPECT_EQ(DialogSystem::Instance()->CurrentDialog.Get(), nullptr);
    EXPECT_TRUE(TableFocus::Instance()->IsHolding());
}

// Every place and every face-up card of every pile is reached by the arrows alone, in all
// four layouts: a search over single presses from every position the focus can hold.
class KeyboardLayouts : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

// Builds the set of positions the table should offer, then collects those the arrows really reach,
// starting from where the ring first shows. The two sets must match. The table is first given a
// run and a waste card, so that climbing within a pile and visiting the waste are part of the
// search.
TEST_P(KeyboardLayouts, EveryFocusPositionIsReachedByTheArrows) {
    Log::Capture log;
    const auto [portrait, right] = GetParam();
    KeyboardSession k(4, portrait ? 800 : 1280, portrait ? 1280 : 800);
    // The hand is set before the deal, so the cards are laid out for it from the start.
    Contains::SetIsRightHanded(right);
    ASSERT_TRUE(k.s.StartDealtGame());
    // A run of two face-up cards somewhere, and a card on the waste.
    const TableauMove move = FindTableauMove();
    ASSERT_NE(move.card, nullptr);
    // Dropping a card on another pile leaves at least two face-up cards there, which gives that
    // pile a depth 1 to reach.
    k.s.backend.DragWorld(move.card->Node()->Position(),
                          PlayingCardsManager::Instance()->GetLastPositionInHolder(static_cast<Enums::CardPlayingEnums>(move.to)));
    k.s.Settle();
    // An empty waste cannot keep the focus, so a card is turned to make it a real place for the
    // search.
    k.Press(Key::D);
    k.s.Settle();
    TableFocus* focus = TableFocus::Instance();
    k.Press(Key::Left);  // shows the ring
    ASSERT_TRUE(focus->IsShown());

    using Position = std::pair<int, int>;  // place code, depth
    // Packs a place into one number. The index goes no higher than 6, so ten per kind keeps the
    // codes apart: kind 2 with index 6 gives 26, and kind 3 starts at 30.
    auto code = [](const Place& p) { return static_cast<int>(p.kind) * 10 + p.index; };
    // The stock and the waste give 2 positions and the foundations 4. With one card moved on a
    // fresh deal, the tableau adds 8: one for each of six piles and two for the pile with the run.
    // That makes 14.
    std::set<Position> expected = {{code({Kind::Stock, 0}), 0}, {code({Kind::Waste, 0}), 0}};
    for (int f = 0; f < 4; ++f) expected.insert({code({Kind::Foundation, f}), 0});
    for (int t = 0; t < 7; ++t) {
        int up = 0;
        for (CardBehaviour* c : *PlayingCardsManager::Instance()->Pile(static_cast<Enums::CardPlayingEnums>(t))) up += c->IsUnlocked();
        // An empty pile still counts as one position, at depth 0, since a king can be laid there.
        // Face-down cards add none.
        for (int d = 0; d < std::max(1, up); ++d) expected.insert({code({Kind::Tableau, t}), d});
    }
    std::set<Position> seen = {{code(focus->Focused()), focus->Depth()}};
    std::vector<std::pair<Place, int>> frontier = {{focus->Focused(), focus->Depth()}};
    // A depth-first search. A position enters the frontier only when it is new to the seen set, so
    // each is expanded once and the loop ends when the arrows lead nowhere new.
    while (!frontier.empty()) {
        const auto [place, depth] = frontier.back();
        frontier.pop_back();
        for (Key arrow : {Key::Left, Key::Right, Key::Up, Key::Down}) {
            // The previous arrow has moved the focus, so it is put back before the next one.
            // Otherwise the four presses would start from different positions.
            focus->FocusOn(place, depth);
            k.Press(arrow);
            const Position reached{code(focus->Focused()), focus->Depth()};
            if (seen.insert(reached).second) frontier.push_back({focus->Focused(), focus->Depth()});
        }
    }
    // Equality checks both directions: a position missing from the seen set cannot be reached by
    // arrows, and an extra one means the focus stopped where there is nothing to focus.
    EXPECT_EQ(seen, expected);
    // Guards the set-up. If the drag had not made a run, the sets could still match without a
    // single step up a pile having been tried.
    EXPECT_TRUE(expected.count({code({Kind::Tableau, move.to}), 1})) << "a pile with a run to climb";
    // The hand is set through a static call and not through the session, so the test puts it back
    // itself.
    Contains::SetIsRightHanded(false);
}

// Two booleans combined give the four layouts: portrait or landscape, each for the left and the
// right hand.
INSTANTIATE_TEST_SUITE_P(AllLayouts, KeyboardLayouts,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

// The ring is tied to a card or a place, not to a point on the screen. Each change of layout is
// therefore checked twice: the focused card is the same, and the ring stands where that card or
// place now is.
TEST(KeyboardPlay, TheRingFollowsItsCardThroughARotationAndAHandChange) {
    Log::Capture log;
    KeyboardSession k(3);
    ASSERT_TRUE(k.s.StartDealtGame());
    const TableauMove move = FindTableauMove();
    ASSERT_TRUE(k.player.Steer({Kind::Tableau, 6}));
    TableFocus* focus = TableFocus::Instance();
    CardBehaviour* card = focus->FocusedCard();
    ASSERT_NE(card, nullptr);
    const Vec3 before = focus->RingPosition();
    k.s.engine.SetScreenSize(800, 1280);
    k.s.Settle();
    EXPECT_EQ(focus->FocusedCard(), card);
    // Shows that the rotation really moved the card. Without it, a layout that ignored the new
    // size would pass the next check.
    EXPECT_NE(focus->RingPosition(), before);
    EXPECT_LT((focus->RingPosition() - card->Node()->Position()).Magnitude(), 0.01f);

    // The hand changes (as the Options switch does it): the ring stays on its card.
    DialogOptions::OnHandleChanged(true);
    k.s.Settle();
    EXPECT_EQ(focus->FocusedCard(), card);
    EXPECT_LT((focus->RingPosition() - card->Node()->Position()).Magnitude(), 0.01f);
    // The stock's place moves with the hand; the ring on it follows.
    focus->FocusOn({Kind::Stock, 0});
    const Vec3 rightHanded = focus->RingPosition();
    EXPECT_LT((rightHanded - HidenCardsManager::Instance()->TransformCardsHidden.Get()->Position()).Magnitude(), 0.01f);
    DialogOptions::OnHandleChanged(false);
    k.s.Settle();
    EXPECT_LT((focus->RingPosition() - HidenCardsManager::Instance()->TransformCardsHidden.Get()->Position()).Magnitude(), 0.01f);
    // The ring matching the stock would also hold if neither had moved, so the distance between
    // the two hands' places is checked too.
    EXPECT_GT((focus->RingPosition() - rightHanded).Magnitude(), 1.0f) << "the stock changed sides";
    focus->FocusOn({Kind::Tableau, 6});

    // A card held through a rotation goes home and is not left in the air.
    ASSERT_TRUE(k.player.Steer({Kind::Tableau, move.from}, move.depth));
    k.Press(Key::M);
    ASSERT_TRUE(focus->IsHolding());
    const std::vector<size_t> piles = PileSizes();
    k.s.engine.SetScreenSize(1280, 800);
    k.s.Settle();
    EXPECT_FALSE(focus->IsHolding());
    EXPECT_EQ(PileSizes(), piles);
    EXPECT_NE(move.card->Node()->Parent(), k.s.engine.FindRoot("MovingCards"));
    // Compared with the card's current target and not with a position saved earlier, because the
    // rotation has given its pile a new place.
    EXPECT_LT((move.card->Node()->Position() - move.card->targetPositionCards).Magnitude(), 0.01f);
    EXPECT_EQ(focus->Focused(), (Place{Kind::Tableau, move.from}));
}

TEST(KeyboardPlay, ADialogHidesTheRingAndHoldsOffTheArrowsAndTheFocusComesBack) {
    Log::Capture log;
    KeyboardSession k(3);
    ASSERT_TRUE(k.s.StartDealtGame());
    // A place other than the stock, where the focus starts, so that a focus restored after the
    // dialog cannot be mistaken for one that was reset.
    ASSERT_TRUE(k.player.Steer({Kind::Foundation, 1}));
    TableFocus* focus = TableFocus::Instance();
    k.Press(Key::N);
    k.s.Settle();
    ASSERT_NE(DialogSystem::Instance()->CurrentDialog.Get(), nullptr);
    EXPECT_FALSE(focus->IsShown());
    EXPECT_FALSE(k.s.engine.Find("Ring")->ActiveSelf());
    // Pressed while the ring is hidden. The focus must not wander unseen, or it would come back in
    // another place when the dialog closes.
    k.Press(Key::Left);
    EXPECT_EQ(focus->Focused(), (Place{Kind::Foundation, 1}));
    k.Press(Key::Escape);
    k.s.Settle();
    EXPECT_EQ(DialogSystem::Instance()->CurrentDialog.Get(), nullptr);
    EXPECT_TRUE(focus->IsShown());
    EXPECT_TRUE(k.s.engine.Find("Ring")->ActiveSelf());
    EXPECT_EQ(focus->Focused(), (Place{Kind::Foundation, 1}));
}

TEST(KeyboardPlay, TheFocusLeavesAWasteThatEmptiesAndAPileDepthThatIsGone) {
    Log::Capture log;
    KeyboardSession k(3);
    ASSERT_TRUE(k.s.StartDealtGame());
    TableFocus* focus = TableFocus::Instance();
    // No steering is needed: in a new game the focus is already on the stock, and Easy turns one
    // card.
    k.Press(Key::Enter);  // the stock turns
    k.s.Settle();
    ASSERT_EQ(HidenCardsManager::Instance()->cardUsingUnlock.size(), 1u);
    ASSERT_TRUE(k.player.Steer({Kind::Waste, 0}));
    k.Press(Key::U);  // undo: the waste is empty again
    k.s.Settle();
    EXPECT_EQ(focus->Focused(), (Place{Kind::Stock, 0}));
    // Depth 5 would be a face-down card, since the seventh pile is dealt six of those under one
    // face-up card. The depth is brought back to the range that exists, here only 0.
    focus->FocusOn({Kind::Tableau, 6}, 5);
    EXPECT_EQ(focus->Depth(), 0) << "the seventh pile shows one face-up card";
}


// Gives an empty string when no button has the focus, so the tests can compare names without
// checking for null first.
std::string FocusedName() {
    const SceneComponent* c = ButtonFocus::Instance()->Focused();
    return c && c->Node() ? c->Node()->name : "";
}

TEST(KeyboardButtons, TabCyclesThroughTheBottomButtonsBothWaysAndEnterPressesOne) {
    Log::Capture log;
    KeyboardSession k(3);
    ASSERT_TRUE(k.s.StartDealtGame());
    std::vector<std::string> forwards;
    // Seven presses for six buttons: the last one has to come round to the first again.
    for (int i = 0; i < 7; ++i) {
        k.Press(Key::Tab);
        forwards.push_back(FocusedName());
    }
    const std::vector<std::string> row = {"MenuButton",    "ThemesButton", "OptionsButton", "RestartButton",
                                          "HintButton",    "UndoButton",   "MenuButton"};
    EXPECT_EQ(forwards, row);
    EXPECT_TRUE(k.s.engine.Find("ButtonRing")->FindChild("Frame")->ActiveSelf());
    k.Press(Key::Tab, true);
    EXPECT_EQ(FocusedName(), "UndoButton");
    k.Press(Key::Tab, true);
    EXPECT_EQ(FocusedName(), "HintButton");

    // Enter on Restart asks, as its tap does; the dialog takes the focus.
    k.Press(Key::Tab, true);
    // Two steps back from Hint pass Restart and land on Options. One step forward then reaches
    // Restart, so the two directions are shown to undo each other.
    k.Press(Key::Tab, true);
    ASSERT_EQ(FocusedName(), "OptionsButton");
    k.Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "RestartButton");
    k.Press(Key::Enter);
    k.s.Settle();
    DialogInterface* dialog = DialogSystem::Instance()->CurrentDialog.Get();
    ASSERT_NE(dialog, nullptr);
    k.s.Frames(1);
    const SceneComponent* first = ButtonFocus::Instance()->Focused();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Node()->IsDescendantOf(dialog->Node())) << FocusedName();
    // Saves a picture only when the environment names a folder for it. The checks do not depend on
    // it.
    if (const char* dir = std::getenv("QUORVANE_SHOTS")) k.s.backend.Render().WritePng(std::string(dir) + "/dialog-focus.png");
    // Tab stays inside the dialog and comes round again.
    std::set<std::string> inDialog;
    // Six presses go twice round the three buttons, so a focus that slipped out of the dialog at
    // the wrap would show up.
    for (int i = 0; i < 6; ++i) {
        k.Press(Key::Tab);
        inDialog.insert(FocusedName());
        EXPECT_TRUE(ButtonFocus::Instance()->Focused()->Node()->IsDescendantOf(dialog->Node()));
    }
    EXPECT_EQ(inDialog, (std::set<std::string>{"CloseButton", "NoButton", "YesButton"}));
    // No closes it and the focus goes back to Restart; the game goes on.
    while (FocusedName() != "NoButton") k.Press(Key::Tab);
    k.Press(Key::Enter);
    k.s.Settle();
    EXPECT_EQ(DialogSystem::Instance()->CurrentDialog.Get(), nullptr);
    EXPECT_EQ(k.s.State(), Enums::StateGame::Playing);
    k.s.Frames(1);
    EXPECT_EQ(FocusedName(), "RestartButton");

    // An arrow gives the focus back to the table.
    k.Press(Key::Left);
    // The buttons and the table do not hold the focus together: an arrow clears the button's and
    // shows the table ring.
    EXPECT_EQ(ButtonFocus::Instance()->Focused(), nullptr);
    EXPECT_TRUE(TableFocus::Instance()->IsShown());
}

TEST(KeyboardButtons, TheOptionsSwitchesAreReachedAndFlippedByTheKeys) {
    Log::Capture log;
    KeyboardSession k(3);
    ASSERT_TRUE(k.s.StartDealtGame());
    while (FocusedName() != "OptionsButton") k.Press(Key::Tab);
    k.Press(Key::Enter);
    k.s.Settle();
    ASSERT_NE(DialogSystem::Instance()->CurrentDialog.Get(), nullptr);
    // Round the dialog until a switch has the focus.
    ToggleView* toggle = nullptr;
    // The cast gives null for a plain button, so the loop goes on to the next control. The limit
    // of 12 makes a dialog without a reachable switch fail the check below instead of looping on.
    for (int i = 0; i < 12 && !toggle; ++i) {
        k.Press(Key::Tab);
        toggle = dynamic_cast<ToggleView*>(ButtonFocus::Instance()->Focused());
    }
    ASSERT_NE(toggle, nullptr);
    const bool was = toggle->IsOn();
    k.Press(Key::Space);
    EXPECT_EQ(toggle->IsOn(), !was);
    // Enter flips the switch just as Space does, and the second flip also leaves the option as it
    // was found.
    k.Press(Key::Enter);
    EXPECT_EQ(toggle->IsOn(), was);
    k.Press(Key::Escape);
    k.s.Settle();
    EXPECT_EQ(DialogSystem::Instance()->CurrentDialog.Get(), nullptr);
    k.s.Frames(1);
    EXPECT_EQ(FocusedName(), "OptionsButton") << "the focus is given back";
}


TEST(KeyboardHelp, QuestionMarkOrF1ShowsTheKeysAndTheSameKeyOrEscapeClosesThem) {
    Log::Capture log;
    KeyboardSession k(3);
    ASSERT_TRUE(k.s.StartDealtGame());
    DialogSystem* dialogs = DialogSystem::Instance();
    struct Case {
        Key open;
        bool shift;
        Key close;
        bool closeShift;
    };
    // Each row opens the help one way and closes it another. The question mark comes in two forms,
    // as Shift with the slash key and as a key of its own, and both must work.
    const Case cases[] = {{Key::F1, false, Key::F1, false},
                          {Key::Slash, true, Key::Escape, false},
                          {Key::Question, false, Key::Enter, false}};  // Enter presses its OK
    for (const Case& c : cases) {
        k.Press(c.open, c.shift);
        k.s.Settle();
        ASSERT_NE(dialogs->CurrentDialog.Get(), nullptr) << static_cast<int>(c.open);
        EXPECT_EQ(dialogs->CurrentDialog.Get(), dialogs->dialogHelp.Get());
        EXPECT_NE(k.s.engine.Find("Keys Arrows"), nullptr);
        EXPECT_NE(k.s.engine.Find("Keys ?, F1"), nullptr);
        if (const char* dir = std::getenv("QUORVANE_SHOTS")) k.s.backend.Render().WritePng(std::string(dir) + "/help.png");
        k.Press(c.close, c.closeShift);
        k.s.Settle();
        EXPECT_EQ(dialogs->CurrentDialog.Get(), nullptr) << static_cast<int>(c.close);
        EXPECT_EQ(k.s.State(), Enums::StateGame::Playing);
    }
    // A plain slash is no key of the game; over another dialog the help waits.
    k.Press(Key::Slash);
    EXPECT_EQ(dialogs->CurrentDialog.Get(), nullptr);
    k.Press(Key::N);
    k.s.Settle();
    DialogInterface* restart = dialogs->CurrentDialog.Get();
    ASSERT_NE(restart, nullptr);
    k.Press(Key::F1);
    k.s.Settle();
    // Comparing the pointer shows that F1 neither closed the restart dialog nor put the help in
    // its place.
    EXPECT_EQ(dialogs->CurrentDialog.Get(), restart);
}


TEST(KeyboardPlay, ThePointerCanTakeOverACardTheKeyboardHolds) {
    Log::Capture log;
    KeyboardSession k(3);
    ASSERT_TRUE(k.s.StartDealtGame());
    const TableauMove move = FindTableauMove();
    ASSERT_NE(move.card, nullptr);
    ASSERT_TRUE(k.player.Steer({Kind::Tableau, move.from}, move.depth));
    k.Press(Key::M);
    ASSERT_TRUE(TableFocus::Instance()->IsHolding());
    // Read after the pick-up, which has already counted the move. The drag that finishes it must
    // leave the number alone, or one move would count twice.
    const int moves = Contains::Moves();
    const auto to = static_cast<Enums::CardPlayingEnums>(move.to);
    // The drag starts at the card's present position, where it hovers over its target, and not at
    // its old place in the pile.
    k.s.backend.DragWorld(move.card->Node()->Position(), PlayingCardsManager::Instance()->GetLastPositionInHolder(to));
    k.s.Settle();
    EXPECT_TRUE(PlayingCardsManager::Instance()->IsExistsThisCard(move.card, to));
    EXPECT_NE(move.card->Node()->Parent(), k.s.engine.FindRoot("MovingCards"));
    EXPECT_FALSE(TableFocus::Instance()->IsHolding());
    EXPECT_EQ(Contains::Moves(), moves) << "one move, counted when the keyboard took the card";
}


TEST(KeyboardButtons, TabAndEnterChooseTheModeOnTheModePanel) {
    Log::Capture log;
    KeyboardSession k(3);
    // Stops before a mode is chosen, because the panel itself is what the keys have to work here.
    ASSERT_TRUE(k.s.ReachWaiting());
    k.s.Frames(1);
    EXPECT_EQ(FocusedName(), "EasyButton") << "the panel takes the focus";
    k.Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "HardButton");
    k.Press(Key::Enter);
    ASSERT_TRUE(k.s.RunUntil([&] { return k.s.State() == Enums::StateGame::Playing; }, 20));
    EXPECT_EQ(GameManager::Instance()->ModeGame, Enums::ModeGame::Hard);
    k.s.Settle();
    k.Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "MenuButton") << "the panel has gone: the bottom row again";
}

}  // namespace
