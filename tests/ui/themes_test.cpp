// Themes: a switch in mid-game gives every card the other theme's face or back where it
// lies; the stored "Style" is applied at every game start in its normalized form.

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "cards/card_behaviour.h"
#include "cards/data_system.h"
#include "core/contains.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "play/game_play.h"
#include "support/game/test_cards.h"
#include "support/game/test_table.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"
#include "ui_test_support.h"

namespace {

using testing_support::CardName;
using testing_support::TestStyle;

// Every theme other than Candy gets the Default prefix.
std::string Prefix(Enums::Themes theme) { return theme == Enums::Themes::Candy ? "Candy/" : "Default/"; }

// What the card shows: its face in the theme when face up, the theme's back when face down.
std::string ExpectedPicture(const CardBehaviour* card, Enums::Themes theme) {
    // The name is built from suit and value alone, so it cannot tell which theme the card's data
    // belong to. ExpectEveryCardShows therefore also asks IsDataOf.
    const CardDataProperties* data = card->GetDataCard();
    return Prefix(theme) + (card->IsUnlocked() ? CardName(data->cardType, data->GetCardValue()) : "back");
}

// A card without a picture gives a name that matches no expected one, so the comparison fails with
// a readable message instead of reading through null.
std::string Shown(const CardBehaviour* card) {
    const Sprite* sprite = card->cardUI.UICards->GetSprite();
    return sprite ? sprite->name : "(none)";
}

// Compares addresses, not contents: the same suit and value in another theme's list does not
// count.
bool IsDataOf(const CardBehaviour* card, int styleId) {
    const auto& data = TestStyle(styleId).cardsData;
    return std::find(data.begin(), data.end(), card->GetDataCard()) != data.end();
}

// Provides a mid-game table on which a theme switch can be checked card by card. The tests compare
// lists taken before and after a switch index by index, which relies on cardGet keeping its order.
class ThemesTest : public ArrangedTableFixture {
protected:
    void SetUp() override {
        ArrangedTableFixture::SetUp();
        // Face-down and face-up cards are mixed, and tableau, foundation, stock and waste all hold
        // some, so a switch has to reach each kind of place as well as both sides of a card.
        table->Arrange({.tableau = {"#5C 7H", "", "#KS #2D QD", "JS", "", "", "#9H TC"},
                        .foundations = {"AH 2H"},
                        .stock = "#3D #4D #8S",
                        .waste = "9C"});
        // In a game every card of cardGet lies on the table; keep only those laid out here.
        std::vector<CardBehaviour*>& cards = table->gamePlay->cardGet;
        // This removes pointers from the list and destroys no card; the cards that remain keep
        // their order.
        cards.erase(std::remove_if(cards.begin(), cards.end(),
                                   [](CardBehaviour* card) { return !card->Node()->ActiveSelf(); }),
                    cards.end());
    }

    std::vector<Vec3> Positions() const {
        std::vector<Vec3> positions;
        for (CardBehaviour* card : table->gamePlay->cardGet) positions.push_back(card->Node()->Position());
        return positions;
    }

    void ExpectEveryCardShows(Enums::Themes theme) {
        // The number of the theme is also the Id of its style: 0 for Default and 1 for Candy.
        const int id = static_cast<int>(theme);
        for (CardBehaviour* card : table->gamePlay->cardGet) {
            EXPECT_TRUE(IsDataOf(card, id)) << Shown(card);
            EXPECT_EQ(Shown(card), ExpectedPicture(card, theme));
        }
    }
};

TEST_F(ThemesTest, SwitchingInMidGameRestylesEveryCardWithoutMovingIt) {
    const TableSnapshot before = table->Snapshot();
    const std::vector<Vec3> positions = Positions();
    // Makes sure there are locked cards, so that the change of backs is really tested along with
    // the faces.
    ASSERT_GT(table->gamePlay->CardLocked.size(), 0u);

    table->gamePlay->ChangeStyleCards(Enums::Themes::Candy);
    EXPECT_EQ(table->gamePlay->GameThemes, Enums::Themes::Candy);
    EXPECT_EQ(engine.Preferences().GetString("Style"), "Candy");
    ExpectEveryCardShows(Enums::Themes::Candy);
    // The snapshot covers what lies where, and the positions below cover the places on screen; a
    // restyle must leave both alone.
    EXPECT_EQ(table->Snapshot(), before);
    EXPECT_EQ(Positions(), positions);

    // The way back is tested too, as it has to replace the data and pictures the first switch set.
    table->gamePlay->ChangeStyleCards(Enums::Themes::Default);
    EXPECT_EQ(engine.Preferences().GetString("Style"), "Default");
    ExpectEveryCardShows(Enums::Themes::Default);
    EXPECT_EQ(table->Snapshot(), before);
    EXPECT_EQ(Positions(), positions);
}

TEST_F(ThemesTest, ChoosingTheThemeInForceChangesNothingVisible) {
    // Brings Candy into force first, so that the call under test asks for the theme already in
    // use.
    table->gamePlay->ChangeStyleCards(Enums::Themes::Candy);
    const TableSnapshot before = table->Snapshot();
    std::vector<std::string> pictures;
    for (CardBehaviour* card : table->gamePlay->cardGet) pictures.push_back(Shown(card));

    table->gamePlay->ChangeStyleCards(Enums::Themes::Candy);
    std::vector<std::string> after;
    for (CardBehaviour* card : table->gamePlay->cardGet) after.push_back(Shown(card));
    EXPECT_EQ(after, pictures);
    EXPECT_EQ(table->Snapshot(), before);
}

TEST_F(ThemesTest, CardsAreMatchedBySuitAndValueNotByPosition) {
    // The Candy theme lists its faces in the opposite order.
    for (CardStyle& style : table->data->cardStyle)
        if (style.Id == 1) std::reverse(style.cardsData.begin(), style.cardsData.end());
    // With the list reversed, taking faces by index would give the first card the face of the
    // last. The right pictures can come only from a search by suit and value.
    table->gamePlay->ChangeStyleCards(Enums::Themes::Candy);
    ExpectEveryCardShows(Enums::Themes::Candy);
    CardBehaviour* sevenOfHearts = table->Card("7H");
    ASSERT_NE(sevenOfHearts, nullptr);
    EXPECT_EQ(Shown(sevenOfHearts), "Candy/7H");
}

TEST_F(ThemesTest, ThemeWithoutCardDataStillChangesTheSettingAndTheDisplayButNoCard) {
    // Removes the style with Id 1, so the switch to Candy finds no data for the cards.
    table->data->cardStyle.erase(
        std::remove_if(table->data->cardStyle.begin(), table->data->cardStyle.end(),
                       [](const CardStyle& s) { return s.Id == 1; }),
        table->data->cardStyle.end());
    // Remembers which data object each card uses. Comparing these pointers afterwards shows that
    // the cards kept their old data, although the theme and the stored setting have moved on.
    std::vector<const CardDataProperties*> data;
    for (CardBehaviour* card : table->gamePlay->cardGet) data.push_back(card->GetDataCard());

    table->gamePlay->ChangeStyleCards(Enums::Themes::Candy);
    EXPECT_EQ(table->gamePlay->GameThemes, Enums::Themes::Candy);
    EXPECT_EQ(engine.Preferences().GetString("Style"), "Candy");
    std::vector<const CardDataProperties*> after;
    for (CardBehaviour* card : table->gamePlay->cardGet) after.push_back(card->GetDataCard());
    EXPECT_EQ(after, data);
}

TEST_F(ThemesTest, ThemeWithoutDisplayPicturesStillRestylesTheCards) {
    Sprite undo;
    auto* image = SceneNode::Create("Undo")->AddComponent<ImageView>();
    image->SetSprite(&undo);
    table->hud->imageContents.ImageUndo.emplace_back(image);
    UISpriteContents defaultOnly;
    // Leaves one set of display pictures, so there is none for Candy. The undo image must then
    // keep the sprite it has, and the missing set must not stop the cards from being restyled.
    table->hud->spriteContents = {defaultOnly};

    table->gamePlay->ChangeStyleCards(Enums::Themes::Candy);
    EXPECT_EQ(image->GetSprite(), &undo);
    ExpectEveryCardShows(Enums::Themes::Candy);
}

TEST_F(ThemesTest, ThemeButtonsPressApplyTheThemeAndCloseTheDialog) {
    ui_test::GiveTemplates(*table->dialogs);
    // Only id 1 stands for Candy; 0 and the unknown ids 2 and -1 give Default. Id 2 follows a
    // Candy row, so its fall back to Default is a visible change.
    const struct {
        int id;
        Enums::Themes theme;
    } cases[] = {{1, Enums::Themes::Candy}, {0, Enums::Themes::Default}, {1, Enums::Themes::Candy},
                 {2, Enums::Themes::Default}, {-1, Enums::Themes::Default}};
    // The sound count runs on over the whole test, so the expected number grows by one with each
    // row.
    int presses = 0;
    for (const auto& c : cases) {
        // The dialog is opened anew for each row because the press closes it.
        table->dialogs->ShowDialogThemes();
        DialogThemes* themes = table->dialogs->dialogThemes.Get();
        ASSERT_NE(themes, nullptr);
        themes->ChangeTheme(c.id);
        EXPECT_EQ(table->gamePlay->GameThemes, c.theme) << c.id;
        EXPECT_EQ(Contains::CurrentStyle(), c.theme) << c.id;
        EXPECT_EQ(table->Audio().OneShotCount("Press"), ++presses) << c.id;
        EXPECT_EQ(table->dialogs->CurrentDialog.Get(), nullptr) << c.id;
        // The dialog is no longer the current one but still exists here: no frame has run, and its
        // closing animation has only been started.
        EXPECT_TRUE(ui_test::IsCloseAnimation(*themes)) << c.id;
        ExpectEveryCardShows(c.theme);
    }
}

// The stored "Style" at the start of a game: read, applied, written back normalized.
class ThemeAtGameStartTest : public TableFixture {};

TEST_F(ThemeAtGameStartTest, StoredStyleOfAnyKindStartsTheGameWithItsThemeAndIsStoredNormalized) {
    using Value = PreferenceStore::Value;
    // Among strings, "Default" must match exactly, including its capital; "default" and "Fancy"
    // both start the game with Candy. A missing key or a number gives Default whatever the number
    // is, so even the float 1.0 does not select Candy.
    const struct {
        bool store;
        Value value;
        Enums::Themes theme;
    } cases[] = {{false, int32_t{0}, Enums::Themes::Default},
                 {true, std::string("Default"), Enums::Themes::Default},
                 {true, std::string("Candy"), Enums::Themes::Candy},
                 {true, std::string("Fancy"), Enums::Themes::Candy},
                 {true, std::string("default"), Enums::Themes::Candy},
                 {true, std::string(""), Enums::Themes::Candy},
                 {true, int32_t{2}, Enums::Themes::Default},
                 {true, int32_t{-1}, Enums::Themes::Default},
                 {true, 1.0f, Enums::Themes::Default}};
    for (const auto& c : cases) {
        // A fresh game scene for each stored value.
        table.reset();
        // The old table is released first, then its scene, and one step lets the destruction take
        // effect. Otherwise nodes of the previous game could still be there when the next one is
        // built.
        Engine::Get().DestroyScene();
        engine.Step(TestTable::kFrame);
        PreferenceStore& store = engine.Preferences();
        // Clears what the game before wrote back, which would otherwise stand in for the missing
        // value or hide one of another type.
        store.DeleteKey("Style");
        if (c.store) {
            if (auto* i = std::get_if<int32_t>(&c.value)) store.SetInt("Style", *i);
            if (auto* f = std::get_if<float>(&c.value)) store.SetFloat("Style", *f);
            if (auto* s = std::get_if<std::string>(&c.value)) store.SetString("Style", *s);
        }
        // The preference has to be in place before this line, since the new game reads it as it
        // starts during the frame that follows.
        table = std::make_unique<TestTable>(engine);
        table->Frames(1);
        const std::string label = testing::PrintToString(c.value);
        EXPECT_EQ(table->gamePlay->GameThemes, c.theme) << label;
        // The fallback text would show up if the key were missing or still held a number. A stored
        // 2 must by now have become the string "Default", and "Fancy" the string "Candy".
        EXPECT_EQ(store.GetString("Style", "(not a string)"),
                  c.theme == Enums::Themes::Candy ? "Candy" : "Default")
            << label;
        for (CardBehaviour* card : table->gamePlay->cardGet) {
            ASSERT_TRUE(IsDataOf(card, static_cast<int>(c.theme))) << label;
            // At this early point every card is still face down, so the theme's back is expected
            // for all of them. The data are checked separately above, because a back alone does
            // not show which face lies beneath it.
            ASSERT_EQ(Shown(card), Prefix(c.theme) + "back") << label;
        }
    }
}

}  // namespace
