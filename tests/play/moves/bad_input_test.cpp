// Taps and drags on every kind of card in every state of the game: none moves a card
// against the rules, none leaves a card stranded, none throws.

#include "core/contains.h"
#include "play/game_play.h"
#include "play/moves/moves_fixture.h"

namespace {

// Each card is offered a place that would take it if it were free to move.
struct Target {
    const char* card;
    const char* over;  // the card covering most of it in a sideways fan, or null
    int tableau;       // the place: a tableau pile's next slot...
    int foundation;    // ...or a foundation's (-1: not this one)
};

enum class Kind { FaceDown, StockTop, StockUnder, SecondWaste, WasteTop, FoundationTop, TableauTop, RunCard, Flying };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::FaceDown: return "FaceDownCard";
        case Kind::StockTop: return "StockTopCard";
        case Kind::StockUnder: return "StockUnderCard";
        case Kind::SecondWaste: return "SecondWasteCard";
        case Kind::WasteTop: return "WasteTopCard";
        case Kind::FoundationTop: return "FoundationTopCard";
        case Kind::TableauTop: return "TableauTopCard";
        case Kind::RunCard: return "CardUnderARun";
        case Kind::Flying: return "FlyingCard";
    }
    return "?";
}

Target TargetOf(Kind k) {
    switch (k) {
        case Kind::FaceDown: return {"KC", nullptr, 4, -1};     // onto the empty pile
        case Kind::StockTop: return {"6S", nullptr, 6, -1};     // onto the seven of diamonds
        case Kind::StockUnder: return {"4D", "6S", 6, -1};
        case Kind::SecondWaste: return {"3C", "2H", -1, 0};     // onto the two of clubs
        case Kind::WasteTop: return {"2H", nullptr, -1, 1};     // onto the ace of hearts
        case Kind::FoundationTop: return {"2C", nullptr, 5, -1};  // onto the three of hearts
        case Kind::TableauTop: return {"8H", nullptr, 1, -1};   // onto the nine of clubs
        case Kind::RunCard: return {"QS", nullptr, 3, -1};      // onto the king of hearts
        case Kind::Flying: return {"8H", nullptr, 1, -1};       // back onto its new pile
    }
    return {};
}

enum class Phase { Playing, Waiting, Paused, Starting, NoState, GameOver, DuringUndo, MidFlight };

const char* PhaseName(Phase p) {
    switch (p) {
        case Phase::Playing: return "InPlay";
        case Phase::Waiting: return "Waiting";
        case Phase::Paused: return "Paused";
        case Phase::Starting: return "Starting";
        case Phase::NoState: return "NoState";
        case Phase::GameOver: return "AfterTheEnd";
        case Phase::DuringUndo: return "DuringAnUndo";
        case Phase::MidFlight: return "WhileACardFlies";
    }
    return "?";
}

struct BadInputCase {
    Phase phase;
    Kind kind;
    bool drag;
    std::string Name() const { return std::string(PhaseName(phase)) + "_" + KindName(kind) + (drag ? "_Drag" : "_Tap"); }
};

void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.Name(); }

std::vector<BadInputCase> AllCases() {
    std::vector<BadInputCase> cases;
    const Kind still[] = {Kind::FaceDown, Kind::StockTop, Kind::StockUnder, Kind::SecondWaste};
    const Kind all[] = {Kind::FaceDown,      Kind::StockTop,   Kind::StockUnder, Kind::SecondWaste,
                        Kind::WasteTop,      Kind::FoundationTop, Kind::TableauTop, Kind::RunCard};
    for (bool drag : {false, true}) {
        // In play only the cards that must never react.
        for (Kind k : still) cases.push_back({Phase::Playing, k, drag});
        for (Phase p : {Phase::Waiting, Phase::Paused, Phase::Starting, Phase::NoState, Phase::GameOver,
                        Phase::DuringUndo})
            for (Kind k : all) cases.push_back({p, k, drag});
        for (Kind k : still) cases.push_back({Phase::MidFlight, k, drag});
        cases.push_back({Phase::MidFlight, Kind::Flying, drag});
    }
    return cases;
}

class BadInputTest : public MovesTest, public ::testing::WithParamInterface<BadInputCase> {
protected:
    static TableLayout Layout(Enums::StateGame state) {
        TableLayout layout;
        layout.tableau = {"#KC 8H", "9C", "KD QS JH", "KH", "", "3H", "#TS 7D"};
        layout.foundations = {"AC 2C", "AH"};
        layout.stock = "#4D #6S";
        layout.waste = "3C 2H";
        layout.state = state;
        return layout;
    }

    static Enums::StateGame StateOf(Phase p) {
        switch (p) {
            case Phase::Waiting: return Enums::StateGame::Waiting;
            case Phase::Paused: return Enums::StateGame::Pause;
            case Phase::Starting: return Enums::StateGame::Start;
            case Phase::NoState: return Enums::StateGame::None;
            case Phase::GameOver: return Enums::StateGame::GameOver;
            default: return Enums::StateGame::Playing;
        }
    }

    void Gesture(const BadInputCase& c) {
        const Target t = TargetOf(c.kind);
        CardBehaviour* card = Card(t.card);
        const Vec3 grab = t.over ? PointBeside(card, Card(t.over)) : table->GrabPoint(card);
        const Vec3 place = t.tableau >= 0 ? TableauSlot(t.tableau) : FoundationSlot(t.foundation);
        if (!c.drag) {
            table->TapAt(grab);
            return;
        }
        Press(grab);
        MoveTo(grab + Vec3(0.3f, -0.3f, 0));
        // A card that did not react keeps an old grab offset; either way the pointer heads
        // for the place.
        CarryTo(card, place);
        DropAt(card, place);
    }
};

TEST_P(BadInputTest, NeverMovesACardAgainstTheRulesNorStrandsOneNorThrows) {
    const BadInputCase& c = GetParam();
    Lay(Layout(StateOf(c.phase)));
    const TableSnapshot start = table->Snapshot();
    TableSnapshot expected = start;

    if (c.phase == Phase::DuringUndo || c.phase == Phase::MidFlight) {
        // A move of the eight onto the nine, which uncovers the king.
        if (c.phase == Phase::MidFlight) {
            table->TapCard(Card("8H"));
            ASSERT_EQ(Card("8H")->Node()->Parent(), table->movingHolder);
            expected.tableau[0] = "KC";
            expected.tableau[1] = "9C 8H";
            expected.score = Contains::ScoreMoveCards;
            expected.faceDownListed -= 1;
        } else {
            DragCardTo(Card("8H"), TableauSlot(1));
            table->Settle();
            table->undo->UndoState();
            ASSERT_EQ(table->State(), Enums::StateGame::Waiting);
        }
        expected.moves = 1;
    }
    // The flying card lands, then a tap finds no new place for it and a drag is refused:
    // one move more either way.
    if (c.kind == Kind::Flying) expected.moves += 1;

    Gesture(c);
    table->RunUntil([&] { return table->undo->IsReadyUndo; }, 2.0f);
    table->Settle();

    const TableSnapshot after = table->Snapshot();
    EXPECT_TRUE(after.SameTable(expected)) << "expected" << expected.Describe() << "got" << after.Describe();
    EXPECT_EQ(after.score, expected.score);
    EXPECT_EQ(after.moves, expected.moves);
    EXPECT_TRUE(TableFollowsTheRules());
    EXPECT_TRUE(TableAtRest());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(Card(TargetOf(c.kind).card)->IsDrag);
}

INSTANTIATE_TEST_SUITE_P(AllKindsAndStates, BadInputTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name(); });

// ---- the real opening sequence

class DealInputTest : public MovesTest {
protected:
    TableOptions Options() const override { return {}; }  // with the game start
};

TEST_F(DealInputTest, TapsAndDragsDuringTheDealChangeNothingOfIt) {
    ASSERT_TRUE(table->RunUntil([&] { return table->State() == Enums::StateGame::Waiting; }, 2.0f));
    table->gameManager->ModeGame = Enums::ModeGame::Easy;
    ASSERT_TRUE(table->RunUntil([&] { return !table->tableau->ArrayOfCards_A.empty(); }, 5.0f));

    // Tap and drag over the piles while the cards fly out of the stock; stop a little before
    // the last card, so that no gesture ends in play.
    auto dealt = [&] {
        size_t n = 0;
        for (int k = 0; k < 7; ++k) n += table->tableau->Pile(Pile(k))->size();
        return n;
    };
    int gestures = 0;
    for (int round = 0; dealt() < 25; ++round) {
        const int k = round % 7;
        const Vec3 pile = table->TableauAnchor(k) + Vec3(0, -0.3f * (round % 3), 0);
        table->TapAt(pile);
        table->DragFromTo(pile, table->TableauAnchor((k + 3) % 7));
        if (round % 4 == 0) table->TapAt(table->StockAnchor());
        gestures += 2;
    }
    ASSERT_EQ(table->State(), Enums::StateGame::Waiting);
    EXPECT_GT(gestures, 10);
    ASSERT_TRUE(table->RunUntil([&] { return table->State() == Enums::StateGame::Playing; }, 10.0f));
    table->Settle();

    const TableSnapshot after = table->Snapshot();
    for (int k = 0; k < 7; ++k) {
        const std::vector<CardBehaviour*>& pile = *table->tableau->Pile(Pile(k));
        ASSERT_EQ(pile.size(), static_cast<size_t>(k + 1)) << after.Describe();
        for (int i = 0; i <= k; ++i) EXPECT_EQ(pile[i]->IsUnlocked(), i == k) << after.Describe();
    }
    EXPECT_EQ(table->stock->cardsUsingLock.size(), 24u);
    EXPECT_TRUE(table->stock->cardUsingUnlock.empty());
    EXPECT_EQ(after.score, 0);
    EXPECT_EQ(after.moves, 0);
    EXPECT_EQ(UndoGroups(), 0u);
    EXPECT_TRUE(TableAtRest());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
