// The heads-up display: texts, the win and lose banners with their 4-second restart
// lock, the menu bars, the themed pictures, and HudInit's theme content.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/contains.h"
#include "platform/preference_store.h"
#include "platform/scene_loader.h"
#include "platform/scene_node.h"
#include "platform/ui/blur_effect.h"
#include "platform/ui/fade_group.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/time_system.h"
#include "services/sound_systems.h"
#include "support/game/test_table.h"
#include "ui/hud_init.h"
#include "ui/hud_system.h"
#include "ui_test_support.h"

namespace {

// The tests call the display directly or let the table run, then read back texts, node states,
// fade levels, positions and music. Much of what the display does takes time, so checks are placed
// before and after the moment a change is due. Derived fixtures add a counted game reload, a full
// set of themed pictures, and panels whose content follows the stored style. The display, blur,
// clock and audio all come from the shared table, so the effect of one call can be checked across
// them.
class HudTest : public ArrangedTableFixture {
protected:
    HudSystem& Hud() { return *table->hud; }
    FadeGroup& Playing() { return *table->hud->HudUI; }
};

TEST_F(HudTest, FirstFrameShowsZeroScoreMovesAndTime) {
    // The old text proves that the first frame really writes the zero values instead of finding
    // them there already.
    Hud().UIScoreDisplay.front()->SetText("stale");
    Hud().UIMoveDisplay.front()->SetText("stale");
    table->Frames(1);
    EXPECT_EQ(Hud().UIScoreDisplay.front()->GetText(), "Score: 0");
    EXPECT_EQ(Hud().UIMoveDisplay.front()->GetText(), "Moves: 0");
    EXPECT_EQ(Hud().UITimeDisplay.front()->GetText(), "Time: 00:00");
}

// The clock fields are set by hand to 5 and 3. Half a second later the text is unchanged, and at
// 1.05 seconds the refresh shows them padded to two digits as 05:03.
TEST_F(HudTest, TimeTextFollowsTheClockOncePerSecond) {
    table->Frames(1);
    table->time->Minute = 5;
    table->time->Second = 3;
    table->Seconds(0.5f);
    EXPECT_EQ(Hud().UITimeDisplay.front()->GetText(), "Time: 00:00") << "not before the next second";
    table->Seconds(0.55f);
    EXPECT_EQ(Hud().UITimeDisplay.front()->GetText(), "Time: 05:03");
}

// The display walks over whole lists, so texts added at run time are updated too. Values are
// written as they come: 100000 gets no separators and -10 is not raised to zero.
TEST_F(HudTest, EveryTextOfAnArrayShowsTheSameScoreAndMoves) {
    table->Frames(1);
    auto* second = SceneNode::Create("Score2")->AddComponent<TextView>();
    auto* secondMoves = SceneNode::Create("Moves2")->AddComponent<TextView>();
    Hud().UIScoreDisplay.emplace_back(second);
    Hud().UIMoveDisplay.emplace_back(secondMoves);
    Hud().UIScoreDisplay.emplace_back(nullptr);  // a missing text is skipped
    const struct {
        int value;
        const char* score;
        const char* moves;
    } cases[] = {{0, "Score: 0", "Moves: 0"}, {125, "Score: 125", "Moves: 125"},
                 {100000, "Score: 100000", "Moves: 100000"}, {-10, "Score: -10", "Moves: -10"}};
    for (const auto& c : cases) {
        Hud().UpdateScore(c.value);
        Hud().UpdateMove(c.value);
        EXPECT_EQ(Hud().UIScoreDisplay[0]->GetText(), c.score);
        EXPECT_EQ(second->GetText(), c.score);
        EXPECT_EQ(Hud().UIMoveDisplay[0]->GetText(), c.moves);
        EXPECT_EQ(secondMoves->GetText(), c.moves);
    }
}

TEST_F(HudTest, WinShowsTheWinBannerHidesThePlayingDisplayAtOnceAndPlaysTheWinMusic) {
    table->Frames(1);
    // The wrong content is switched on beforehand, so EnableWin has to turn it off as well as show
    // its own.
    table->loseContent->SetActive(true);
    Hud().EnableWin();
    EXPECT_TRUE(table->banner->ActiveSelf());
    EXPECT_TRUE(table->winContent->ActiveSelf());
    EXPECT_FALSE(table->loseContent->ActiveSelf());
    // Unlike after a loss, the node is inactive straight away, yet its alpha must still reach
    // zero.
    EXPECT_FALSE(Playing().Node()->ActiveSelf());
    EXPECT_TRUE(table->blur->IsBlurEnabled());
    table->Seconds(0.45f);
    EXPECT_FLOAT_EQ(Playing().GetAlpha(), 0.0f);
    // 0.85 seconds after the win the music has changed to a clip that plays once, without looping.
    table->Seconds(0.4f);
    EXPECT_EQ(table->sound->MusicPlayer->clip, TestTable::Clip("WinMusic"));
    EXPECT_FALSE(table->sound->MusicPlayer->loop);
}

TEST_F(HudTest, LossShowsTheLoseBannerAndFadesThePlayingDisplayOut) {
    table->Frames(1);
    table->winContent->SetActive(true);
    Hud().EnableLose();
    EXPECT_TRUE(table->banner->ActiveSelf());
    EXPECT_FALSE(table->winContent->ActiveSelf());
    EXPECT_TRUE(table->loseContent->ActiveSelf());
    EXPECT_TRUE(Playing().Node()->ActiveSelf());
    EXPECT_TRUE(table->blur->IsBlurEnabled());
    table->Seconds(0.2f);
    EXPECT_GT(Playing().GetAlpha(), 0.0f);
    EXPECT_LT(Playing().GetAlpha(), 1.0f);
    table->Seconds(0.25f);
    EXPECT_FLOAT_EQ(Playing().GetAlpha(), 0.0f);
    EXPECT_TRUE(Playing().Node()->ActiveSelf());
    table->Seconds(0.4f);
    EXPECT_EQ(table->sound->MusicPlayer->clip, TestTable::Clip("LoseMusic"));
}

// Runs the same restart test after a win and after a loss, since both banners share the lock.
class HudRestartTest : public HudTest,
                       public ::testing::WithParamInterface<bool> {  // true: won, false: lost
protected:
    void SetUp() override {
        HudTest::SetUp();
        loading = ui_test::BuildLoadingScreen(engine);
        // The game scene is replaced by a function that counts, so a reload becomes a number and
        // the table under test stays in place. It captures the fixture, which owns the counter.
        engine.Scenes().Register("PlayingScreen", [this] { ++reloads; });
        table->Frames(1);
    }
    ui_test::LoadingScreen loading;
    int reloads = 0;
};

// A restart is tried at once, at 3.9 seconds and at 4.05 seconds after the banner appears. The
// first two fall within the lock and must do nothing.
TEST_P(HudRestartTest, BannerRestartIsLockedForFourSecondsThenReloadsTheGame) {
    if (GetParam())
        Hud().EnableWin();
    else
        Hud().EnableLose();
    Hud().RestartGame();
    table->Seconds(3.9f);
    Hud().RestartGame();
    EXPECT_FALSE(Hud().IsReadyRestart);
    EXPECT_EQ(reloads, 0);

    table->Seconds(0.15f);
    // The lock opens by the passing of time alone; no call is needed to release it.
    EXPECT_TRUE(Hud().IsReadyRestart);
    Hud().RestartGame();
    // Exactly one reload also shows that the two refused requests were dropped, not kept and
    // carried out later.
    EXPECT_EQ(reloads, 1);
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, HudRestartTest, ::testing::Bool());

TEST_F(HudTest, BarsSlideUpAndBackDown) {
    SceneNode* bar = Hud().barMenu.front().Get();
    SceneNode* second = SceneNode::Create("Bar2");
    // An x of 3 shows that sliding changes y alone and keeps each bar's own horizontal place.
    second->SetLocalPosition({3, 0, 0});
    Hud().barMenu.emplace_back(second);
    Hud().EnableBar();
    table->Seconds(0.45f);
    EXPECT_FLOAT_EQ(bar->LocalPosition().y, 200.0f);
    EXPECT_FLOAT_EQ(second->LocalPosition().y, 200.0f);
    EXPECT_FLOAT_EQ(second->LocalPosition().x, 3.0f);
    Hud().DisableBar();
    table->Seconds(0.45f);
    EXPECT_FLOAT_EQ(bar->LocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(second->LocalPosition().y, 0.0f);
}

// Reversing halfway must start from the height reached, not from the top.
TEST_F(HudTest, BarStillRisingTurnsBackFromWhereItStands) {
    SceneNode* bar = Hud().barMenu.front().Get();
    Hud().EnableBar();
    table->Seconds(0.2f);
    const float reached = bar->LocalPosition().y;
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 200.0f);
    Hud().DisableBar();
    // Each frame is compared with the one before. A jump to 200, or a rise still running beside
    // the descent, would make some frame higher than the last and fail.
    float last = reached;
    for (int i = 0; i < 30; ++i) {
        table->Frames(1);
        EXPECT_LE(bar->LocalPosition().y, last) << "frame " << i;
        last = bar->LocalPosition().y;
    }
    EXPECT_FLOAT_EQ(bar->LocalPosition().y, 0.0f);
}

// Gives each theme eight sprites, one for each kind of picture, and recognises them by address.
// The index within a theme is the kind, and the records and Shown must use the same order: undo is
// 0, the landscape background is 7.
class HudSpritesTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The loop index serves as both the row of sprites and the theme's enum value; 0 is
        // Default and 1 is Candy.
        for (int theme = 0; theme < 2; ++theme) {
            UISpriteContents record;
            record.StyleId = static_cast<Enums::Themes>(theme);
            for (int i = 0; i < 8; ++i) {
                sprites[theme][i].name = std::to_string(theme) + "/" + std::to_string(i);
            }
            record.spriteUndo = &sprites[theme][0];
            record.spriteRestart = &sprites[theme][1];
            record.spriteHint = &sprites[theme][2];
            record.spriteTheme = &sprites[theme][3];
            record.spriteResultCards = &sprites[theme][4];
            record.spriteResetCards = &sprites[theme][5];
            record.spritePortraitBackground = &sprites[theme][6];
            record.spriteLandscapeBackground = &sprites[theme][7];
            // The records are kept in the fixture and not given to the display, so each test
            // decides which themes have one.
            records.push_back(record);
        }
        UIImageContents& images = Hud().imageContents;
        // Two elements go into each list, so updating just the first would be caught.
        for (auto* list : {&images.ImageUndo, &images.ImageRestart, &images.ImageHint, &images.ImageThemes,
                           &images.ImageResultCards, &images.ResetCards})
            for (int i = 0; i < 2; ++i) list->emplace_back(SceneNode::Create("Image")->AddComponent<ImageView>());
        // The backgrounds are meshes, not images, and take their sprite as a material.
        for (auto* list : {&images.PortraitBackground, &images.LandscapeBackground})
            for (int i = 0; i < 2; ++i) list->emplace_back(SceneNode::Create("Mesh")->AddComponent<MeshView>());
    }

    // Every themed element, with the index of the sprite it should show.
    std::vector<std::pair<const Sprite*, int>> Shown() {
        std::vector<std::pair<const Sprite*, int>> shown;
        UIImageContents& images = Hud().imageContents;
        // The position in this array is the sprite index, so its order has to match the order in
        // which SetUp fills the records.
        const std::vector<Ref<ImageView>>* lists[] = {&images.ImageUndo, &images.ImageRestart, &images.ImageHint,
                                                      &images.ImageThemes, &images.ImageResultCards,
                                                      &images.ResetCards};
        for (int k = 0; k < 6; ++k)
            for (const auto& image : *lists[k]) shown.emplace_back(image->GetSprite(), k);
        for (const auto& mesh : images.PortraitBackground) shown.emplace_back(mesh->GetMaterial(), 6);
        for (const auto& mesh : images.LandscapeBackground) shown.emplace_back(mesh->GetMaterial(), 7);
        return shown;
    }

    // The records, and the copies the display receives, hold pointers into this array, so it must
    // not move or go away while they are in use.
    Sprite sprites[2][8];
    std::vector<UISpriteContents> records;
};

// Theme 1, then 0, then 1 again makes each update replace pictures of the other theme.
TEST_F(HudSpritesTest, ThemeSwapsEveryThemedPictureOfTheDisplay) {
    Hud().spriteContents = records;
    for (int theme : {1, 0, 1}) {
        Hud().UpdateSprite(static_cast<Enums::Themes>(theme));
        for (auto [sprite, k] : Shown()) EXPECT_EQ(sprite, &sprites[theme][k]) << "theme " << theme << " kind " << k;
    }
}

// The third record is also for Candy and differs in its undo sprite alone. If the last match won,
// the undo picture would be sprites[0][0] instead of sprites[1][0].
TEST_F(HudSpritesTest, TheFirstRecordOfAThemeIsUsed) {
    UISpriteContents later = records[1];
    later.spriteUndo = &sprites[0][0];
    Hud().spriteContents = {records[0], records[1], later};
    Hud().UpdateSprite(Enums::Themes::Candy);
    EXPECT_EQ(Hud().imageContents.ImageUndo.front()->GetSprite(), &sprites[1][0]);
}

// The Default record fills the pictures first. The Candy request then finds no record and must not
// clear or change them.
TEST_F(HudSpritesTest, ThemeWithoutARecordLeavesThePicturesAsTheyWere) {
    Hud().spriteContents = {records[0]};
    Hud().UpdateSprite(Enums::Themes::Default);
    Hud().UpdateSprite(Enums::Themes::Candy);
    for (auto [sprite, k] : Shown()) EXPECT_EQ(sprite, &sprites[0][k]);
}

// HudInit reads the stored theme each time it is enabled.
class HudInitTest : public HudTest {
protected:
    // The panel is made inactive before HudInit is added, so the component is not enabled until
    // the test activates the panel, when its contents and the stored style are in place. A false
    // argument leaves that content unset.
    HudInit* MakePanel(bool withDefault = true, bool withCandy = true) {
        Engine::BuildScope scope(engine);
        SceneNode* panel = SceneNode::Create("Panel");
        panel->SetActive(false);
        auto* init = panel->AddComponent<HudInit>();
        if (withDefault) init->Default_Style = SceneNode::Create("Default_Style", panel);
        if (withCandy) init->Candy_Style = SceneNode::Create("Candy_Style", panel);
        return init;
    }
};

// A missing key and values that are not strings give the Default content. Among strings the match
// is exact: "Default" gives Default, while "default" and "Fancy" both give Candy.
TEST_F(HudInitTest, StoredStyleChoosesTheContentShown) {
    using Value = PreferenceStore::Value;
    const struct {
        bool store;
        Value value;
        bool candy;
    } cases[] = {{false, int32_t{0}, false},          {true, std::string("Default"), false},
                 {true, std::string("Candy"), true},  {true, std::string("default"), true},
                 {true, std::string(""), true},       {true, std::string("Fancy"), true},
                 {true, int32_t{2}, false},           {true, int32_t{-1}, false},
                 {true, 1.5f, false}};
    for (const auto& c : cases) {
        PreferenceStore& store = engine.Preferences();
        // Clears the previous row's value, so the row that stores nothing really tests a missing
        // key.
        store.DeleteKey("Style");
        if (c.store) {
            if (auto* i = std::get_if<int32_t>(&c.value)) store.SetInt("Style", *i);
            if (auto* f = std::get_if<float>(&c.value)) store.SetFloat("Style", *f);
            if (auto* s = std::get_if<std::string>(&c.value)) store.SetString("Style", *s);
        }
        // A new panel for each row, made after the value is stored and then activated, which is
        // when the style is read.
        HudInit* init = MakePanel();
        init->Node()->SetActive(true);
        EXPECT_EQ(init->Candy_Style->ActiveSelf(), c.candy) << testing::PrintToString(c.value);
        EXPECT_EQ(init->Default_Style->ActiveSelf(), !c.candy) << testing::PrintToString(c.value);
    }
}

// Storing another style does not reach a panel that is already active, even after a frame.
// Switching it off and on again makes it read the store anew.
TEST_F(HudInitTest, ActivePanelKeepsItsContentUntilItIsEnabledAgain) {
    engine.Preferences().SetString("Style", "Default");
    HudInit* init = MakePanel();
    init->Node()->SetActive(true);
    engine.Preferences().SetString("Style", "Candy");
    table->Frames(1);
    EXPECT_TRUE(init->Default_Style->ActiveSelf());
    init->Node()->SetActive(false);
    init->Node()->SetActive(true);
    EXPECT_TRUE(init->Candy_Style->ActiveSelf());
    EXPECT_FALSE(init->Default_Style->ActiveSelf());
}

// Each half is handled by itself. With Candy stored, a lone Default content is still hidden,
// leaving nothing shown, and a lone Candy content is still shown.
TEST_F(HudInitTest, MissingContentIsSkipped) {
    engine.Preferences().SetString("Style", "Candy");
    HudInit* onlyDefault = MakePanel(true, false);
    onlyDefault->Node()->SetActive(true);
    EXPECT_FALSE(onlyDefault->Default_Style->ActiveSelf());
    HudInit* onlyCandy = MakePanel(false, true);
    onlyCandy->Node()->SetActive(true);
    EXPECT_TRUE(onlyCandy->Candy_Style->ActiveSelf());
}

}  // namespace
