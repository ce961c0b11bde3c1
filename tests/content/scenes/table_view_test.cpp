// The view follows the tableau: framed for the table as it stands, it glides to make room
// when a pile grows long (between moves, never while the pointer is down), closes in
// again when the table is clearly shorter, and keeps every pile on screen and under the
// pointer at every size.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cards/card_behaviour.h"
#include "content/components/screen_fit.h"
#include "content/scenes/camera_fit.h"
#include "content/scenes/game_session.h"
#include "content/scenes/table_geometry.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "platform/tween.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace {

using Pile = Enums::CardPlayingEnums;

using TableViewTest = GameSessionTest;

// Lays n stock cards face up on a tableau pile, as a long game would have built it.
void GrowPile(int pile, int n) {
    HidenCardsManager* stock = HidenCardsManager::Instance();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    for (int i = 0; i < n && !stock->cardsUsingLock.empty(); ++i) {
        CardBehaviour* card = stock->cardsUsingLock.back();
        stock->cardsUsingLock.pop_back();
        Engine::Get().Tweens().Complete(card->Node());  // the stock's own re-layout ends first
        card->UnlockCard(true);
        card->UpdateStateCard(Enums::CardBoard::CardUse);
        tableau->Pile(static_cast<Pile>(pile))->push_back(card);
    }
    tableau->SortCards();
    stock->RefreshCards();
}

// Puts the top n cards of a tableau pile back on the stock, face down.
void ShrinkPile(int pile, int n) {
    HidenCardsManager* stock = HidenCardsManager::Instance();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    std::vector<CardBehaviour*>& cards = *tableau->Pile(static_cast<Pile>(pile));
    for (int i = 0; i < n && !cards.empty(); ++i) {
        CardBehaviour* card = cards.back();
        cards.pop_back();
        Engine::Get().Tweens().Complete(card->Node());
        card->UnlockCard(false);
        stock->cardsUsingLock.push_back(card);
    }
    tableau->SortCards();
    stock->RefreshCards();
}

struct View {
    Vec3 center;
    float halfHeight;
};
View ViewOf(const Engine& engine) {
    const Camera& c = const_cast<Engine&>(engine).WorldCamera();
    return {c.center, c.halfHeight};
}
bool SameView(const View& a, const View& b) {
    return (a.center - b.center).Magnitude() < 1e-4f && std::fabs(a.halfHeight - b.halfHeight) < 1e-4f;
}
bool FramedFor(const GameSession& s, float depth) {
    const content::WorldFrame f = content::FrameTable(s.engine.ScreenWidth(), s.engine.ScreenHeight(), depth);
    return SameView(ViewOf(s.engine), {f.center, f.halfHeight});
}
// Long enough for a whole glide.
void GlideOver(GameSession& s) { s.Seconds(content::ScreenFit::kGlideSeconds + 0.1f); }
float CardWidthPx(GameSession& s) { return content::kCardWidth * s.engine.WorldCamera().PixelsPerUnit(); }

using content::DealtDepth;
using content::FrameTable;
using content::LongestRunDepth;
using content::TableauDepthNow;
using content::WorldFrame;

TEST_F(TableViewTest, TheDealtTableIsFramedAsItStands) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    EXPECT_TRUE(FramedFor(s, DealtDepth()));
    EXPECT_GE(CardWidthPx(s), 90.0f);  // 66 when framed for the longest run
}

TEST_F(TableViewTest, ATableLaidBeforePlayIsFramedAtOnce) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());  // as a game resumed from the last run is laid
    const float dealtWidth = CardWidthPx(s);
    GrowPile(6, 13);
    s.Frames(1);
    EXPECT_TRUE(FramedFor(s, TableauDepthNow()));
    EXPECT_LT(CardWidthPx(s), dealtWidth - 5.0f);
}

TEST_F(TableViewTest, ALongPileMakesTheViewGlideToMakeRoom) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    const float dealtWidth = CardWidthPx(s);
    GrowPile(6, 12);  // six face down under thirteen face up: the longest run
    ASSERT_NEAR(TableauDepthNow(), LongestRunDepth(), 1e-4f);
    s.Frames(2);
    // On its way: neither where it was nor where it goes.
    EXPECT_LT(CardWidthPx(s), dealtWidth - 0.5f);
    EXPECT_FALSE(FramedFor(s, LongestRunDepth()));
    GlideOver(s);
    EXPECT_TRUE(FramedFor(s, LongestRunDepth()));
    EXPECT_NEAR(CardWidthPx(s), 66.0f, 1.0f);
}

TEST_F(TableViewTest, TheViewHoldsStillWhileTheCardInTheHandIsDragged) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    CardBehaviour* card = tableau->Pile(Pile::holderOne)->back();
    const Vec3 press = s.ScreenPoint(card->Node()) + Vec3(5, 8, 0);
    const Vec3 grip = press - s.ScreenPoint(card->Node());
    const View before = ViewOf(s.engine);
    s.engine.Input().PointerDown(press);
    s.Frames(1);
    GrowPile(6, 12);  // a pile grows under the drag (the undo of another move, say)
    const Vec3 at = press + Vec3(0, 120, 0);
    s.engine.Input().PointerMove(at);
    s.Seconds(1.0f);
    EXPECT_TRUE(SameView(ViewOf(s.engine), before)) << "the view moved during a drag";
    const Vec3 held = s.ScreenPoint(card->Node()) + grip;
    EXPECT_NEAR(held.x, at.x, 1.0f);
    EXPECT_NEAR(held.y, at.y, 1.0f);
    s.engine.Input().PointerUp(at);
    s.Settle();
    GlideOver(s);
    EXPECT_TRUE(FramedFor(s, LongestRunDepth()));
}

TEST_F(TableViewTest, APressHaltsAGlideUnderWayUntilTheRelease) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    GrowPile(6, 12);
    s.Frames(3);
    const Vec3 felt(640, 600, 0);
    s.engine.Input().PointerDown(felt);
    s.Frames(1);
    const View halted = ViewOf(s.engine);
    s.Seconds(1.0f);
    EXPECT_TRUE(SameView(ViewOf(s.engine), halted));
    EXPECT_FALSE(FramedFor(s, LongestRunDepth()));
    s.engine.Input().PointerUp(felt);
    GlideOver(s);
    EXPECT_TRUE(FramedFor(s, LongestRunDepth()));
}

TEST_F(TableViewTest, TheViewClosesInOnlyWhenTheTableIsClearlyShorter) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    GrowPile(6, 12);
    GlideOver(s);
    ASSERT_TRUE(FramedFor(s, LongestRunDepth()));
    ShrinkPile(6, 1);  // one card off: the view stays
    s.Seconds(1.0f);
    EXPECT_TRUE(FramedFor(s, LongestRunDepth()));
    ShrinkPile(6, 2);  // three off: it closes in on the table as it stands
    const float now = TableauDepthNow();
    EXPECT_LT(now, LongestRunDepth() - content::ScreenFit::kShrinkSlack);
    GlideOver(s);
    EXPECT_TRUE(FramedFor(s, now));
}

TEST_F(TableViewTest, ANewScreenSizeIsFramedAtOnceForTheTableAsItStands) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    GrowPile(6, 12);
    GlideOver(s);
    s.backend.SetScreenSize(1920, 1080);
    s.Frames(1);
    EXPECT_TRUE(FramedFor(s, LongestRunDepth()));
}

struct Size {
    const char* name;
    int width, height;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.name; }

class TableViewSizes : public TableViewTest, public ::testing::WithParamInterface<Size> {};

// With the longest run on the seventh pile and a long one on the first, for both hands.
TEST_P(TableViewSizes, EveryPileStaysOnScreenAndUnderThePointer) {
    const Size size = GetParam();
    for (int right = 0; right < 2; ++right) {
        GameSession s({.width = size.width, .height = size.height, .prepare = [right](Engine& e) {
                           e.Preferences().SetInt("RightHanded", right);
                       }});
        ASSERT_TRUE(s.StartDealtGame());
        for (int depth = 0; depth < 2; ++depth) {
            if (depth == 1) {
                GrowPile(6, 12);
                GrowPile(0, 6);
                GlideOver(s);
            }
            const std::string at = std::string(size.name) + (right ? " right" : " left") + (depth ? " long" : " dealt");
            const Camera& camera = s.engine.WorldCamera();
            auto onScreen = [&](const Vec3& world, const std::string& what) {
                const Vec3 topLeft = camera.WorldToScreen(world + Vec3(-content::kCardWidth / 2, content::kCardHeight / 2, 0));
                const Vec3 bottomRight =
                    camera.WorldToScreen(world + Vec3(content::kCardWidth / 2, -content::kCardHeight / 2, 0));
                EXPECT_GE(topLeft.x, -0.5f) << at << ": " << what;
                EXPECT_GE(topLeft.y, -0.5f) << at << ": " << what;
                EXPECT_LE(bottomRight.x, size.width + 0.5f) << at << ": " << what;
                EXPECT_LE(bottomRight.y, size.height + 0.5f) << at << ": " << what;
            };
            PlayingCardsManager* tableau = PlayingCardsManager::Instance();
            for (int k = 0; k < 7; ++k) {
                CardBehaviour* top = tableau->Pile(static_cast<Pile>(k))->back();
                onScreen(top->Node()->Position(), "tableau " + std::to_string(k + 1));
                // A press on the card as drawn reaches the card.
                SceneComponent* hit = s.engine.Input().ReceiverAt(s.ScreenPoint(top->Node()));
                EXPECT_EQ(hit, top) << at << ": tableau " << k + 1 << " hit "
                                    << (hit && hit->Node() ? hit->Node()->name : std::string("nothing"));
            }
            ResultCardsManager* foundations = ResultCardsManager::Instance();
            for (SceneNode* anchor :
                 {foundations->TransformCards_1.Get(), foundations->TransformCards_2.Get(),
                  foundations->TransformCards_3.Get(), foundations->TransformCards_4.Get()})
                onScreen(anchor->Position(), "a foundation");
            HidenCardsManager* stock = HidenCardsManager::Instance();
            onScreen(stock->TransformCardsHidden.Get()->Position(), "the stock");
            onScreen(stock->TransformCardsShower.Get()->Position(), "the waste");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TableViewSizes,
                         ::testing::Values(Size{"phone_portrait", 390, 844}, Size{"tablet_portrait", 1536, 2048},
                                           Size{"tablet_landscape", 2048, 1536}, Size{"desktop", 1280, 800},
                                           Size{"full_hd", 1920, 1080}, Size{"odd_narrow_window", 500, 700},
                                           Size{"flat_window", 1000, 420}),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::string(info.param.name); });

}  // namespace
