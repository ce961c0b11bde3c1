// A backend that keeps its own copy of a texture may free the engine's pixels; the
// texture keeps its id, size and version, and an Update brings pixels back.

#include <gtest/gtest.h>

#include "platform/render/draw_list.h"
#include "platform/render/rasterizer.h"
#include "platform/render/texture.h"

namespace {

// White vertices leave the texture's own colour unchanged, so a drawn pixel can be compared with
// the image directly.
DrawVertex V(float x, float y, float u, float v) { return {x, y, u, v, Color::White().ToRGBA8()}; }

TEST(TextureRelease, KeepsIdSizeAndVersionAndFreesThePixels) {
    TextureRegistry registry;
    const uint32_t id = registry.Create(Image(16, 8, Color(1, 0, 0, 1)), false);
    // The update raises the version to 2 before the release, so a version that was reset to its
    // starting value would be noticed.
    registry.Update(id, Image(16, 8, Color(0, 1, 0, 1)));
    registry.ReleasePixels(id);
    const Texture* tex = registry.Find(id);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->id, id);
    EXPECT_EQ(tex->version, 2u);
    EXPECT_EQ(tex->image.width, 16);
    EXPECT_EQ(tex->image.height, 8);
    EXPECT_FALSE(tex->smooth);
    EXPECT_FALSE(tex->HasPixels());
    // Emptying a vector leaves its capacity allocated, so a size of 0 would not prove that the
    // memory was given back.
    EXPECT_EQ(tex->image.pixels.capacity(), 0u) << "the memory itself goes back";
}

TEST(TextureRelease, UpdateBringsNewPixelsAndANewVersion) {
    TextureRegistry registry;
    const uint32_t id = registry.Create(Image(4, 4));
    registry.ReleasePixels(id);
    registry.Update(id, Image(6, 2, Color(0, 0, 1, 1)));
    const Texture* tex = registry.Find(id);
    EXPECT_TRUE(tex->HasPixels());
    // Creation gives version 1 and the update adds one; the release in between does not count.
    EXPECT_EQ(tex->version, 2u);
    // Pixel (5, 1) is the last of the 6 x 2 image and lies outside the old 4 x 4 one, so it also
    // shows that the size was replaced.
    EXPECT_EQ(tex->image.Get(5, 1), Color(0, 0, 1, 1));
}

TEST(TextureRelease, UnknownIdsAndOtherTexturesAreLeftAlone) {
    TextureRegistry registry;
    const uint32_t kept = registry.Create(Image(2, 2, Color(1, 1, 1, 1)));
    registry.ReleasePixels(0);
    registry.ReleasePixels(kept + 7);
    EXPECT_TRUE(registry.Find(kept)->HasPixels());
}

TEST(TextureRelease, RasteriserDrawsAReleasedTextureAsNothing) {
    TextureRegistry registry;
    const uint32_t id = registry.Create(Image(2, 2, Color(1, 0, 0, 1)));
    DrawList list;
    list.clearColor = Color(0, 0, 1, 1);
    // The quad covers the whole 8 x 8 target. Both passes use this same list, so only the released
    // pixels can turn (4, 4) from red to the blue clear colour.
    list.AddQuad(id, V(0, 0, 0, 0), V(8, 0, 1, 0), V(8, 8, 1, 1), V(0, 8, 0, 1));
    EXPECT_EQ(Rasterize(list, registry, 8, 8).Get(4, 4), Color(1, 0, 0, 1));
    registry.ReleasePixels(id);
    EXPECT_EQ(Rasterize(list, registry, 8, 8).Get(4, 4), Color(0, 0, 1, 1));
}

}  // namespace
