// Reduced motion: the shake, the stock's pulse, the hint's ghost card, the dialogs and the
// win's confetti keep still, or nearly, and every rule and timing of play stays the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cards/card_behaviour.h"
#include "cards/pool_system.h"
#include "content/components/stock_pulse.h"
#include "content/components/win_celebration.h"
#include "content/scenes/game_session.h"
#include "core/contains.h"
#include "platform/scene_node.h"
#include "platform/tween.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/image_view.h"
#include "play/hint_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"

namespace {

using ReducedMotionTest = GameSessionTest;

// Looks the pile up afresh on each call, so after a move it gives the card that is on top now. The
// pile must not be empty.
CardBehaviour* TopOfPile(int k) {
    return PlayingCardsManager::Instance()->Pile(static_cast<Enums::CardPlayingEnums>(k))->back();
}

// Both ways the switch is thrown: the player's option and the system's setting.
enum class Source { Option, System };
// Switches calm motion on and never off; each test that wants it gives it a session of its own. It
// may be called before the deal, as PlayAFewSteps does, or on a dealt table.
void Calm(Engine& engine, Source source) {
    if (source == Source::Option)
        engine.SetReducedMotion(true);
    else
        engine.SetSystemReducedMotion(true);
}

TEST_F(ReducedMotionTest, TheEngineSwitchIsOnWhenEitherSourceIs) {
    // A bare engine with no content installed: the rule is the engine's own and needs no game.
    Engine engine;
    EXPECT_FALSE(engine.ReducedMotion());
    engine.SetSystemReducedMotion(true);
    EXPECT_TRUE(engine.ReducedMotion());
    engine.SetReducedMotion(false);
    EXPECT_TRUE(engine.ReducedMotion()) << "the player's off does not overrule the system";
    engine.SetSystemReducedMotion(false);
    // With the system's setting off again, this shows the player's option to be enough by itself.
    engine.SetReducedMotion(true);
    EXPECT_TRUE(engine.ReducedMotion());
}

// Frames until the card's error feedback is over, and the widest it moved meanwhile.
struct Shake {
    int frames = 0;
    float widest = 0;
    // Starts at full brightness and can only fall, so 1 at the end means that the face never
    // dimmed.
    float darkest = 1;  // of the face's brightness
    float after = 0;    // the face's brightness once it is over
};
// Plays the feedback once in a new session and measures it frame by frame. It checks the start
// with EXPECT because an ASSERT can't be used in a function that returns a value.
Shake ShakeOf(bool calm) {
    GameSession s;
    EXPECT_TRUE(s.StartDealtGame());
    if (calm) Calm(s.engine, Source::Option);
    CardBehaviour* card = TopOfPile(3);
    card->animation->SetBool("IsRotation", true);
    Shake shake;
    // The feedback's tweens belong to the animation, not to the card's node, so they mark its
    // beginning and end. The limit of 120 frames, 2 s, keeps feedback that never ends from hanging
    // the test.
    while (s.engine.Tweens().HasTweens(card->animation.Get()) && shake.frames < 120) {
        s.Frames(1);
        ++shake.frames;
        shake.widest = std::max(shake.widest, std::abs(card->Node()->drawOffset.x));
        shake.darkest = std::min(shake.darkest, card->cardUI.UICards->color.r);
    }
    shake.after = card->cardUI.UICards->color.r;
    return shake;
}

TEST_F(ReducedMotionTest, ARefusedCardDimsInsteadOfShakingAndTheFeedbackLastsAsLong) {
    const Shake moving = ShakeOf(false), calm = ShakeOf(true);
    EXPECT_GT(moving.widest, 0.02f);
    EXPECT_EQ(moving.darkest, 1.0f);
    EXPECT_EQ(calm.widest, 0.0f);
    EXPECT_LT(calm.darkest, 0.9f) << "a still cue";
    EXPECT_EQ(calm.after, 1.0f);
    // Guards the next check: had no feedback started, both counts would be 0 and equal.
    EXPECT_GT(moving.frames, 5);
    EXPECT_EQ(calm.frames, moving.frames);
}

TEST_F(ReducedMotionTest, TheStockHintGlowsSteadilyAndThePileKeepsItsSize) {
    // A new session for each source, so the switch thrown in one round can't carry over to the
    // next.
    for (Source source : {Source::Option, Source::System}) {
        GameSession s;
        ASSERT_TRUE(s.StartDealtGame());
        Calm(s.engine, source);
        HidenCardsManager* stock = HidenCardsManager::Instance();
        auto* pulse = stock->TransformCardsHidden->Parent()->FindChild("StockHint")->GetComponent<content::StockPulse>();
        ImageView* glow = pulse->glow.Get();
        ASSERT_NE(glow, nullptr);
        stock->EnableHintAnimation();
        float lowest = 2, highest = 0, biggest = 0;
        for (int i = 0; i < 150; ++i) {
            s.Frames(1);
            // Taken before the skip below, so a swelling in the first half second counts too. The
            // glow's range leaves that time out because the glow may still be fading in.
            biggest = std::max(biggest, stock->TransformCardsHidden->drawScale);
            if (i < 30) continue;
            lowest = std::min(lowest, glow->color.a);
            highest = std::max(highest, glow->color.a);
        }
        EXPECT_GT(lowest, 0.3f) << "the hint still shows";
        EXPECT_LT(highest - lowest, 0.01f) << "without breathing";
        EXPECT_EQ(biggest, 1.0f) << "and without swelling";
        stock->DisableHintAnimation();
        s.Seconds(0.5f);
        EXPECT_EQ(glow->color.a, 0.0f);
    }
}

TEST_F(ReducedMotionTest, TheGhostCardWaitsStillWhereTheCardWouldGo) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    Calm(s.engine, Source::Option);
    HintCardsManager* hint = HintCardsManager::Instance();
    const Vec3 from = TopOfPile(0)->Node()->Position();
    const Vec3 to = TopOfPile(6)->Node()->Position();
    // Makes the test mean something: with the two places close together, a ghost left at the start
    // could pass for one at its goal.
    ASSERT_GT((to - from).Magnitude(), 1.0f);
    hint->ShowHint(from, to, TopOfPile(0)->GetDataCard()->CardSprite);
    ImageView* ghost = hint->Cards.Get();
    SceneNode* holder = hint->HolderHintCards.Get();
    s.Frames(1);
    // The alpha after one frame is the measure for the rest, compared exactly, so any later fade
    // fails.
    const float alpha = ghost->color.a;
    EXPECT_GT(alpha, 0.5f);
    // Three rounds of the loop (a glide of 1 s and a pause of 0.4 s each).
    for (int i = 0; i < 250; ++i) {
        // 250 frames are about 4.2 s and take in the loop's restarts at 1.4 s and 2.8 s, where
        // hiding or moving the ghost would show.
        s.Frames(1);
        ASSERT_LT((ghost->Node()->Position() - to).Magnitude(), 1e-4f) << "frame " << i;
        ASSERT_EQ(ghost->color.a, alpha) << "frame " << i;
        ASSERT_TRUE(holder->ActiveInHierarchy()) << "frame " << i << ": no blinking";
    }
    hint->DisableHint();
    s.Frames(1);
    EXPECT_FALSE(holder->ActiveInHierarchy());
}

TEST_F(ReducedMotionTest, DialogsFadeInAtTheirFullSize) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    Calm(s.engine, Source::Option);
    DialogSystem::Instance()->ShowDialogOptions();
    SceneNode* window = s.Find("DialogOptions")->FindChild("Window");
    // A third of a second, checked from the first frame on, since a window that grows into place
    // is furthest from its full size at the start.
    for (int i = 0; i < 20; ++i) {
        s.Frames(1);
        EXPECT_EQ(window->drawScale, 1.0f) << "frame " << i;
    }
}

TEST_F(ReducedMotionTest, TheWinsConfettiLiesStillAndLastsAsLong) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    Calm(s.engine, Source::Option);
    // Calls for the win's display directly, without playing a game to its end.
    HudSystem::Instance()->EnableWin();
    s.Frames(1);
    // Noted one frame after the win began. The tolerance of 0.05 s at the end, three frames of
    // 1/60 s, covers this and the last step.
    const double started = s.engine.Time().time;
    SceneNode* node = s.Find("Celebration");
    auto* celebration = node->GetComponent<content::WinCelebration>();
    ASSERT_TRUE(celebration->IsPlaying());
    // The pieces get a second to appear before their places are noted; the next second must then
    // leave each one exactly there.
    s.Seconds(1.0f);
    std::vector<Vec3> at;
    for (int i = 0; i < node->ChildCount(); ++i) at.push_back(node->Child(i)->LocalPosition());
    s.Seconds(1.0f);
    int seen = 0;
    for (int i = 0; i < node->ChildCount(); ++i) {
        EXPECT_EQ(node->Child(i)->LocalPosition(), at[static_cast<size_t>(i)]) << "piece " << i;
        // The comparison adds 1 for a piece that is clearly visible and 0 for one that is not.
        seen += node->Child(i)->GetComponent<ImageView>()->color.a > 0.5f;
    }
    EXPECT_GT(seen, content::WinCelebration::kPieces / 3) << "still a celebration";
    EXPECT_TRUE(node->ActiveInHierarchy());
    // Two seconds have already gone by, so waiting a full kSeconds more leaves room to spare; the
    // next check is the one that holds the end to its time.
    ASSERT_TRUE(s.RunUntil([&] { return !node->ActiveInHierarchy(); }, content::WinCelebration::kSeconds));
    EXPECT_NEAR(s.engine.Time().time - started, content::WinCelebration::kSeconds, 0.05) << "it ends on time";
}

// What a player sees of a game after each step: the frame it settled on, the score, the
// moves and where every card lies.
struct Snapshot {
    // Counting frames catches a difference in timing even when the cards end up in the same
    // places.
    uint64_t frame;
    int score, moves;
    std::vector<Vec3> cards;
    // Compares each member exactly, with no tolerance, as both runs take the same steps from the
    // same seed.
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(GameSession& s) {
    Snapshot shot{s.engine.Time().frameCount, Contains::Score, Contains::Moves(), {}};
    // Goes through the pool in its own order, so that the same index stands for the same card in
    // both runs. Empty references are skipped.
    for (const Ref<CardBehaviour>& card : PoolSystem::Instance()->GetAllCards())
        if (card.Get()) shot.cards.push_back(card->Node()->Position());
    return shot;
}

// Plays a fixed series of steps and records 13 snapshots: the deal, the hint, four taps on the
// stock and one tap on each of the seven piles. Calm is set before the deal so that the deal's own
// timing is compared as well.
std::vector<Snapshot> PlayAFewSteps(bool calm) {
    std::vector<Snapshot> shots;
    GameSession s;
    if (calm) Calm(s.engine, Source::Option);
    EXPECT_TRUE(s.StartDealtGame());
    shots.push_back(Take(s));
    s.TapNamed("HintButton");
    // A fixed time rather than a wait for stillness; it covers more than one round of the hint's
    // loop, which takes 1.4 s.
    s.Seconds(2.0f);
    shots.push_back(Take(s));
    for (int i = 0; i < 4; ++i) {
        s.TapNamed("StockButton");
        s.Settle();
        shots.push_back(Take(s));
    }
    // Every tableau card tapped once: the moves the tap rule finds, and the refusals.
    for (int k = 0; k < 7; ++k) {
        // The top card is looked up at the moment of the tap, as an earlier tap may have put
        // another card on this pile.
        s.TapNode(TopOfPile(k)->Node());
        s.Settle();
        shots.push_back(Take(s));
    }
    return shots;
}

TEST_F(ReducedMotionTest, PlayKeepsEveryTimingAndResult) {
    const std::vector<Snapshot> moving = PlayAFewSteps(false), calm = PlayAFewSteps(true);
    ASSERT_EQ(moving.size(), calm.size());
    for (size_t i = 0; i < moving.size(); ++i) EXPECT_TRUE(moving[i] == calm[i]) << "step " << i;
    // Without this, steps that did nothing at all would give two equal runs and prove nothing.
    EXPECT_NE(moving.front().cards, moving.back().cards) << "the steps moved cards";
}

}  // namespace
