// A rendered frame of a dealt game, through the headless rasteriser: the 28 tableau cards
// show where their anchors say, face-up cards differ from backs, and the themes and the
// orientations give different pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cards/card_behaviour.h"
#include "content/scenes/game_session.h"
#include "content/scenes/table_geometry.h"
#include "core/contains.h"
#include "platform/camera.h"
#include "platform/preference_store.h"
#include "platform/render/image.h"
#include "platform/scene_node.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"

namespace {

using RenderedTableTest = GameSessionTest;

Color PixelAt(const Image& image, const Camera& camera, const Vec3& world) {
    const Vec3 p = camera.WorldToScreen(world);
    const int x = std::clamp(static_cast<int>(p.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, image.height - 1);
    return image.Get(x, y);
}

float Distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The mean colour of a small square around a world point.
Color MeanAround(const Image& image, const Camera& camera, const Vec3& world, int radius = 3) {
    const Vec3 p = camera.WorldToScreen(world);
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = std::clamp(static_cast<int>(p.x) + dx, 0, image.width - 1);
            const int y = std::clamp(static_cast<int>(p.y) + dy, 0, image.height - 1);
            const Color c = image.Get(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
            ++n;
        }
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}

struct Frame {
    Image image;
    Camera camera;
};

Frame DealtFrame(GameSession& s) {
    Frame f;
    f.image = s.backend.Render();
    f.camera = s.engine.WorldCamera();
    return f;
}

std::vector<CardBehaviour*> Pile(int k) {
    return *PlayingCardsManager::Instance()->Pile(static_cast<Enums::CardPlayingEnums>(k));
}

// A spot of open felt: well below the single card of the first pile.
Vec3 FeltSpot() { return PlayingCardsManager::Instance()->TransformCards_1->Position() - Vec3(0, 3.5f, 0); }

TEST_F(RenderedTableTest, TwentyEightTableauCardsShowWhereTheirAnchorsSay) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    const Frame f = DealtFrame(s);
    const Color felt = PixelAt(f.image, f.camera, FeltSpot());
    int seen = 0;
    for (int k = 0; k < 7; ++k) {
        const std::vector<CardBehaviour*> pile = Pile(k);
        ASSERT_EQ(pile.size(), static_cast<size_t>(k + 1));
        const Vec3 anchor =
            PlayingCardsManager::Instance()->GetParrentOfCards(static_cast<Enums::CardPlayingEnums>(k))->Position();
        for (size_t i = 0; i < pile.size(); ++i) {
            const Vec3 at = pile[i]->Node()->Position();
            // Each card lies 0.3 below the face-down card before it.
            EXPECT_NEAR(at.x, anchor.x, 1e-4f);
            EXPECT_NEAR(at.y, anchor.y - Contains::DistanceSortLockedCards * static_cast<float>(i), 1e-4f);
            // Its top strip is never covered by the next card.
            const Color c = PixelAt(f.image, f.camera, at + Vec3(0, content::kCardHeight / 2 - 0.12f, 0));
            EXPECT_GT(Distance(c, felt), 0.3f) << "pile " << k << " card " << i;
            ++seen;
        }
        // Just beside the pile there is felt again.
        const Color beside = PixelAt(f.image, f.camera, anchor + Vec3(content::kCardWidth / 2 + 0.06f, -0.5f, 0));
        EXPECT_LT(Distance(beside, felt), 0.25f) << "pile " << k;
    }
    EXPECT_EQ(seen, 28);
}

TEST_F(RenderedTableTest, FaceUpCardsLookDifferentFromBacks) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    const Frame f = DealtFrame(s);
    // The face-up top card of the last pile against the face-down one under it, both at
    // the same point of their own card (a little inside the top edge, in the middle).
    const std::vector<CardBehaviour*> pile = Pile(6);
    ASSERT_TRUE(pile.back()->IsUnlocked());
    ASSERT_FALSE(pile[5]->IsUnlocked());
    const Vec3 strip(0, content::kCardHeight / 2 - 0.16f, 0);
    const Color face = MeanAround(f.image, f.camera, pile.back()->Node()->Position() - Vec3(0, 0.5f, 0));
    const Color back = MeanAround(f.image, f.camera, pile[5]->Node()->Position() + strip);
    EXPECT_GT(Distance(face, back), 0.5f);
    // And the stock shows a back.
    const Vec3 stock = HidenCardsManager::Instance()->TransformCardsHidden->Position();
    const Color stockColor = MeanAround(f.image, f.camera, stock + Vec3(0.2f, 0, 0));
    EXPECT_GT(Distance(face, stockColor), 0.5f);
}

TEST_F(RenderedTableTest, TheTwoThemesLookDifferent) {
    Image pictures[2];
    for (int theme = 0; theme < 2; ++theme) {
        GameSession s(
            {.prepare = [theme](Engine& e) { e.Preferences().SetString("Style", theme == 1 ? "Candy" : "Default"); }});
        ASSERT_TRUE(s.StartDealtGame());
        pictures[theme] = s.backend.Render();
        const Frame f{pictures[theme], s.engine.WorldCamera()};
        // The same seed deals the same table: only the look differs.
        const Color felt = PixelAt(f.image, f.camera, FeltSpot());
        if (theme == 0) {
            EXPECT_GT(felt.g, felt.r + 0.15f) << "green felt";
        } else {
            EXPECT_GT(felt.r, felt.g) << "pink to lilac";
        }
    }
    long differing = 0;
    for (int y = 0; y < pictures[0].height; y += 4)
        for (int x = 0; x < pictures[0].width; x += 4)
            if (Distance(pictures[0].Get(x, y), pictures[1].Get(x, y)) > 0.3f) ++differing;
    EXPECT_GT(differing, (pictures[0].width / 4) * (pictures[0].height / 4) / 2);
}

TEST_F(RenderedTableTest, PortraitAndLandscapeLayTheTableOutDifferently) {
    struct Seen {
        Vec3 stockPixel, firstPilePixel;
        int width;
    } seen[2];
    const std::pair<int, int> sizes[2] = {{1280, 800}, {720, 1280}};
    for (int i = 0; i < 2; ++i) {
        GameSession s({.width = sizes[i].first, .height = sizes[i].second});
        ASSERT_TRUE(s.StartDealtGame());
        const Frame f = DealtFrame(s);
        const Vec3 stock = HidenCardsManager::Instance()->TransformCardsHidden->Position();
        const Vec3 first = Pile(0).back()->Node()->Position();
        seen[i] = {f.camera.WorldToScreen(stock), f.camera.WorldToScreen(first), f.image.width};
        // A card shows at both places.
        const Color felt = PixelAt(f.image, f.camera, FeltSpot());
        EXPECT_GT(Distance(PixelAt(f.image, f.camera, stock + Vec3(0.3f, 0.3f, 0)), felt), 0.3f);
        EXPECT_GT(Distance(PixelAt(f.image, f.camera, first), felt), 0.3f);
    }
    // Landscape: the stock in a column beside the tableau, at its height.
    EXPECT_LT(seen[0].stockPixel.x, seen[0].firstPilePixel.x - 60);
    EXPECT_NEAR(seen[0].stockPixel.y, seen[0].firstPilePixel.y, 2.0f);
    // Portrait: the stock in a row above the tableau, over the first pile.
    EXPECT_LT(seen[1].stockPixel.y, seen[1].firstPilePixel.y - 60);
    EXPECT_NEAR(seen[1].stockPixel.x, seen[1].firstPilePixel.x, 2.0f);
}

}  // namespace
