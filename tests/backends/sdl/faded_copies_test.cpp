// Faded pictures drawn from faded copies: which quads are taken, that they look as SDL's
// own faded blend draws them, and that a copy is read back once and filled again only
// when its fade changes.

#include "backends/sdl/faded_copies.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "backends/sdl/frame_renderer.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"
#include "sdl_test_support.h"

namespace {

// Feeds hand-built quads to FadedCopies::Recognise, then draws one faded picture through
// SdlFrameRenderer on a software target and compares it pixel by pixel with plain SDL drawing the
// same list on a second target. The drawing test goes on with the same renderer and registry, so
// its expected counters are running totals and depend on the order of the draws. The last test
// calls FadedCopies directly, passing in the times itself so that expiry needs no waiting.
constexpr int kWidth = 48;
constexpr int kHeight = 40;
constexpr int kTextureWidth = 16;
constexpr int kTextureHeight = 12;

// The corners of a quad as DrawList::AddQuad lays them out.
struct Corners {
    DrawVertex v[4];
};

// Corners run top left, top right, bottom right, bottom left. Recognise gets only the bare vertex
// pointer, so a different order here would turn a plain quad into a mirrored or twisted one.
Corners QuadAt(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, uint32_t rgba) {
    return {{{x0, y0, u0, v0, rgba}, {x1, y0, u1, v0, rgba}, {x1, y1, u1, v1, rgba}, {x0, y1, u0, v1, rgba}}};
}

// Texel coordinates of a texture kTextureWidth x kTextureHeight.
float U(float texel) { return texel / kTextureWidth; }
float V(float texel) { return texel / kTextureHeight; }

// The fade sits in the top byte: 0x80 is 128 of 255, with the three colour bytes full so that
// nothing is tinted.
constexpr uint32_t kHalfWhite = 0x80ffffffu;

TEST(FadedCopiesRecognise, TakesOnlyWhiteFadedQuadsThatSdlCopiesTexelForTexel) {
    struct Case {
        const char* what;
        Corners quad;
        bool taken;
        SDL_Rect texels;
    };
    // Each rejected case differs from the first accepted quad in one respect, so a failure points
    // at one condition. In the cut piece, texels 4.5 to 7.5 cover pixels 6 to 9: still one texel
    // per pixel, and the start goes down to whole texel 4 with a width of 3.
    const Case cases[] = {
        {"a faded quad of 8x6 texels at its own size", QuadAt(4, 5, 12, 11, U(2), V(3), U(10), V(9), kHalfWhite), true,
         {2, 3, 8, 6}},
        {"a piece cut in the middle of texels, as a region's cut leaves it",
         QuadAt(6, 5, 9, 11, U(4.5f), V(3), U(7.5f), V(9), kHalfWhite), true, {4, 3, 3, 6}},
        {"drawn without a fade (SDL's fast blend already)", QuadAt(4, 5, 12, 11, U(2), V(3), U(10), V(9), 0xffffffffu),
         false, {}},
        {"wholly transparent", QuadAt(4, 5, 12, 11, U(2), V(3), U(10), V(9), 0x00ffffffu), false, {}},
        {"tinted", QuadAt(4, 5, 12, 11, U(2), V(3), U(10), V(9), 0x80ff80ffu), false, {}},
        {"stretched twice", QuadAt(4, 5, 20, 17, U(2), V(3), U(10), V(9), kHalfWhite), false, {}},
        {"mirrored", QuadAt(4, 5, 12, 11, U(10), V(3), U(2), V(9), kHalfWhite), false, {}},
        {"a corner between pixels", QuadAt(4.5f, 5, 12.5f, 11, U(2), V(3), U(10), V(9), kHalfWhite), false, {}},
        {"reaching past the texture", QuadAt(4, 5, 12, 11, U(12), V(3), U(20), V(9), kHalfWhite), false, {}},
    };
    for (const Case& c : cases) {
        FadedCopies::Quad out;
        ASSERT_EQ(FadedCopies::Recognise(c.quad.v, kTextureWidth, kTextureHeight, out), c.taken) << c.what;
        // A rejected quad promises nothing about the contents of out, so they are not looked at.
        if (!c.taken) continue;
        EXPECT_EQ(out.alpha, 0x80) << c.what;
        EXPECT_EQ(out.destination.x, static_cast<int>(c.quad.v[0].x)) << c.what;
        // The width on screen must equal the width in texels, since a quad is taken only at its
        // own size.
        EXPECT_EQ(out.destination.w, c.texels.w) << c.what;
        EXPECT_EQ(out.texels.x, c.texels.x) << c.what;
        EXPECT_EQ(out.texels.y, c.texels.y) << c.what;
        EXPECT_EQ(out.texels.w, c.texels.w) << c.what;
        EXPECT_EQ(out.texels.h, c.texels.h) << c.what;
    }
}

// A picture of distinct texels, some of them partly transparent, as a card's glow is.
Image Picture() {
    Image img(kTextureWidth, kTextureHeight);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.Set(x, y, Color(x / 15.0f, y / 11.0f, (x * y % 7) / 6.0f, ((x + 2 * y) % 5 + 1) / 5.0f));
    return img;
}

// Whole-pixel corners and a size equal to the texture's make this a quad that Recognise takes; the
// fade travels only in the vertex colours.
DrawList FadedOverBackground(uint32_t texture, float alpha) {
    DrawList list;
    list.clearColor = Color(0.1f, 0.5f, 0.3f, 1);
    const Color c(1, 1, 1, alpha);
    const float x = 9, y = 7;
    list.AddQuad(texture, {x, y, 0, 0, c.ToRGBA8()}, {x + kTextureWidth, y, 1, 0, c.ToRGBA8()},
                 {x + kTextureWidth, y + kTextureHeight, 1, 1, c.ToRGBA8()}, {x, y + kTextureHeight, 0, 1, c.ToRGBA8()});
    return list;
}

// The same list drawn by SDL itself: its own faded blend, from its own upload of the picture.
void DrawWithSdlAlone(SDL_Renderer* renderer, const DrawList& list, const Image& picture) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture.width, picture.height);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const Color& c = list.clearColor;
    // Adding 0.5 rounds instead of truncating: red 0.1 * 255 = 25.5 becomes 26. A background off
    // by one would use up part of the tolerance in the comparison.
    SDL_SetRenderDrawColor(renderer, Uint8(c.r * 255 + 0.5f), Uint8(c.g * 255 + 0.5f), Uint8(c.b * 255 + 0.5f), 255);
    SDL_RenderClear(renderer);
    const DrawVertex* v = list.vertices.data();
    // Position, colour and texture coordinates are read from the same interleaved vertices, hence
    // the equal strides. The cast needs rgba to lie in memory as the bytes r, g, b, a.
    SDL_RenderGeometryRaw(renderer, texture, &v->x, sizeof(DrawVertex), reinterpret_cast<const SDL_Color*>(&v->rgba),
                          sizeof(DrawVertex), &v->u, sizeof(DrawVertex), static_cast<int>(list.vertices.size()),
                          list.indices.data(), static_cast<int>(list.indices.size()), sizeof(uint32_t));
    // SDL queues render commands; this carries them out while the texture still exists.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
}

TEST(FadedCopiesDrawing, LookAsSdlsOwnFadedBlendAndAreFilledOnlyWhenTheFadeChanges) {
    // The target is declared before the renderer that draws on it, so it is destroyed after it.
    SoftwareTarget target{kWidth, kHeight};
    SdlFrameRenderer renderer{target.Renderer()};
    SoftwareTarget sdlTarget{kWidth, kHeight};
    TextureRegistry textures;
    const uint32_t texture = textures.Create(Picture(), false);

    for (float alpha : {0.7f, 0.45f}) {
        const DrawList list = FadedOverBackground(texture, alpha);
        ASSERT_TRUE(renderer.Draw(list, textures));
        DrawWithSdlAlone(sdlTarget.Renderer(), list, Picture());
        int worst = 0;
        // The whole target is compared, background included, so a copy drawn in the wrong place or
        // spilling over its edges also fails.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                worst = std::max(worst, Difference(target.ReadPixel(x, y), sdlTarget.ReadPixel(x, y)));
        // SDL's two blends round apart by a step or two of 255, no more.
        EXPECT_LE(worst, 2) << "alpha " << alpha;
    }
    // Both fades share one copy, refilled in place, rather than each getting its own.
    EXPECT_EQ(renderer.Faded().Count(), 1u);
    EXPECT_EQ(renderer.Faded().ReadBacks(), 1u) << "the texels are read back once";
    EXPECT_EQ(renderer.Faded().Fills(), 2u) << "and filled again for the new fade";

    ASSERT_TRUE(renderer.Draw(FadedOverBackground(texture, 0.45f), textures));
    EXPECT_EQ(renderer.Faded().Fills(), 2u) << "the same fade again needs no fill";

    // The picture starts at pixel (9, 7), so this pixel shows texel (3, 3), the one changed below.
    const Rgba8 before = target.ReadPixel(9 + 3, 7 + 3);
    Image brighter = Picture();
    brighter.Set(3, 3, Color(1, 1, 1, 1));
    textures.Update(texture, std::move(brighter));
    ASSERT_TRUE(renderer.Draw(FadedOverBackground(texture, 0.45f), textures));
    EXPECT_EQ(renderer.Faded().ReadBacks(), 2u) << "a changed picture is read back anew";
    // White at 0.45 over the background's red of 26: about 129.
    const Rgba8 changed = target.ReadPixel(9 + 3, 7 + 3);
    // The old texel was opaque with red 3/15, or 51, which gives about 51 * 0.45 + 26 * 0.55 = 37.
    // A stale copy would therefore miss 129 by far.
    EXPECT_NEAR(changed.r, 129, 2) << "and its new texel shows (it was " << before.r << ")";
}

TEST(FadedCopiesDrawing, ACopyUnusedForTheKeepingTimeIsLetGo) {
    SoftwareTarget target{kWidth, kHeight};
    SDL_Renderer* renderer = target.Renderer();
    Image picture = Picture();
    SDL_Texture* source =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    ASSERT_NE(source, nullptr) << SDL_GetError();
    SDL_UpdateTexture(source, nullptr, picture.pixels.data(), picture.width * 4);
    FadedCopies copies(renderer);
    FadedCopies::Quad quad;
    quad.destination = {2, 2, 8, 6};
    quad.texels = {1, 1, 8, 6};
    quad.alpha = 100;
    // The last argument is the time of use, from which DropUnused counts.
    ASSERT_TRUE(copies.Draw(source, 1, 1, 1, quad, 1000));
    copies.DropUnused(3000, 2000);
    EXPECT_EQ(copies.Count(), 1u) << "used two seconds ago: kept";
    // The limit itself still counts as used: 3000 - 1000 = 2000 keeps the copy, 2001 drops it.
    copies.DropUnused(3001, 2000);
    EXPECT_EQ(copies.Count(), 0u) << "unused for longer: let go";
    // The source stays the test's own; dropping the copy does not free it.
    SDL_DestroyTexture(source);
}

}  // namespace
