// The art follows the screen: drawn at the card's pixel size, redrawn in place when that
// size changes a lot, so every sprite pointer the game holds stays valid.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "cards/card_behaviour.h"
#include "cards/data_system.h"
#include "content/assets/art_store.h"
#include "content/assets/game_art.h"
#include "content/assets/game_assets.h"
#include "content/assets/ui_pieces.h"
#include "content/game_content.h"
#include "content/scenes/game_session.h"
#include "content/scenes/shared_art.h"
#include "content/scenes/table_geometry.h"
#include "platform/camera.h"
#include "platform/render/texture.h"
#include "platform/scene_node.h"
#include "play/game_play.h"
#include "table/playing_cards_manager.h"

namespace {

using ArtResizeTest = GameSessionTest;

// Gives the sprite that the last card of the first pile shows at this moment. Call it only once
// cards are dealt, because back() needs a card in the list.
const Sprite* FaceOfFirstPile() {
    CardBehaviour* card = PlayingCardsManager::Instance()->ArrayOfCards_A.back();
    return card->cardUI.UICards->sprite;
}

TEST_F(ArtResizeTest, CardsAreDrawnAtTheirSizeOnScreen) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    const Sprite* face = FaceOfFirstPile();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->texture, 0u);
    // World units times pixels per unit gives the card's width on screen, which the picture must
    // match to within a pixel so that it is neither enlarged nor shrunk when drawn.
    const float onScreen = content::kCardWidth * s.engine.WorldCamera().PixelsPerUnit();
    EXPECT_NEAR(face->pixelWidth, onScreen, 1.0f);
    EXPECT_NEAR(face->pixelHeight, face->pixelWidth * 1.4f, 1.0f);
    // Both themes' faces and backs have a picture.
    for (int theme = 0; theme < 2; ++theme) {
        // Texture 0 stands for a sprite without a picture, so the object existing is not enough.
        EXPECT_NE(content::ArtSprite(content::BackSpriteName(theme))->texture, 0u);
        EXPECT_NE(content::ArtSprite(content::FaceSpriteName(theme, 4, 12))->texture, 0u);
        EXPECT_NE(content::ArtSprite(content::BackgroundSpriteName(true, theme))->texture, 0u);
    }
}

// Only the theme in use is drawn whole. A switch shows the theme's pieces at once and its
// card pictures as soon as the background redraw is done; until then every card shows
// the pictures drawn before, never nothing.
TEST_F(ArtResizeTest, OnlyTheThemeInUseIsDrawnWholeAndASwitchDrawsTheOtherBehindThePlay) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    // Two sprites show the same picture when their top left corners fall on the same spot of the
    // same texture; the sprite objects themselves stay different.
    auto sameTexel = [](const Sprite* a, const Sprite* b) {
        return a->texture == b->texture && a->u0 == b->u0 && a->v0 == b->v0;
    };
    // A picture's pixels as the renderer would draw them.
    auto pixels = [&s](const Sprite* sprite) {
        // Stays empty when the texture is missing or its pixels were released, so callers must
        // check for that before comparing two results.
        std::vector<uint8_t> out;
        const Texture* texture = s.engine.Textures().Find(sprite->texture);
        if (!texture || !texture->HasPixels()) return out;
        // The u and v values are fractions of the texture's size. The product can land just under
        // a whole number, such as 299.9999, which a plain cast would turn into 299; rounding gives
        // 300.
        const int x0 = static_cast<int>(std::lround(sprite->u0 * texture->image.width));
        const int y0 = static_cast<int>(std::lround(sprite->v0 * texture->image.height));
        for (int y = 0; y < sprite->pixelHeight; ++y)
            for (int x = 0; x < sprite->pixelWidth; ++x) {
                // Pixels lie row by row at four bytes each: in a texture 1024 wide, column 10 of
                // row 2 starts at (2 * 1024 + 10) * 4 = 8232.
                const size_t at = (static_cast<size_t>(y0 + y) * texture->image.width + x0 + x) * 4;
                out.insert(out.end(), texture->image.pixels.begin() + at, texture->image.pixels.begin() + at + 4);
            }
        return out;
    };
    // These pointers stay valid through the theme switch and are read again after it; what changes
    // is the picture each one refers to.
    const Sprite* defaultAce = content::ArtSprite(content::FaceSpriteName(0, 1, 1));
    const Sprite* candyAce = content::ArtSprite(content::FaceSpriteName(1, 1, 1));
    EXPECT_TRUE(sameTexel(candyAce, defaultAce)) << "the other theme shows the drawn pictures";
    // A copy, taken before the switch, since the redraw may write over the same texture in place.
    const std::vector<uint8_t> defaultAcePixels = pixels(defaultAce);
    ASSERT_FALSE(defaultAcePixels.empty());
    // The Themes dialog's tiles show each theme's own back and face.
    for (int theme = 0; theme < 2; ++theme) {
        EXPECT_FALSE(sameTexel(content::ArtSprite(content::BackSpriteName(theme)),
                               content::ArtSprite(content::BackSpriteName(1 - theme))));
        EXPECT_FALSE(sameTexel(content::ArtSprite(content::ThemeTileFaceSpriteName(theme)),
                               content::ArtSprite(content::ThemeTileFaceSpriteName(1 - theme))));
    }

    GamePlay::Instance()->ChangeStyleCards(Enums::Themes::Candy);
    auto anyBlank = [] {
        // A card counts as blank both when it has no sprite at all and when its sprite has no
        // picture yet.
        for (CardBehaviour* card : GamePlay::Instance()->cardGet)
            if (!card->cardUI.UICards->sprite || card->cardUI.UICards->sprite->texture == 0) return true;
        return false;
    };
    // Play goes on while the pictures are drawn beside it.
    for (int frame = 0; frame < 5; ++frame) {
        s.Frames(1);
        EXPECT_FALSE(anyBlank()) << "frame " << frame;
    }
    // How fast the drawing goes depends on the machine: after five frames it may still be running
    // or may already be swapped in, and both are fine.
    EXPECT_TRUE(content::ArtWorkPending(s.engine) || content::AppliedArtSizes(s.engine).theme == 1);
    // Waiting ends when the pictures are drawn, but they are put to use by a frame, so one more
    // frame must run before the applied theme is read.
    content::WaitForArtDrawn(s.engine);
    s.Frames(1);
    ASSERT_EQ(content::AppliedArtSizes(s.engine).theme, 1);
    EXPECT_FALSE(anyBlank());
    EXPECT_NE(pixels(candyAce), defaultAcePixels) << "the candy ace is drawn in its own theme";
    // The roles are now reversed: the default ace has given up its own picture and borrows the
    // candy one.
    EXPECT_TRUE(sameTexel(defaultAce, candyAce)) << "the theme no longer in use shows the new pictures";
}

TEST_F(ArtResizeTest, PanelsAreStoredSmallAndBackgroundsAtHalfTheScreen) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    for (int theme = 0; theme < 2; ++theme) {
        const Sprite* panel = content::ArtSprite(content::PieceSpriteName(content::Piece::OptionsPanel, theme));
        ASSERT_NE(panel->texture, 0u);
        EXPECT_TRUE(panel->Sliced());
        // A sliced panel keeps its fixed borders and a middle two pixels wide that is stretched
        // when drawn: borders of 20 and 20 would give a stored width of 42. The height has only a
        // lower bound, so a panel may keep a taller middle.
        EXPECT_EQ(panel->pixelWidth, panel->sliceLeft + panel->sliceRight + 2);
        EXPECT_GE(panel->pixelHeight, panel->sliceTop + panel->sliceBottom + 2);
        EXPECT_GT(panel->fullHeight, 2 * panel->pixelHeight);
        EXPECT_FALSE(content::ArtSprite(content::PieceSpriteName(content::Piece::Button, theme))->Sliced());
        const Sprite* background = content::ArtSprite(content::BackgroundSpriteName(false, theme));
        // For the 1280 by 800 screen this is 640 by 400; the one pixel of slack covers rounding at
        // odd sizes.
        EXPECT_NEAR(background->pixelWidth, s.engine.ScreenWidth() / 2, 1);
        EXPECT_NEAR(background->pixelHeight, s.engine.ScreenHeight() / 2, 1);
    }
}

TEST_F(ArtResizeTest, BigResizeRedrawsTheSameSpritesAndTextures) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    const Sprite* face = FaceOfFirstPile();
    const int before = face->pixelWidth;
    const uint32_t page = face->texture;

    s.engine.SetScreenSize(1920, 1200);
    // Called directly, so the redraw starts without running a frame. FinishArt then completes it
    // and swaps the pictures in before the checks.
    OnScreenResized(s.engine);
    EXPECT_TRUE(content::ArtWorkPending(s.engine));
    content::FinishArt(s.engine);
    EXPECT_EQ(FaceOfFirstPile(), face) << "the card keeps its sprite object";
    // Both sides of the screen grow by half (1280 to 1920, 800 to 1200), so the card grows by 1.5
    // whichever side limits it.
    EXPECT_NEAR(face->pixelWidth, before * 1.5f, 2);
    // Counted after the larger redraw, which may need more textures than the first; going back
    // must then add none.
    const size_t textures = s.engine.Textures().Count();

    // Back to the first size: the same textures are updated, none is added.
    s.engine.SetScreenSize(1280, 800);
    OnScreenResized(s.engine);
    content::FinishArt(s.engine);
    EXPECT_EQ(FaceOfFirstPile(), face);
    EXPECT_EQ(face->pixelWidth, before);
    EXPECT_EQ(face->texture, page) << "the page is updated, not replaced";
    EXPECT_EQ(s.engine.Textures().Count(), textures);
    // Frames at a settled size must not start another redraw.
    s.Frames(2);
    EXPECT_FALSE(content::ArtWorkPending(s.engine));
}

TEST_F(ArtResizeTest, FrameLoopSwapsInAFinishedRedrawByItself) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    const Sprite* face = FaceOfFirstPile();
    const int before = face->pixelWidth;
    // A size no other test draws at, so no kept batch serves it.
    s.engine.SetScreenSize(1700, 1062);
    // Nothing calls OnScreenResized here: the frame itself has to notice the new size and start
    // the redraw.
    s.Frames(1);
    ASSERT_TRUE(content::ArtWorkPending(s.engine)) << "the game noticed the new size";
    // The redraw runs beside the frames, which go on with the old pictures meanwhile.
    s.Frames(1);
    EXPECT_EQ(face->pixelWidth, before);
    // Separates the two stages: the drawing can be complete while the sprites still describe the
    // old pictures, until the next frame swaps them.
    content::WaitForArtDrawn(s.engine);
    EXPECT_EQ(face->pixelWidth, before) << "drawn, not yet swapped in";
    s.Frames(1);
    EXPECT_FALSE(content::ArtWorkPending(s.engine));
    EXPECT_GT(face->pixelWidth, before);
}

TEST_F(ArtResizeTest, SmallResizeKeepsThePictures) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    const int before = FaceOfFirstPile()->pixelWidth;
    // About 3 percent wider and 2.5 percent taller, far from the change that would be worth a
    // redraw.
    s.engine.SetScreenSize(1320, 820);
    OnScreenResized(s.engine);
    EXPECT_FALSE(content::ArtWorkPending(s.engine));
    EXPECT_EQ(FaceOfFirstPile()->pixelWidth, before);
}

TEST_F(ArtResizeTest, RedrawDecisionFollowsAQuarterOfTheCardSize) {
    content::ArtSizes drawn{100, 140, 1.5f, 1280, 800, 800, 1280};
    EXPECT_FALSE(content::NeedsRedraw(drawn, drawn));
    content::ArtSizes bigger = drawn;
    // 124 against 100 is 24 percent more, just inside the quarter; 130 below is past it.
    bigger.cardWidthPx = 124;
    EXPECT_FALSE(content::NeedsRedraw(drawn, bigger));
    bigger.cardWidthPx = 130;
    EXPECT_TRUE(content::NeedsRedraw(drawn, bigger));
    content::ArtSizes smaller = drawn;
    // Exactly a quarter smaller already asks for a redraw.
    smaller.cardWidthPx = 75;
    EXPECT_TRUE(content::NeedsRedraw(drawn, smaller));
    content::ArtSizes wider = drawn;
    wider.landscapeWidthPx = 1280;
    // The card size is left alone, so the shape of the screen decides by itself: 1280 / 540 is
    // about 2.37 against 1280 / 800 = 1.6.
    wider.landscapeHeightPx = 540;  // 21:9 from 16:10: the backgrounds would stretch
    EXPECT_TRUE(content::NeedsRedraw(drawn, wider));
    EXPECT_TRUE(content::NeedsRedraw(content::ArtSizes{}, drawn)) << "nothing drawn yet";
}

TEST_F(ArtResizeTest, SpriteByNameIsTheSameObjectEveryTime) {
    Engine engine;
    const Sprite* a = content::ArtSprite(content::FaceSpriteName(0, 1, 1));
    const Sprite* b = content::ArtSprite(content::FaceSpriteName(0, 1, 1));
    EXPECT_EQ(a, b);
    // Compares the objects, not their pictures: each theme's name has its own sprite even while
    // one theme borrows the other's picture.
    EXPECT_NE(a, content::ArtSprite(content::FaceSpriteName(1, 1, 1)));
}

TEST_F(ArtResizeTest, CardDataOfBothThemesPointsAtTheirOwnFaces) {
    GameSession s;
    ASSERT_TRUE(s.ReachWaiting());
    DataSystem* data = DataSystem::Instance();
    for (int theme = 0; theme < 2; ++theme) {
        const auto* cards = data->GetCardsData(theme);
        ASSERT_NE(cards, nullptr);
        ASSERT_EQ(cards->size(), 52u);
        for (size_t i = 0; i < 52; ++i) {
            const CardDataProperties* d = (*cards)[i];
            // The 52 cards are ordered by suit, then by value, both counted from 1: index 27 gives
            // 27 / 13 + 1 = 3 for the suit and 27 % 13 + 1 = 2 for the value.
            EXPECT_EQ(static_cast<int>(d->cardType), static_cast<int>(i / 13) + 1);
            EXPECT_EQ(d->GetCardValue(), static_cast<int>(i % 13) + 1);
            // The data must hold the very sprite object that the name gives, so a redraw in place
            // reaches the cards without touching their data.
            EXPECT_EQ(d->CardSprite,
                      content::ArtSprite(content::FaceSpriteName(
                          theme, d->GetCardValue() ? static_cast<int>(d->cardType) : 0, d->GetCardValue())));
        }
        EXPECT_EQ(data->GetDefaultCard(theme), content::ArtSprite(content::BackSpriteName(theme)));
    }
}

}  // namespace

namespace {

// Every pixel of the sprite's rectangle that is not transparent counts.
size_t OpaquePixelsOf(const Sprite* sprite, const TextureRegistry& registry) {
    const Texture* tex = registry.Find(sprite->texture);
    // A missing texture and one whose pixels were released both count as nothing drawn.
    if (!tex || tex->image.Empty()) return 0;
    const Image& img = tex->image;
    const int x0 = static_cast<int>(sprite->u0 * img.width), y0 = static_cast<int>(sprite->v0 * img.height);
    size_t opaque = 0;
    // The rectangle is cut off at the image's edges, so a sprite reaching past them never reads
    // outside the pixels.
    for (int y = y0; y < y0 + sprite->pixelHeight && y < img.height; ++y)
        for (int x = x0; x < x0 + sprite->pixelWidth && x < img.width; ++x)
            if (img.At(x, y)[3] > 0) ++opaque;
    return opaque;
}
}  // namespace

TEST_F(ArtResizeTest, WithoutAShelfPicturesLiveInTheRegistryAloneAndSurviveARedraw) {
    GameSession s({.sharedArt = false});
    // Set before the deal, so that the pictures are for this size and the loop below can come back
    // to it.
    s.engine.SetScreenSize(1400, 874);
    ASSERT_TRUE(s.StartDealtGame());
    const Sprite* face = FaceOfFirstPile();
    const Sprite* background = content::ArtSprite(content::BackgroundSpriteName(false, 0));
    const size_t faceArea = static_cast<size_t>(face->pixelWidth) * face->pixelHeight;
    // Half is enough for a face, which may have transparent parts; a background has to cover its
    // whole rectangle, so its count must be exact.
    EXPECT_GT(OpaquePixelsOf(face, s.engine.Textures()), faceArea / 2) << "the face's pixels moved, not lost";
    EXPECT_EQ(OpaquePixelsOf(background, s.engine.Textures()),
              static_cast<size_t>(background->pixelWidth) * background->pixelHeight);

    // A redraw at another size and back: each time drawn anew.
    for (const auto& [w, h] : {std::pair{2000, 1250}, std::pair{1400, 874}}) {
        s.engine.SetScreenSize(w, h);
        OnScreenResized(s.engine);
        // The second round returns to 1400 by 874, a size already drawn once, and work must be
        // pending even so, because without the shelf no earlier set is kept.
        ASSERT_TRUE(content::ArtWorkPending(s.engine)) << w << "x" << h << ": nothing kept to reuse";
        content::FinishArt(s.engine);
        EXPECT_NEAR(face->pixelWidth, content::kCardWidth * s.engine.WorldCamera().PixelsPerUnit(), 1.0f);
        EXPECT_GT(OpaquePixelsOf(face, s.engine.Textures()),
                  static_cast<size_t>(face->pixelWidth) * face->pixelHeight / 2);
    }
}

TEST_F(ArtResizeTest, TheSharedShelfServesANewEngineAtTheSameSize) {
    content::ArtSizes drawn;
    {
        // The inner scope ends the first session before the second begins, so only the shelf can
        // carry the pictures over. The sizes are copied out because the engine they come from is
        // gone by then.
        GameSession first;
        ASSERT_TRUE(first.StartDealtGame());
        drawn = content::AppliedArtSizes(first.engine);
    }
    ASSERT_NE(SharedArtShelf()->Find(drawn, false), nullptr) << "the first engine's set stays on the shelf";
    GameSession second;
    ASSERT_TRUE(second.ReachWaiting());
    EXPECT_FALSE(content::ArtWorkPending(second.engine)) << "the shelf's pictures were applied, nothing drawn";
    // Looks the pixels up in the second engine's own registry, which shows that they arrived there
    // and not just that the sprite has a texture number.
    EXPECT_GT(OpaquePixelsOf(content::ArtSprite(content::FaceSpriteName(0, 1, 1)), second.engine.Textures()), 0u);
}
