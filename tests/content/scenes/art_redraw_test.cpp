// The art's pixels may leave the engine once a backend holds them (the browser frees them
// after the upload): every picture the art can draw again is marked so, and RedrawArt
// brings them all back, at the same sizes, under new versions a backend uploads again.

#include <gtest/gtest.h>

#include <vector>

#include "content/assets/game_art.h"
#include "content/scenes/game_session.h"
#include "platform/render/texture.h"

namespace {

using ArtRedrawTest = GameSessionTest;

TEST_F(ArtRedrawTest, FreedArtIsDrawnAgainWholeAtTheSameSizes) {
    SessionOptions options;
    options.sharedArt = false;  // the engine's own pictures, as in the browser
    GameSession s(options);
    ASSERT_TRUE(s.StartDealtGame());
    TextureRegistry& textures = s.engine.Textures();
    const content::ArtSizes sizes = content::AppliedArtSizes(s.engine);

    struct Freed {
        uint32_t id, version;
        int width, height;
    };
    std::vector<Freed> freed;
    bool fontKeptItsPixels = false;
    for (uint32_t id = 1; id <= textures.Count(); ++id) {
        const Texture* t = textures.Find(id);
        if (!t->redrawable) {
            fontKeptItsPixels = fontKeptItsPixels || t->HasPixels();
            continue;
        }
        ASSERT_TRUE(t->HasPixels());
        freed.push_back({id, t->version, t->image.width, t->image.height});
        textures.ReleasePixels(id);
    }
    // The atlas pages and the four backgrounds at least; what cannot be drawn again keeps its pixels.
    ASSERT_GE(freed.size(), 5u);
    EXPECT_TRUE(fontKeptItsPixels);

    content::RedrawArt(s.engine);
    EXPECT_EQ(content::AppliedArtSizes(s.engine), sizes);
    for (const Freed& f : freed) {
        const Texture* t = textures.Find(f.id);
        EXPECT_TRUE(t->HasPixels()) << "texture " << f.id;
        EXPECT_GT(t->version, f.version) << "texture " << f.id << " is uploaded again";
        EXPECT_EQ(t->image.width, f.width);
        EXPECT_EQ(t->image.height, f.height);
    }
}

}  // namespace
