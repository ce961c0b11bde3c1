// The four table layouts and the orientation watch: exactly one layout root in force,
// the routines paused until the piles are laid out again one frame later.

#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/scene_component.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "support/game/test_table.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/dialog_options.h"
#include "ui/mutil_resolution.h"

namespace {

// The values double as indexes into the root arrays of ActiveRoot and RootNode, so the order here
// and the order of both arrays must stay the same. NotExactlyOne is 4, one past the last root, and
// is no valid index.
enum Root { PortraitLeft, PortraitRight, LandscapeLeft, LandscapeRight, NotExactlyOne };

// Walks all four roots instead of stopping at the first active one, so that two roots in force at
// once are noticed. With PortraitLeft and LandscapeLeft both active, active ends as 2 but count is
// 2, and the result is NotExactlyOne, the same as when no root is active.
Root ActiveRoot(const GamePlay& play) {
    SceneNode* roots[] = {play.PortraitLeftTransform, play.PortraitRightTransform, play.LandscapeLeftTransform,
                          play.LandscapeRightTransform};
    int active = NotExactlyOne, count = 0;
    for (int i = 0; i < 4; ++i)
        if (roots[i]->ActiveSelf()) {
            active = i;
            ++count;
        }
    return count == 1 ? static_cast<Root>(active) : NotExactlyOne;
}

// The index is not checked: root must be one of the four real layouts, not NotExactlyOne.
SceneNode* RootNode(const GamePlay& play, Root root) {
    SceneNode* roots[] = {play.PortraitLeftTransform, play.PortraitRightTransform, play.LandscapeLeftTransform,
                          play.LandscapeRightTransform};
    return roots[root];
}

// Stores the value under its own type, since the type is part of what the tests vary. A null value
// leaves the key missing.
void StoreHand(PreferenceStore& store, const PreferenceStore::Value* value) {
    // Deleting first keeps the value of an earlier case, possibly of another type, from showing
    // through.
    store.DeleteKey("RightHanded");
    if (!value) return;
    // get_if gives null for a type the variant does not hold, so at most one of the three setters
    // runs.
    if (auto* i = std::get_if<int32_t>(value)) store.SetInt("RightHanded", *i);
    if (auto* f = std::get_if<float>(value)) store.SetFloat("RightHanded", *f);
    if (auto* s = std::get_if<std::string>(value)) store.SetString("RightHanded", *s);
}

// Every card of the tableau and the foundations rests at its pile's current anchor.
void ExpectPilesAtCurrentAnchors(TestTable& table) {
    for (int k = 0; k < 7; ++k) {
        const auto& pile = *table.tableau->Pile(static_cast<Enums::CardPlayingEnums>(k));
        for (CardBehaviour* card : pile) {
            // Each card must share the anchor's x, while the full position is asked of the front
            // card alone. Later cards of a pile may therefore be offset from the anchor in the
            // other directions.
            EXPECT_FLOAT_EQ(card->Node()->Position().x, table.TableauAnchor(k).x) << "tableau " << k + 1;
            // A card still under way would make the positions read here passing ones, so callers
            // must let the cards come to rest first.
            EXPECT_FALSE(table.engine.Tweens().HasTweens(card->Node()));
        }
        if (!pile.empty()) {
            EXPECT_EQ(pile.front()->Node()->Position(), table.TableauAnchor(k)) << "tableau " << k + 1;
        }
    }
    // Foundation cards lie exactly on one another, so here every card is compared with the whole
    // anchor position.
    for (int k = 0; k < 4; ++k)
        for (CardBehaviour* card : *table.foundations->Pile(static_cast<Enums::ResultManager>(k)))
            EXPECT_EQ(card->Node()->Position(), table.FoundationAnchor(k)) << "foundation " << k + 1;
}

class LayoutTest : public ArrangedTableFixture {
protected:
    // The base set-up has to run first because it provides the table. The final check fixes the
    // starting point the tests count on, landscape with the left hand; if it fails, the test body
    // is not run.
    void SetUp() override {
        ArrangedTableFixture::SetUp();
        table->Arrange(MidGameLayout());
        ASSERT_EQ(ActiveRoot(*play()), LandscapeLeft);
    }
    GamePlay* play() const { return table->gamePlay; }
};

// Calls the switch directly, without turning the screen, so the outcome depends on the requested
// orientation and the stored hand alone.
TEST_F(LayoutTest, SwitchUsesTheLayoutOfTheStoredHandAndItsAnchors) {
    using Value = PreferenceStore::Value;
    // The integer 1 is the one value that selects a right-hand layout; 0, 2, -1, a missing key,
    // the float 1.0 and the string "1" all give the left one. The rows run on one table, each
    // starting from the layout the row before left. The last two thus go from portrait right to
    // landscape right, a change of orientation with the right hand kept.
    const struct {
        bool portrait;
        bool stored;
        Value hand;
        Root expected;
    } cases[] = {
        {true, true, int32_t{1}, PortraitRight},       {true, true, int32_t{0}, PortraitLeft},
        {true, true, int32_t{2}, PortraitLeft},        {true, true, int32_t{-1}, PortraitLeft},
        {true, false, int32_t{0}, PortraitLeft},       {true, true, 1.0f, PortraitLeft},
        {true, true, std::string("1"), PortraitLeft},  {false, true, int32_t{1}, LandscapeRight},
        {false, true, int32_t{0}, LandscapeLeft},      {false, true, int32_t{2}, LandscapeLeft},
        {false, false, int32_t{0}, LandscapeLeft},     {false, true, 1.0f, LandscapeLeft},
        {true, true, int32_t{1}, PortraitRight},       {false, true, int32_t{1}, LandscapeRight},
    };
    for (const auto& c : cases) {
        // With stored false the hand in the row is ignored and the key stays deleted.
        StoreHand(engine.Preferences(), c.stored ? &c.hand : nullptr);
        if (c.portrait)
            play()->UpdatePortrait();
        else
            play()->UpdateLandscape();
        const std::string label = std::string(c.portrait ? "portrait " : "landscape ") +
                                  (c.stored ? testing::PrintToString(c.hand) : "missing");
        // A wrong root makes the anchor comparisons below meaningless, so the test stops here.
        ASSERT_EQ(ActiveRoot(*play()), c.expected) << label;
        SceneNode* root = RootNode(*play(), c.expected);
        // The anchors are compared before any frame has run: they change within the switch itself,
        // and only the cards follow later. The first and last tableau piles, the last foundation,
        // the stock and the waste stand for the whole set.
        EXPECT_EQ(table->TableauAnchor(0), root->FindChild("Tableau1")->Position()) << label;
        EXPECT_EQ(table->TableauAnchor(6), root->FindChild("Tableau7")->Position()) << label;
        EXPECT_EQ(table->FoundationAnchor(3), root->FindChild("Foundation4")->Position()) << label;
        EXPECT_EQ(table->StockAnchor(), root->FindChild("Stock")->Position()) << label;
        EXPECT_EQ(table->WasteAnchor(), root->FindChild("Waste")->Position()) << label;
        // One frame carries out the pending re-layout, after which the cards must have caught up
        // with the anchors.
        table->Frames(1);
        ExpectPilesAtCurrentAnchors(*table);
    }
}

TEST_F(LayoutTest, SwitchPausesTheRoutinesAndLaysThePilesOutAgainOneFrameLater) {
    // Taken before the switch, so that the end of the test can show that the re-layout moved the
    // cards without changing what lies where.
    const TableSnapshot before = table->Snapshot();
    CardBehaviour* five = table->Card("5C");
    const Vec3 oldPlace = five->Node()->Position();

    play()->UpdatePortrait();
    // The pause and the pending ResortCards call belong together: the call lays the piles out and
    // lets the routines go on. Both must be set as soon as the switch returns and both gone one
    // frame later.
    EXPECT_TRUE(engine.Routines().IsPaused());
    EXPECT_TRUE(play()->IsInvoking("ResortCards"));
    EXPECT_EQ(five->Node()->Position(), oldPlace) << "nothing moves before the re-layout";

    table->Frames(1);
    EXPECT_FALSE(engine.Routines().IsPaused());
    EXPECT_FALSE(play()->IsInvoking("ResortCards"));
    // The five of clubs is the first card of the first pile, so it must lie on the anchor itself
    // and not merely share its x.
    EXPECT_EQ(five->Node()->Position(), table->TableauAnchor(0));
    ExpectPilesAtCurrentAnchors(*table);
    // SameTable is used in place of plain equality because the cards have moved to other
    // positions.
    EXPECT_TRUE(table->Snapshot().SameTable(before));
}

// Counts how often a routine is resumed around a switch. It goes from 1 at the start to 1 after
// the paused frame and 2 after the next, so the routine loses one frame and then continues from
// where it was waiting.
TEST_F(LayoutTest, PausedRoutinesWaitForTheRelayout) {
    int steps = 0;
    // The coroutine reads steps through the lambda object, not through a copy in its own frame.
    // The lambda must therefore stay a named local that outlives the routine; calling a temporary
    // one would leave the reference dangling after the first wait.
    auto counter = [&steps]() -> TimedRoutine {
        for (;;) {
            ++steps;
            co_await WaitFrame();
        }
    };
    RoutineHandle handle = play()->StartRoutine(counter());
    // StartRoutine runs the body up to its first wait at once, so one step is counted before any
    // frame.
    ASSERT_EQ(steps, 1);
    play()->UpdateLandscape();
    table->Frames(1);  // the re-layout comes after this frame's routines
    EXPECT_EQ(steps, 1);
    table->Frames(1);
    EXPECT_EQ(steps, 2);
    // The loop has no end of its own and uses locals of this test, so it must be stopped before
    // they go out of scope.
    play()->StopRoutine(handle);
}

TEST_F(LayoutTest, SeveralSwitchesInOneFrameGiveOneRelayoutInTheLastLayout) {
    // Other calls may already be pending, so the test measures the increase: three switches must
    // add one call, not three.
    const size_t scheduled = engine.Calls().Count();
    play()->UpdatePortrait();
    play()->UpdateLandscape();
    play()->UpdatePortrait();
    EXPECT_EQ(engine.Calls().Count(), scheduled + 1);
    // The last request wins, and the roots follow it at once, before the shared re-layout has run.
    EXPECT_EQ(ActiveRoot(*play()), PortraitLeft);
    table->Frames(1);
    EXPECT_FALSE(engine.Routines().IsPaused());
    ExpectPilesAtCurrentAnchors(*table);
}

// A flight aims at a place in the old layout. The switch therefore ends it on the spot, and the
// re-layout then moves the card like any other one of its pile.
TEST_F(LayoutTest, CardInFlightLandsAtOnceAndIsThenLaidOutInTheNewLayout) {
    CardBehaviour* nine = table->Card("9C");
    table->TapCard(nine);
    ASSERT_TRUE(engine.Tweens().HasTweens(nine->Node())) << "the tap sent the card on its way";
    // Held by reference, so the check after the switch sees the live pile. The card belongs to its
    // new pile from the tap on, while its picture is still flying.
    const auto& pile = *table->tableau->Pile(Enums::CardPlayingEnums::holderOne);
    ASSERT_EQ(pile.back(), nine);

    play()->UpdatePortrait();
    // No frame has run since the switch, so the flight was ended by the switch itself.
    EXPECT_FALSE(engine.Tweens().HasTweens(nine->Node()));
    EXPECT_EQ(nine->Node()->Position(), nine->targetPositionCards) << "landed at the end of its flight";

    table->Frames(1);
    ExpectPilesAtCurrentAnchors(*table);
    EXPECT_EQ(pile.back(), nine);
    EXPECT_FLOAT_EQ(nine->Node()->Position().x, table->TableauAnchor(0).x);
}

// The hint must survive the switch and go one frame later, when the piles are laid out. Its list
// of cards must be emptied together with the flag.
TEST_F(LayoutTest, HintShownBeforeASwitchIsDismissedByTheRelayout) {
    play()->ShowHintGame();
    ASSERT_TRUE(play()->IsShowHint);
    play()->UpdateLandscape();
    EXPECT_TRUE(play()->IsShowHint) << "dismissed by the re-layout, not by the switch";
    table->Frames(1);
    EXPECT_FALSE(play()->IsShowHint);
    EXPECT_TRUE(play()->hintCards.empty());
}

// After the piles are laid out again, a press on a pile reaches its top card: the cards
// under the new anchors draw, and take the pointer, in the piles' order.
TEST_F(LayoutTest, APressOnAPileReachesItsTopCardAfterHandChangesAndRotations) {
    enum Switch { Hand, Rotation };
    // The sequences share one table, and each continues with the hand and screen size the one
    // before left. Later sequences thus start from other layouts than the first, and both orders
    // of hand change and rotation are covered.
    const std::vector<std::vector<Switch>> sequences = {
        {Hand}, {Rotation}, {Hand, Rotation}, {Rotation, Hand}, {Hand, Rotation, Hand, Rotation}};
    for (const auto& sequence : sequences) {
        std::string label;
        for (Switch s : sequence) {
            label += s == Hand ? "hand " : "rotation ";
            if (s == Hand) {
                // Passing the opposite of the current hand makes every step a real change.
                DialogOptions::OnHandleChanged(!Contains::IsRightHanded());
            } else {
                // Exchanging height and width turns the screen, for example from 1280x800 to
                // 800x1280.
                engine.SetScreenSize(engine.ScreenHeight(), engine.ScreenWidth());
            }
            table->Frames(2);  // the switch is seen, then the re-layout
        }
        ASSERT_FALSE(play()->IsInvoking("ResortCards")) << label;
        // Each row names the top card of a pile and the card directly beneath it; null means there
        // is no card beneath to compare.
        const struct {
            const char* top;
            const char* under;
        } piles[] = {{"2H", "AH"}, {"TH", "5C"}, {"9C", nullptr}};
        for (const auto& pile : piles) {
            CardBehaviour* top = table->Card(pile.top);
            // Its middle: in this test table's portrait layouts the top row overlaps the
            // upper edge of the first tableau cards.
            const Vec3 at = table->ToScreen(top->Node()->Position());
            SceneComponent* reached = engine.Input().ReceiverAt(at);
            ASSERT_NE(reached, nullptr) << label << pile.top;
            // Nodes are compared, not components, because the receiver may be a different
            // component on the card's node.
            EXPECT_EQ(reached->Node(), top->Node()) << label << "a press on " << pile.top;
            if (pile.under) {
                CardBehaviour* under = table->Card(pile.under);
                // Siblings with a higher index are drawn later and take the pointer first, so the
                // covered card needs the lower index.
                EXPECT_LT(under->Node()->SiblingIndex(), top->Node()->SiblingIndex()) << label << pile.under;
            }
        }
    }
}

// The orientation watch.
class OrientationTest : public LayoutTest {};

TEST_F(OrientationTest, SwitchesOnTheFirstFrameTheScreenTurns) {
    // Portrait means strictly narrower than high: 799x800 is portrait, while 800x800 and 801x800
    // are landscape. The field switches says whether the orientation differs from the step before.
    // Going from 800x1280 to 700x1280 changes the size but not the orientation, and so must not
    // cause a re-layout.
    const struct {
        int width, height;
        bool portrait;
        bool switches;
    } steps[] = {
        {1280, 800, false, false}, {800, 1280, true, true},   {700, 1280, true, false},
        {800, 800, false, true},   {801, 800, false, false},  {799, 800, true, true},
        {1280, 800, false, true},
    };
    CardBehaviour* five = table->Card("5C");
    for (const auto& s : steps) {
        // A card pushed off its place shows whether the piles were laid out again.
        const Vec3 place = five->Node()->Position();
        five->Node()->SetPosition(place + Vec3(0, 100, 0));
        engine.SetScreenSize(s.width, s.height);
        // The first frame lets the watcher see the new size and switch the root; the second,
        // further down, runs the re-layout if one was requested.
        table->Frames(1);
        const std::string label = std::to_string(s.width) + "x" + std::to_string(s.height);
        EXPECT_EQ(table->resolution->IsPortrait, s.portrait) << label;
        EXPECT_EQ(ActiveRoot(*play()), s.portrait ? PortraitLeft : LandscapeLeft) << label;
        table->Frames(1);
        EXPECT_FALSE(engine.Routines().IsPaused()) << label;
        if (s.switches) {
            EXPECT_EQ(five->Node()->Position(), table->TableauAnchor(0)) << label;
            // Checked only after a switch, because otherwise the card is still pushed away from
            // its anchor.
            ExpectPilesAtCurrentAnchors(*table);
        } else {
            EXPECT_EQ(five->Node()->Position(), place + Vec3(0, 100, 0)) << label << ": no re-layout";
            // Without this the offsets would add up, and the next step would start from a place
            // that is not the card's own.
            five->Node()->SetPosition(place);
        }
    }
}

TEST_F(OrientationTest, RotationUsesTheStoredRightHand) {
    // Writing the preference directly switches nothing; the rotation below has to read it afresh.
    engine.Preferences().SetInt("RightHanded", 1);
    engine.SetScreenSize(800, 1280);
    table->Frames(1);
    EXPECT_EQ(ActiveRoot(*play()), PortraitRight);
    engine.SetScreenSize(1280, 800);
    table->Frames(1);
    EXPECT_EQ(ActiveRoot(*play()), LandscapeRight);
}

TEST_F(OrientationTest, EnablingTheWatcherOnAPortraitScreenSwitchesNothing) {
    // While disabled, the watcher misses the turn made in the next frame.
    table->resolution->SetEnabled(false);
    engine.SetScreenSize(800, 1280);
    table->Frames(1);
    table->resolution->SetEnabled(true);
    // The orientation is read on enabling, before a frame runs. The following frame then finds no
    // difference to react to, which is why the landscape root stays in force on a portrait screen.
    EXPECT_TRUE(table->resolution->IsPortrait);
    table->Frames(1);
    EXPECT_FALSE(play()->IsInvoking("ResortCards"));
    EXPECT_FALSE(engine.Routines().IsPaused());
    EXPECT_EQ(ActiveRoot(*play()), LandscapeLeft);
}

TEST_F(OrientationTest, WithoutAGamePlayATurnOnlyUpdatesTheOrientation) {
    play()->Node()->Destroy();
    // The node is about to go, so the table's pointer is cleared along with it. From here on
    // play() returns null, and the roots have to be found by name.
    table->gamePlay = nullptr;
    // The destruction takes effect within a frame, so the instance is checked only afterwards.
    table->Frames(1);
    ASSERT_EQ(GamePlay::Instance(), nullptr);
    engine.SetScreenSize(800, 1280);
    table->Frames(1);
    EXPECT_TRUE(table->resolution->IsPortrait);
    EXPECT_FALSE(engine.Routines().IsPaused());
    // The layout stays as it was: the landscape root and its anchors.
    SceneNode* landscapeLeft = engine.Find("LandscapeLeft");
    ASSERT_NE(landscapeLeft, nullptr);
    EXPECT_TRUE(landscapeLeft->ActiveSelf());
    EXPECT_FALSE(engine.Find("PortraitLeft")->ActiveSelf());
    EXPECT_EQ(table->TableauAnchor(0), landscapeLeft->FindChild("Tableau1")->Position());
}

TEST_F(OrientationTest, InstanceIsClearedWhenTheWatcherGoes) {
    ASSERT_EQ(MutilResolution::Instance(), table->resolution);
    table->resolution->Node()->Destroy();
    // As with any destroyed node, a frame has to pass before the instance is cleared.
    table->Frames(1);
    EXPECT_EQ(MutilResolution::Instance(), nullptr);
}

// A rotation in the middle of the deal.
class RotationDuringTheDealTest : public TableFixture {};

TEST_F(RotationDuringTheDealTest, DealResumesWhereItStoppedAndEndsInTheNewLayout) {
    // Counts the cards in all seven tableau piles; a full deal puts 1 + 2 + ... + 7 = 28 there.
    auto dealt = [&] {
        int n = 0;
        for (int k = 0; k < 7; ++k) n += static_cast<int>(table->tableau->Pile(static_cast<Enums::CardPlayingEnums>(k))->size());
        return n;
    };
    ASSERT_TRUE(table->RunUntil([&] { return table->State() == Enums::StateGame::Waiting; }, 2));
    // The deal starts once a mode is chosen, so the mode is set only after the game has reached
    // Waiting.
    table->gameManager->ModeGame = Enums::ModeGame::Easy;
    // Ten of the 28 cards place the rotation well inside the deal. The count may already be past
    // ten when the condition is met, so the exact number is read again below.
    ASSERT_TRUE(table->RunUntil([&] { return dealt() >= 10; }, 10));
    const int before = dealt();

    engine.SetScreenSize(800, 1280);
    table->Frames(1);
    EXPECT_EQ(dealt(), before) << "no card is dealt while the routines are paused";
    EXPECT_EQ(ActiveRoot(*table->gamePlay), PortraitLeft);

    ASSERT_TRUE(table->RunUntil([&] { return table->State() == Enums::StateGame::Playing; }, 10));
    // The game can be in Playing while the last cards are still moving, and the anchor check
    // accepts no card in motion.
    table->Settle();
    // A set makes a card dealt twice visible: the 28 tableau cards and 24 stock cards add up to 52
    // only if all are different.
    std::set<CardBehaviour*> seen;
    for (int k = 0; k < 7; ++k) {
        const auto& pile = *table->tableau->Pile(static_cast<Enums::CardPlayingEnums>(k));
        ASSERT_EQ(pile.size(), static_cast<size_t>(k + 1)) << "pile " << k + 1;
        for (size_t i = 0; i < pile.size(); ++i) {
            // Only the last card of each pile is face up: in the third pile that is index 2, with
            // 0 and 1 still locked.
            EXPECT_EQ(pile[i]->IsUnlocked(), i + 1 == pile.size());
            seen.insert(pile[i]);
        }
    }
    for (CardBehaviour* card : table->stock->cardsUsingLock) seen.insert(card);
    EXPECT_EQ(table->stock->cardsUsingLock.size(), 24u);
    EXPECT_EQ(seen.size(), 52u);
    ExpectPilesAtCurrentAnchors(*table);
}

}  // namespace
