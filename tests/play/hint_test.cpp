// Hints: which search is asked first, what is shown for each result, the ghost card's
// loop and the dismissal.

#include <gtest/gtest.h>

#include "play/game_play.h"
#include "play/hint_cards_manager.h"
#include "play_test_support.h"
#include "platform/ui/animation_controller.h"
#include "table/hiden_cards_manager.h"

namespace {

using play_test::ArrangedTable;
using play_test::Layout;
using play_test::FineSeconds;
using play_test::FineUntil;


// Lays out small tables, asks gamePlay for a hint and checks which cards are chosen and how they
// are shown: a ghost card for a move open at once, a pulsing stock when cards must be turned
// first. ShowHintGame fills hintCards, sets IsShowHint and starts one of the two displays; while
// the flag is set further requests do nothing, until DisableHintGame clears it. The ghost's loop
// is a routine owned by table->hint, and the tests follow it through its handle and the image's
// sprite, position and opacity.
class HintTest : public ArrangedTable {
protected:
    SceneNode* Ghost() const { return table->hint->HolderHintCards.Get(); }
    ImageView* GhostImage() const { return table->hint->Cards.Get(); }
    bool StockPulse() const { return table->stock->AnimationHint[0]->GetBool("IsActiveAnimation"); }
    const Sprite* Face(const char* name) const { return table->Card(name)->GetDataCard()->CardSprite; }
    Vec3 At(const char* name) const { return table->Card(name)->Node()->Position(); }
};

TEST_F(HintTest, TableauMoveComesBeforeWasteAndStock) {
    // Layout takes tableau, foundations, stock and waste, with # for a face-down card. All three
    // hints are possible here: the seven fits the eight, the waste ace could go to a foundation
    // and the stock has a card, so only the search order decides.
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#3D", "AD"));
    table->gamePlay->ShowHintGame();
    EXPECT_TRUE(table->gamePlay->IsShowHint);
    // The card to move comes first, then the card it goes onto.
    EXPECT_EQ(table->gamePlay->hintCards, (std::vector<CardBehaviour*>{table->Card("7H"), table->Card("8S")}));
    ASSERT_TRUE(Ghost()->ActiveSelf());
    EXPECT_EQ(GhostImage()->GetSprite(), Face("7H"));
    EXPECT_EQ(GhostImage()->Node()->Position(), At("7H"));
    EXPECT_FALSE(StockPulse());
    // Just past the one-second glide and inside the 0.4 seconds of hiding, so the image still
    // stands at its end point.
    table->Seconds(1.02f);
    EXPECT_EQ(GhostImage()->Node()->Position(), At("8S"));
}

TEST_F(HintTest, WasteTopCardMoveIsShownWhenTheTableauHasNone) {
    // The lone king has no useful move, while the two of hearts, last in the waste and so on top,
    // fits the ace on the foundation.
    table->Arrange(Layout({"KC"}, {"AH"}, "#3D", "9S 2H"));
    table->gamePlay->ShowHintGame();
    EXPECT_EQ(table->gamePlay->hintCards, (std::vector<CardBehaviour*>{table->Card("2H"), table->Card("AH")}));
    ASSERT_TRUE(Ghost()->ActiveSelf());
    EXPECT_EQ(GhostImage()->GetSprite(), Face("2H"));
    EXPECT_EQ(GhostImage()->Node()->Position(), At("2H"));
    EXPECT_FALSE(StockPulse());
}

TEST_F(HintTest, PlayableCardDeeperInTheWasteAdvisesTurningTheStock) {
    // The nine of diamonds on top fits nowhere, but the five of spades beneath it would go on the
    // six of hearts.
    table->Arrange(Layout({"6H"}, {}, "#3D", "5S 9D"));
    table->gamePlay->ShowHintGame();
    // The pair is recorded although no ghost is shown for it: the five cannot be moved yet, so
    // only the stock pulses.
    EXPECT_EQ(table->gamePlay->hintCards, (std::vector<CardBehaviour*>{table->Card("5S"), table->Card("6H")}));
    EXPECT_TRUE(StockPulse());
    EXPECT_FALSE(Ghost()->ActiveSelf());
    EXPECT_TRUE(table->gamePlay->IsShowHint);
}

TEST_F(HintTest, NoMoveButStockCardsPulsesTheStockUntilDismissed) {
    table->Arrange(Layout({"KC"}, {}, "#3D", "9D"));
    table->gamePlay->ShowHintGame();
    EXPECT_TRUE(StockPulse());
    EXPECT_TRUE(table->gamePlay->IsShowHint);
    EXPECT_FALSE(Ghost()->ActiveSelf());
    // Time alone must not end the pulse; only the dismissal below does.
    table->Seconds(3);
    EXPECT_TRUE(StockPulse());

    table->gamePlay->DisableHintGame();
    EXPECT_FALSE(StockPulse());
    EXPECT_FALSE(table->gamePlay->IsShowHint);
}

TEST_F(HintTest, NoMoveAnywhereShowsNothingAndAllowsTheNextPress) {
    // The same table as above but with an empty stock, so there is nothing left to advise.
    table->Arrange(Layout({"KC"}, {}, "", "9D"));
    table->gamePlay->ShowHintGame();
    // The flag stays clear, otherwise the next press would be ignored although nothing is on show.
    EXPECT_FALSE(table->gamePlay->IsShowHint);
    EXPECT_TRUE(table->gamePlay->hintCards.empty());
    EXPECT_FALSE(StockPulse());
    EXPECT_FALSE(Ghost()->ActiveSelf());
}

TEST_F(HintTest, AceHintGhostStaysOnTheAceAndFades) {
    table->Arrange(Layout({"KC", "#3D AS"}, {}, "#4D", ""));
    table->gamePlay->ShowHintGame();
    // With empty foundations there is no target card to name, so the list holds the ace alone and
    // the ghost fades in place.
    ASSERT_EQ(table->gamePlay->hintCards, (std::vector<CardBehaviour*>{table->Card("AS")}));
    ASSERT_TRUE(Ghost()->ActiveSelf());
    EXPECT_FLOAT_EQ(GhostImage()->color.a, 1.0f);
    table->Seconds(0.5f);
    EXPECT_EQ(GhostImage()->Node()->Position(), At("AS"));
    EXPECT_LT(GhostImage()->color.a, 1.0f);
    EXPECT_GT(GhostImage()->color.a, 0.5f);
    // 0.5 + 0.52 = 1.02 seconds in all: the fade is over and the next cycle, due at 1.4, has not
    // begun to reset the opacity.
    table->Seconds(0.52f);
    EXPECT_EQ(GhostImage()->Node()->Position(), At("AS"));
    EXPECT_NEAR(GhostImage()->color.a, 0.5f, 1e-4);
}

// One cycle: a 1-second glide from full to half opacity, then 0.4 seconds hidden.
TEST_F(HintTest, GhostGlidesOneSecondThenHidesFourTenthsAndRepeats) {
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#3D", ""));
    table->gamePlay->ShowHintGame();
    // Both ends are read once, from the cards at rest, and compared in each cycle.
    const Vec3 start = At("7H");
    const Vec3 end = At("8S");

    // The ghost appears within the call itself, so the first cycle counts from the present time;
    // later ones count from the frame in which it reappears.
    double shownAt = engine.Time().time;
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(Ghost()->ActiveSelf()) << "cycle " << cycle;
        // Just started: at most one fine frame into the glide.
        EXPECT_LT((GhostImage()->Node()->Position() - start).Magnitude(), 0.01f) << "cycle " << cycle;
        EXPECT_GT(GhostImage()->color.a, 0.99f) << "cycle " << cycle;
        const double hiddenAt = FineUntil(engine, [&] { return !Ghost()->ActiveSelf(); }, 3);
        ASSERT_GT(hiddenAt, 0);
        EXPECT_NEAR(hiddenAt - shownAt, 1.0, 0.005) << "cycle " << cycle;
        // Hiding leaves the image where the glide ended, so its last position and opacity can
        // still be read.
        EXPECT_EQ(GhostImage()->Node()->Position(), end);
        EXPECT_NEAR(GhostImage()->color.a, 0.5f, 1e-4);
        shownAt = FineUntil(engine, [&] { return Ghost()->ActiveSelf(); }, 3);
        ASSERT_GT(shownAt, 0);
        EXPECT_NEAR(shownAt - hiddenAt, 0.4, 0.005) << "cycle " << cycle;
    }
}

// A hint may stay up for minutes: its glide changes the picture only so many times a
// second, and in between the loop may sleep until the next of those frames.
TEST_F(HintTest, GhostGlideChangesThePictureAtItsOwnRateAndLetsTheLoopSleepBetween) {
    // Taken from the manager, so the limits below follow if the rate is changed.
    constexpr int rate = HintCardsManager::kGlideFramesPerSecond;
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#3D", ""));
    table->gamePlay->ShowHintGame();
    ASSERT_TRUE(Ghost()->ActiveSelf());
    const Vec3 end = At("8S");
    int changes = 0;
    Vec3 shownAt = GhostImage()->Node()->Position();
    float shownAlpha = GhostImage()->color.a;
    while (Ghost()->ActiveSelf() && GhostImage()->Node()->Position() != end) {
        engine.Step(1.0f / 240.0f);
        // A step of 1/240 second that alters neither position nor opacity is skipped, so the count
        // is of the glide's own frames and not of the engine's.
        if (GhostImage()->Node()->Position() == shownAt && GhostImage()->color.a == shownAlpha) continue;
        ++changes;
        shownAt = GhostImage()->Node()->Position();
        shownAlpha = GhostImage()->color.a;
        ASSERT_LT(changes, 100) << "the glide never reached its end";
        // Between frames the loop may sleep: the glide's next frame is a frame of its rate away
        // (the clock's tick may come sooner).
        if (changes > 1 && shownAt != end) {
            // Above zero means no work is due at once; at most 1 / rate means the next glide frame
            // is not slept through. The small addition absorbs rounding.
            EXPECT_GT(engine.NextWorkIn(), 0) << "frame " << changes;
            EXPECT_LE(engine.NextWorkIn(), 1.0 / rate + 1e-4) << "frame " << changes;
        }
    }
    // The range leaves room for the first and last frames of the glide, which need not fall
    // exactly on the test's steps.
    EXPECT_GE(changes, rate - 2) << "a glide of a second at its rate";
    EXPECT_LE(changes, rate + 1);
    EXPECT_NEAR(GhostImage()->color.a, 0.5f, 1e-4) << "the glide ends as before: at half opacity, on the pile";
}

TEST_F(HintTest, DismissalHidesTheGhostForGoodAndAllowsANewHint) {
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#3D", ""));
    table->gamePlay->ShowHintGame();
    table->Seconds(0.3f);
    table->gamePlay->DisableHintGame();
    EXPECT_FALSE(Ghost()->ActiveSelf());
    EXPECT_FALSE(table->gamePlay->IsShowHint);
    EXPECT_TRUE(table->gamePlay->hintCards.empty());
    EXPECT_FALSE(engine.Routines().IsRunning(table->hint->handle));
    // Three seconds cover more than two cycles of 1.4 seconds, so a loop still alive would have
    // shown the ghost again.
    table->Seconds(3);
    EXPECT_FALSE(Ghost()->ActiveSelf());

    table->gamePlay->ShowHintGame();
    EXPECT_TRUE(Ghost()->ActiveSelf());
    EXPECT_EQ(GhostImage()->Node()->Position(), At("7H"));
}

TEST_F(HintTest, SecondPressWhileShowingChangesNothing) {
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#3D", ""));
    table->gamePlay->ShowHintGame();
    table->Seconds(0.5f);
    const RoutineHandle running = table->hint->handle;
    const Vec3 midway = GhostImage()->Node()->Position();
    // Makes sure the ghost has left its start; otherwise a restart by the second press would go
    // unnoticed.
    ASSERT_NE(midway, At("7H"));
    table->gamePlay->ShowHintGame();
    EXPECT_EQ(table->hint->handle, running);
    EXPECT_EQ(GhostImage()->Node()->Position(), midway);
    EXPECT_TRUE(engine.Routines().IsRunning(running));
}

// A card's DisableOutline stops the ghost but the hint stays "shown" until the next
// dismissal, so Hint does nothing meanwhile.
TEST_F(HintTest, GhostStoppedByACardStillBlocksHintUntilDismissed) {
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#3D", ""));
    table->gamePlay->ShowHintGame();
    table->Card("7H")->DisableOutline();
    EXPECT_FALSE(Ghost()->ActiveSelf());
    EXPECT_TRUE(table->gamePlay->IsShowHint);
    // Ignored, because stopping the ghost through the card did not clear IsShowHint.
    table->gamePlay->ShowHintGame();
    EXPECT_FALSE(Ghost()->ActiveSelf());

    table->gamePlay->DisableHintGame();
    table->gamePlay->ShowHintGame();
    EXPECT_TRUE(Ghost()->ActiveSelf());
}

TEST_F(HintTest, NewGhostRestartsAtItsStartWithItsFaceAtOnce) {
    table->Arrange(Layout({"#5C 7H", "8S"}, {}, "#3D", ""));
    const Sprite* first = Face("7H");
    const Sprite* second = Face("KC");
    // Called directly with made-up positions, so neither the search nor the IsShowHint check
    // stands in the way of a second ghost.
    table->hint->ShowHint(Vec3(0, 0, 0), Vec3(4, 0, 0), first);
    table->Seconds(0.5f);
    const RoutineHandle old = table->hint->handle;

    table->hint->ShowHint(Vec3(-3, 1, 0), Vec3(-3, -2, 0), second);
    EXPECT_NE(table->hint->handle, old);
    // The old loop must end before the new one runs, as both would move and fade the same image.
    EXPECT_FALSE(engine.Routines().IsRunning(old));
    EXPECT_TRUE(Ghost()->ActiveSelf());
    EXPECT_EQ(GhostImage()->GetSprite(), second);
    EXPECT_EQ(GhostImage()->Node()->Position(), Vec3(-3, 1, 0));
    EXPECT_FLOAT_EQ(GhostImage()->color.a, 1.0f);
    // Just over a second from the second call: a glide that carried on from the old one's
    // half-second would already be hidden and the ghost's timing off.
    FineSeconds(engine, 1.002f);
    EXPECT_EQ(GhostImage()->Node()->Position(), Vec3(-3, -2, 0));
}

TEST_F(HintTest, DisableHintWithoutAGhostIsHarmless) {
    table->Arrange(Layout({"KC"}, {}, "#3D", ""));
    // Both ways of dismissal are tried with no hint shown, so there is no running loop or pulse to
    // stop.
    table->hint->DisableHint();
    table->gamePlay->DisableHintGame();
    EXPECT_FALSE(Ghost()->ActiveSelf());
    EXPECT_FALSE(table->gamePlay->IsShowHint);
}

}  // namespace
