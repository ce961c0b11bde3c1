// What a screen reader hears of a game: the real scenes on the headless backend, played
// with the keys and the pointer, and the announcements the backend recorded read back.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cards/card_behaviour.h"
#include "content/scenes/game_session.h"
#include "platform/scene_node.h"
#include "platform/ui/toggle_view.h"
#include "scenario/keyboard_session.h"
#include "support/game/arrange_table.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/button_focus.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"
#include "ui/spoken_words.h"
#include "ui/table_focus.h"

namespace {

using Place = TableFocus::Place;
using Kind = TableFocus::PlaceKind;

// A keyboard session whose announcements are read back step by step.
struct Listener : KeyboardSession {
    using KeyboardSession::KeyboardSession;
    // What was said since the last call, one announcement a line.
    std::vector<std::string> Heard() {
        const std::vector<std::string>& all = s.backend.Announced();
        std::vector<std::string> heard(all.begin() + static_cast<long>(seen), all.end());
        seen = all.size();
        return heard;
    }
    std::string HeardText() {
        std::string text;
        for (const std::string& line : Heard()) text += (text.empty() ? "" : " | ") + line;
        return text;
    }
    size_t seen = 0;
};

std::string Name(const CardBehaviour* card) {
    return spoken::Card({card->GetDataCard()->GetCardType(), card->GetDataCard()->GetCardValue()});
}
std::string Capital(const CardBehaviour* card) { return spoken::Sentence(Name(card)); }

const std::vector<CardBehaviour*>& TableauPile(int k) {
    return *PlayingCardsManager::Instance()->Pile(static_cast<Enums::CardPlayingEnums>(k));
}

// A pile whose top card has nowhere to go.
int PileWithAStuckTop() {
    for (int k = 0; k < 7; ++k) {
        const CardBehaviour* top = TableauPile(k).empty() ? nullptr : TableauPile(k).back();
        if (!top || !top->IsUnlocked()) continue;
        bool goes = false;
        for (int t = 0; t < 7; ++t) goes = goes || (t != k && top->CanPlaceOnTableau(static_cast<Enums::CardPlayingEnums>(t)));
        for (int f = 0; f < 4; ++f) goes = goes || top->CanPlaceOnFoundation(static_cast<Enums::ResultManager>(f));
        if (!goes) return k;
    }
    return -1;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Deal 3 dealt in Easy, with what the deal said already heard.
class AnnouncedGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(l.s.StartDealtGame());
        l.Heard();
    }
    Log::Capture log;
    Listener l{3};
};

TEST_F(AnnouncedGame, AScriptedGameIsToldMoveByMove) {

    // The first arrow shows the ring where it is: on the stock.
    l.Press(Key::Down);
    EXPECT_EQ(l.HeardText(), "The stock, 24 cards");

    // A move between tableau piles, by the keys.
    const TableauMove move = FindTableauMove();
    ASSERT_NE(move.card, nullptr);
    const CardBehaviour* under = TableauPile(move.to).back();
    const size_t left = TableauPile(move.from).size() - static_cast<size_t>(move.depth) - 1;
    const CardBehaviour* uncovered = left > 0 ? TableauPile(move.from)[left - 1] : nullptr;
    ASSERT_TRUE(l.player.Steer({Kind::Tableau, move.from}, move.depth));
    EXPECT_TRUE(Contains(l.HeardText(), "Pile " + std::to_string(move.from + 1) + ": " + Name(move.card)));
    l.Press(Key::Enter);
    l.s.Settle();
    std::string heard = l.HeardText();
    EXPECT_TRUE(Contains(heard, Capital(move.card) + (move.depth ? " and" : " onto")) && Contains(heard, "onto " + Name(under)))
        << heard;
    if (uncovered && !uncovered->IsUnlocked()) ADD_FAILURE() << "the uncovered card stayed face down";
    if (uncovered) {
        EXPECT_TRUE(Contains(heard, Capital(uncovered) + " turned up")) << heard;
    }

    // The stock turns.
    l.Press(Key::D);
    l.s.Settle();
    const CardBehaviour* turned = HidenCardsManager::Instance()->cardUsingUnlock.back();
    EXPECT_EQ(l.HeardText(), "Stock: " + Name(turned));

    // Undo takes it back.
    l.Press(Key::U);
    l.s.Settle();
    EXPECT_EQ(l.HeardText(), "Undo: " + Name(turned) + " back to the stock");
    ASSERT_TRUE(l.s.RunUntil([&] { return l.s.State() == Enums::StateGame::Playing; }));

    // A card with nowhere to go, tapped.
    const int stuck = PileWithAStuckTop();
    ASSERT_GE(stuck, 0) << "the deal has a card that cannot move";
    const CardBehaviour* refused = TableauPile(stuck).back();
    l.s.TapWorld(refused->Node()->Position());
    l.s.Settle();
    heard = l.HeardText();
    EXPECT_TRUE(Contains(heard, Capital(refused) + " cannot go there")) << heard;

    // The hint.
    l.Press(Key::H);
    l.s.Frames(1);
    heard = l.HeardText();
    EXPECT_EQ(heard.rfind("Hint: ", 0), 0u) << heard;
}

TEST_F(AnnouncedGame, AHeldCardSaysWhereItIsAimedAndWhenItGoesBack) {
    const TableauMove move = FindTableauMove();
    ASSERT_NE(move.card, nullptr);
    ASSERT_TRUE(l.player.Steer({Kind::Tableau, move.from}, move.depth));
    l.Heard();

    l.Press(Key::M);
    const std::string held = l.HeardText();
    EXPECT_EQ(held.rfind("Holding " + Name(move.card), 0), 0u) << held;
    // Aimed first where a tap would send it.
    EXPECT_TRUE(Contains(held, "Pile " + std::to_string(move.to + 1) + ": it fits")) << held;

    ASSERT_TRUE(l.player.Steer({Kind::Tableau, move.from}));
    EXPECT_TRUE(Contains(l.HeardText(), "Pile " + std::to_string(move.from + 1) + ": put it back"));
    l.Press(Key::Escape);
    l.s.Settle();
    EXPECT_TRUE(Contains(l.HeardText(), Capital(move.card) + " put back"));
}

TEST_F(AnnouncedGame, TheFocusedButtonAndADialogAreRead) {

    l.Press(Key::Tab);
    EXPECT_EQ(l.HeardText(), "Menu, button");
    l.Press(Key::Tab);
    EXPECT_EQ(l.HeardText(), "Themes, button");

    // A dialog is read when it opens, then its focused button.
    l.Press(Key::N);
    l.s.Settle();
    const std::string dialog = l.HeardText();
    ASSERT_NE(DialogSystem::Instance()->CurrentDialog.Get(), nullptr);
    EXPECT_GT(dialog.size(), std::string("No, button").size()) << dialog;
    EXPECT_TRUE(Contains(dialog, ", button")) << dialog;
    l.Press(Key::Escape);
    l.s.Settle();
    l.Heard();

    // A switch says its label and its state, and again when it flips.
    while (ButtonFocus::Instance()->Focused() == nullptr || ButtonFocus::Instance()->Focused()->Node()->name != "OptionsButton")
        l.Press(Key::Tab);
    l.Press(Key::Enter);
    l.s.Settle();
    EXPECT_TRUE(Contains(l.HeardText(), "Options"));
    ToggleView* toggle = nullptr;
    for (int i = 0; i < 12 && !toggle; ++i) {
        l.Press(Key::Tab);
        toggle = dynamic_cast<ToggleView*>(ButtonFocus::Instance()->Focused());
    }
    ASSERT_NE(toggle, nullptr);
    // Each switch is named by the label on its row.
    const std::map<std::string, std::string> rows = {
        {"HandToggle", "Right-handed"},         {"SoundToggle", "Sound"},           {"MusicToggle", "Music"},
        {"FourColoursToggle", "Four-colour suits"}, {"LargeIndicesToggle", "Large indices"},
        {"ReducedMotionToggle", "Reduced motion"}, {"WinnableDealsToggle", "Winnable deals only"}};
    ASSERT_TRUE(rows.count(toggle->Node()->name)) << toggle->Node()->name;
    const std::string& label = rows.at(toggle->Node()->name);
    const bool was = toggle->IsOn();
    EXPECT_EQ(l.Heard().back(), spoken::Switch(label, was));
    l.Press(Key::Space);
    EXPECT_EQ(l.HeardText(), spoken::Switch(label, !was));
    // Round to every switch of the dialog: each one has its own label.
    std::set<std::string> labels;
    for (int i = 0; i < 12; ++i) {
        l.Press(Key::Tab);
        for (const std::string& line : l.Heard())
            if (Contains(line, ", switch, ")) labels.insert(line.substr(0, line.find(", switch, ")));
    }
    std::set<std::string> expected;
    for (const auto& [name, row] : rows) expected.insert(row);
    EXPECT_EQ(labels, expected);
}

// Seed 17 (Easy) runs out of moves when the hint is followed.
TEST_F(AnnouncedGame, TheKeysHelpIsReadRowByRow) {
    l.Press(Key::F1);
    l.s.Settle();
    const std::string heard = l.HeardText();
    EXPECT_EQ(heard.rfind("Keys. Arrows: move the focus ring. Enter, Space: tap the focused card.", 0), 0u) << heard;
    EXPECT_TRUE(Contains(heard, "H: hint.")) << heard;
    EXPECT_TRUE(Contains(heard, "OK, button")) << heard;
}

// In Hard the stock turns three cards: the one left on top is said.
TEST(Announcements, AHardTurnNamesTheCardOnTop) {
    Log::Capture log;
    Listener l(3);
    ASSERT_TRUE(l.s.StartDealtGame(Enums::ModeGame::Hard));
    l.Heard();
    l.Press(Key::D);
    l.s.Settle();
    const HidenCardsManager* stock = HidenCardsManager::Instance();
    ASSERT_EQ(stock->cardUsingUnlock.size(), 3u);
    EXPECT_EQ(l.HeardText(), "Stock: " + Name(stock->cardUsingUnlock.back()));
}

// The deal and a new game move every card without a word about them: only the mode's
// panel is read.
TEST(Announcements, NeitherTheDealNorANewGameIsToldCardByCard) {
    Log::Capture log;
    Listener l(3);
    auto aboutCards = [](const std::vector<std::string>& heard) {
        for (const std::string& line : heard)
            for (const char* part : {" onto ", " to the foundation", " turned up", "Stock: ", "Undo"})
                if (Contains(line, part)) return line;
        return std::string();
    };
    ASSERT_TRUE(l.s.ReachWaiting());
    const std::vector<std::string> heard = l.Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "Choose a game. How many cards does the stock turn?");
    ASSERT_TRUE(l.s.ChooseModeAndDeal());
    EXPECT_EQ(aboutCards(l.Heard()), "");

    // A move, then a new game asked for and confirmed with the keys.
    const TableauMove move = FindTableauMove();
    ASSERT_NE(move.card, nullptr);
    ASSERT_TRUE(l.player.Steer({Kind::Tableau, move.from}, move.depth));
    l.Press(Key::Enter);
    l.s.Settle();
    EXPECT_NE(aboutCards(l.Heard()), "");
    l.Press(Key::N);
    l.s.Settle();
    while (ButtonFocus::Instance()->Focused() && ButtonFocus::Instance()->Focused()->Node()->name != "YesButton")
        l.Press(Key::Tab);
    l.Press(Key::Enter);
    const std::string panel = "Choose a game. How many cards does the stock turn?";
    EXPECT_TRUE(l.s.RunUntil([&] {
        const std::vector<std::string>& all = l.s.backend.Announced();
        return !all.empty() && all.back() == panel;
    })) << "the new game's panel is read: " << l.HeardText();
    EXPECT_EQ(aboutCards(l.Heard()), "");

    // The new game's buttons are the keyboard's: its mode panel, then its bottom row.
    l.s.Settle();
    l.Press(Key::Tab);  // the panel gave the focus to Easy: Tab goes on to Hard
    EXPECT_EQ(l.HeardText(), "Hard, Three cards, button");
    l.Press(Key::Digit1);
    l.s.Settle();
    l.Heard();
    l.Press(Key::Tab);
    EXPECT_EQ(l.HeardText(), "Menu, button");
}

TEST(Announcements, AGamePlayedToItsLossEndsInTheBannerRead) {
    Log::Capture log;
    Listener l(17);
    ASSERT_TRUE(l.s.StartDealtGame(Enums::ModeGame::Easy));
    ASSERT_TRUE(l.player.PlayGame(1500));
    l.s.Seconds(2);
    const std::vector<std::string> heard = l.Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().rfind("No more moves.", 0), 0u) << heard.back();
    EXPECT_TRUE(Contains(heard.back(), "Score: ")) << heard.back();
}

// Seed 2 (Easy) is won by following the hint.
TEST(Announcements, AWholeGamePlayedByKeysIsToldToItsWin) {
    Log::Capture log;
    Listener l(2);
    ASSERT_TRUE(l.s.StartDealtGame(Enums::ModeGame::Easy));
    l.Heard();
    ASSERT_TRUE(l.player.PlayGame(1500));
    l.s.Seconds(8);  // the collection, then the banner
    const std::vector<std::string> heard = l.Heard();
    int foundations = 0, turnedUp = 0, stock = 0;
    for (const std::string& line : heard) {
        foundations += Contains(line, " to the foundation");
        turnedUp += Contains(line, " turned up");
        stock += Contains(line, "Stock: ");
        EXPECT_FALSE(Contains(line, "a card")) << "every card is named: " << line;
    }
    EXPECT_GT(foundations, 4);
    EXPECT_GT(turnedUp, 10);
    EXPECT_GT(stock, 5);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(Contains(heard.back(), "You won!")) << heard.back();
}

}  // namespace

// Every top card is stuck and the stock is empty: the hint shows nothing on the table, so
// the words say so instead of leaving the key unanswered.
TEST_F(AnnouncedGame, AHintWithNoMoveToShowSaysSo) {
    ArrangeTable({.tableau = {"#AS KS", "#AH KC", "#AD QS", "#AC QC", "#2S JS", "#2H JC", "#2D 9S"},
                  .waste = "5C"});
    l.s.Settle();
    l.Heard();
    l.Press(Key::H);
    l.s.Frames(1);
    EXPECT_EQ(l.HeardText(), "Hint: no move to show");
}
