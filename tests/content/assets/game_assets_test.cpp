// The content's assets belong to one engine: its pictures and clips, and the workers that
// make them, go with it, even while a worker is still busy.

#include "content/assets/game_assets.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/assets/art_store.h"
#include "content/assets/game_art.h"
#include "content/assets/game_sounds.h"
#include "content/game_content.h"
#include "core/contains.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

class GameAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { Contains::ResetRunState(); }
    Log::PrintLevelScope quiet{LogLevel::Error};
};

TEST_F(GameAssetsTest, AnEngineGoneWhileItsArtAndSoundsAreMadeTakesItsWorkersWithIt) {
    {
        Engine engine;
        InstallGameContent(engine, {.seed = 1, .silent = false});
        ASSERT_TRUE(content::ArtWorkPending(engine)) << "the full set is drawing on its worker";
    }  // the workers are joined here, before the engine's registry and scene are gone
    EXPECT_FALSE(Engine::Exists());

    // The next engine starts from nothing of the last one's and gets its own pictures.
    Engine next;
    InstallGameContent(next, {.seed = 1, .silent = true});
    content::FinishArt(next);
    const Sprite* back = content::ArtSprite(next, content::BackSpriteName(0));
    ASSERT_NE(back->texture, 0u);
    EXPECT_NE(next.Textures().Find(back->texture), nullptr);
    EXPECT_FALSE(content::SoundsSynthesised(next)) << "a silent engine synthesises nothing";
}

TEST_F(GameAssetsTest, EachEngineHasSpritesOfItsOwn) {
    Engine first;
    const Sprite* a = content::ArtSprite(first, content::BackSpriteName(0));
    Engine second;
    const Sprite* b = content::ArtSprite(second, content::BackSpriteName(0));
    EXPECT_NE(a, b);
    EXPECT_EQ(content::ArtSprite(first, content::BackSpriteName(0)), a) << "the same pointer for the engine's life";
    EXPECT_EQ(&content::AssetsOf(first), &content::AssetsOf(first));
    EXPECT_NE(&content::AssetsOf(first), &content::AssetsOf(second));
}

TEST_F(GameAssetsTest, AShelfLendsASetByItsSizesAndDropsTheOldestWhenFull) {
    content::ArtShelf shelf(2);
    auto make = [](int cardWidth, bool loading) {
        auto batch = std::make_shared<content::ArtBatch>();
        batch->sizes.cardWidthPx = cardWidth;
        batch->sizes.pointScale = loading ? 1.5f : 1.0f;
        batch->loadingOnly = loading;
        return batch;
    };
    const auto small = make(100, false), big = make(200, false), loading = make(0, true);
    shelf.Keep(small);
    shelf.Keep(loading);
    EXPECT_EQ(shelf.Find(small->sizes, false), small);
    EXPECT_EQ(shelf.Find(big->sizes, false), nullptr);
    content::ArtSizes sameScale;
    sameScale.pointScale = 1.5f;
    EXPECT_EQ(shelf.Find(sameScale, true), loading) << "a loading set is found by its point scale alone";
    shelf.Keep(big);
    EXPECT_EQ(shelf.Find(small->sizes, false), nullptr) << "the oldest went";
    EXPECT_EQ(shelf.Find(big->sizes, false), big);
}

}  // namespace
