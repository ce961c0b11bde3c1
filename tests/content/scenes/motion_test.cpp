// The scenes' motions: the card's error shake, the lift of a dragged card, the stock's
// hint pulse, the halo of the hint's ghost card, and the shadows of stacked cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cards/card_behaviour.h"
#include "content/components/card_lift.h"
#include "content/components/stock_pulse.h"
#include "content/scenes/game_session.h"
#include "content/scenes/table_geometry.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/image_view.h"
#include "play/hint_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace {

using MotionTest = GameSessionTest;

// The last card of a pile's list is the uncovered one. The pile must hold a card, since back() on
// an empty list is undefined; after a deal each of the seven does.
CardBehaviour* TopOfPile(int k) {
    return PlayingCardsManager::Instance()->Pile(static_cast<Enums::CardPlayingEnums>(k))->back();
}

TEST_F(MotionTest, ErrorFeedbackShakesTheCardAndLeavesItWhereItWas) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    CardBehaviour* card = TopOfPile(3);
    const Vec3 at = card->Node()->Position();
    // This flag sets off the feedback. The shake shows in drawOffset, an offset for drawing, which
    // is why the node's position can be compared exactly afterwards.
    card->animation->SetBool("IsRotation", true);
    float widest = 0;
    // Twelve frames are 0.2 s. The offset is sampled after each one because a swing passes through
    // zero, and a single reading could miss it.
    for (int i = 0; i < 12; ++i) {
        s.Frames(1);
        widest = std::max(widest, std::abs(card->Node()->drawOffset.x));
    }
    EXPECT_GT(widest, 0.02f) << "the card visibly shakes";
    EXPECT_LT(widest, 0.2f) << "but stays on its pile";
    s.Seconds(0.3f);
    EXPECT_EQ(card->Node()->drawOffset.x, 0.0f);
    EXPECT_EQ(card->Node()->Position(), at);
    // Tweens are looked up by their owner. Were the shake's tweens owned by the node, they would
    // count as a flight of the card here.
    EXPECT_FALSE(s.engine.Tweens().HasTweens(card->Node())) << "the shake is no flight of the card";
}

TEST_F(MotionTest, DraggedCardIsLiftedAndSettlesWhenLetGo) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    CardBehaviour* card = TopOfPile(6);
    auto* lift = card->Node()->GetComponent<content::CardLift>();
    ASSERT_NE(lift, nullptr);
    SceneNode* shadow = card->Node()->FindChild("Shadow");
    const Vec3 restShadow = shadow->LocalPosition();
    const Vec3 grab = card->Node()->Position();
    const Vec3 from = s.backend.WorldToScreen(grab);
    s.engine.Input().PointerDown(from);
    s.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Screen y grows downwards, so the pointer climbs 8 pixels a frame, to 80 after ten. The
        // release below happens at that same point.
        s.engine.Input().PointerMove(from + Vec3(0, -8.0f * i, 0));
        s.Frames(1);
    }
    EXPECT_TRUE(lift->IsLifted());
    EXPECT_GT(card->Node()->drawScale, 1.01f);
    // The shadow's place is local to the card and y grows upwards there, so a lower value is a
    // shadow further from the card. Being local, it can also be compared exactly after the
    // release, wherever the card has come to lie.
    EXPECT_LT(shadow->LocalPosition().y, restShadow.y - 0.05f) << "a deeper shadow";
    s.engine.Input().PointerUp(from + Vec3(0, -80, 0));
    s.Frames(1);
    s.Settle();
    s.Seconds(0.3f);
    EXPECT_FALSE(lift->IsLifted());
    EXPECT_EQ(card->Node()->drawScale, 1.0f);
    EXPECT_EQ(shadow->LocalPosition(), restShadow);
}

TEST_F(MotionTest, StockHintPulsesWhileOnAndFadesAwayWhenOff) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    HidenCardsManager* stock = HidenCardsManager::Instance();
    SceneNode* layout = stock->TransformCardsHidden->Parent();
    auto* pulse = layout->FindChild("StockHint")->GetComponent<content::StockPulse>();
    ImageView* glow = pulse->glow.Get();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->color.a, 0.0f);

    stock->EnableHintAnimation();
    // The start values lie outside or at the edge of what is measured, so the first sample
    // replaces them: no alpha reaches 2.
    float lowest = 2, highest = 0, biggest = 1;
    for (int i = 0; i < 150; ++i) {
        s.Frames(1);
        // The first half second is left out: the glow comes up from 0 then, and that rise alone
        // would pass for breathing. The other 120 frames watch it for 2 s.
        if (i < 30) continue;
        lowest = std::min(lowest, glow->color.a);
        highest = std::max(highest, glow->color.a);
        biggest = std::max(biggest, stock->TransformCardsHidden->drawScale);
    }
    EXPECT_GT(highest - lowest, 0.3f) << "the glow breathes";
    EXPECT_GT(biggest, 1.02f) << "the pile swells with it";
    EXPECT_LT(biggest, 1.1f);

    stock->DisableHintAnimation();
    s.Seconds(0.5f);
    EXPECT_EQ(glow->color.a, 0.0f);
    EXPECT_EQ(stock->TransformCardsHidden->drawScale, 1.0f);
}

TEST_F(MotionTest, StockHintAsksForItsFramesWhileItBreathesThenHoldsStillAndLetsTheLoopRest) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    HidenCardsManager* stock = HidenCardsManager::Instance();
    auto* pulse = stock->TransformCardsHidden->Parent()->FindChild("StockHint")->GetComponent<content::StockPulse>();
    ImageView* glow = pulse->glow.Get();
    ASSERT_NE(glow, nullptr);

    stock->EnableHintAnimation();
    s.Frames(2);
    // Without the ask, a table at rest would sleep until the clock's next second and the
    // pulse would jump once a second instead of breathing.
    EXPECT_TRUE(s.engine.FrameWanted());
    // The next work must be due within one frame at the glide's rate; the 1e-6 takes up rounding
    // in the division.
    EXPECT_GE(s.engine.NextWorkIn(), 0.0);
    EXPECT_LE(s.engine.NextWorkIn(), 1.0 / HintCardsManager::kGlideFramesPerSecond + 1e-6);

    ASSERT_TRUE(s.RunUntil([&] { return pulse->Held(); }, 6.0f)) << "three breaths, then the glow holds";
    s.Seconds(0.5f);
    // Read half a second after the hold began, then compared exactly two seconds later, so even a
    // slow drift would fail.
    const float held = glow->color.a;
    // 0.35 + 0.65 * 0.6 comes to 0.74.
    EXPECT_NEAR(held, 0.35f + 0.65f * 0.6f, 0.01f) << "as bright as the calm glow";
    EXPECT_EQ(stock->TransformCardsHidden->drawScale, 1.0f) << "the pile settles back to its size";
    EXPECT_FALSE(s.engine.FrameWanted()) << "nothing moves: the loop may rest";
    s.Seconds(2.0f);
    EXPECT_EQ(glow->color.a, held);

    stock->DisableHintAnimation();
    s.Seconds(0.5f);
    EXPECT_EQ(glow->color.a, 0.0f);
    // Switching off and on again must clear the hold. Forty frames, about 0.67 s, fall well inside
    // the new breaths, so the pile is caught while swollen.
    stock->EnableHintAnimation();
    s.Frames(40);
    EXPECT_FALSE(pulse->Held()) << "a new hint breathes again";
    EXPECT_GT(stock->TransformCardsHidden->drawScale, 1.0f);
}

TEST_F(MotionTest, GhostCardCarriesAHaloThatFollowsAndFadesWithIt) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    HintCardsManager* hint = HintCardsManager::Instance();
    // Both ends are noted before the hint starts, from the outermost piles, which gives the ghost
    // a long way to glide.
    const Vec3 from = TopOfPile(0)->Node()->Position();
    const Vec3 to = TopOfPile(6)->Node()->Position();
    hint->ShowHint(from, to, TopOfPile(0)->GetDataCard()->CardSprite);
    SceneNode* halo = s.Find("GhostHalo");
    ASSERT_NE(halo, nullptr);
    ImageView* ghost = hint->Cards.Get();
    // Half a second of the glide, compared in each frame: a halo updated before the ghost's tween
    // would trail by one step and fail at once.
    for (int frame = 0; frame < 30; ++frame) {
        s.Frames(1);
        // Followed after the frame's tweens: never a glide frame behind.
        ASSERT_LT((halo->Position() - ghost->Node()->Position()).Magnitude(), 1e-4f) << "frame " << frame;
    }
    EXPECT_TRUE(halo->ActiveInHierarchy());
    EXPECT_GT(halo->GetComponent<ImageView>()->color.a, 0.3f);
    EXPECT_GT(halo->GetComponent<ImageView>()->size.x, content::kCardWidth) << "a halo around the card";
    hint->DisableHint();
    // One frame is enough for the halo to go: it must not linger after the ghost.
    s.Frames(1);
    EXPECT_FALSE(halo->ActiveInHierarchy());
}

TEST_F(MotionTest, OnlyTheUncoveredCardsOfAStackCastAShadow) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    s.Frames(2);
    const std::vector<CardBehaviour*>& stock = HidenCardsManager::Instance()->cardsUsingLock;
    // The tableau takes 1 + 2 + ... + 7 = 28 of the 52 cards, which leaves 24. The loops below
    // rely on this count, as size() - 3 would wrap around on a shorter list.
    ASSERT_EQ(stock.size(), 24u);
    // UICardsParrent is the image that draws the shadow; an alpha of 0 means the card casts none.
    auto shadowAlpha = [](CardBehaviour* c) { return c->cardUI.UICardsParrent->color.a; };
    // Deeper cards lie exactly under the next one; the top three are fanned.
    for (size_t i = 0; i + 3 < stock.size(); ++i) EXPECT_EQ(shadowAlpha(stock[i]), 0.0f) << i;
    // Indices 21 to 23, the end of the list being the top of the pile.
    for (size_t i = stock.size() - 3; i < stock.size(); ++i) EXPECT_GT(shadowAlpha(stock[i]), 0.1f) << i;
    // Every tableau card is offset from the next, so each casts its shadow.
    for (int k = 0; k < 7; ++k)
        for (CardBehaviour* c : *PlayingCardsManager::Instance()->Pile(static_cast<Enums::CardPlayingEnums>(k)))
            EXPECT_GT(shadowAlpha(c), 0.1f);
    // The shadow shows the card's own picture, dark.
    CardBehaviour* top = TopOfPile(2);
    EXPECT_EQ(top->cardUI.UICardsParrent->sprite, top->cardUI.UICards->sprite);
    // The picture is shared and the tint alone makes it dark, so a shadow needs no sprite of its
    // own.
    EXPECT_LT(top->cardUI.UICardsParrent->color.r, 0.5f);
}

}  // namespace
