// Moves that can be taken back at any time leave the same table, which the search keeps in
// one form: the card that can come back goes up, the run that can go across and back lies
// on the twin of the lower suit. Only such moves, and under the lose check only those that
// change nothing the game sees.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "solver/moves.h"
#include "solver/table_text.h"

namespace {

using namespace solver::detail;

struct Case {
    const char* what;
    bool loseCheck;                           // the game's lose check, or the plain rules
    std::vector<std::string> piles;           // before
    std::array<int, solver::kSuits> foundation;
    std::vector<std::string> after;           // the piles once settled
    std::array<int, solver::kSuits> foundationAfter;
};

std::string PilesOf(const State& s) {
    std::string text;
    for (int p = 0; p < solver::kPiles; ++p) {
        for (int i = 0; i < s.len[p]; ++i) text += (i < s.down[p] ? "#" : "") + solver::CardName(s.pile[p][i]) + " ";
        text += "/ ";
    }
    return text;
}

solver::Table TableOf(const std::vector<std::string>& piles, const std::array<int, solver::kSuits>& foundation) {
    solver::Table t;
    t.drawCount = 3;
    for (size_t p = 0; p < piles.size(); ++p)
        if (!piles[p].empty()) t.tableau[p] = testing_tables::PileOf(piles[p]);
    t.foundation = foundation;
    return t;
}

// The tables hold only the cards that matter here: these moves look at nothing else. Under
// the lose check the game sees a card that could go up as a move: such a card stays, and so
// does a run between twins when one of them could go up.
TEST(MovesThatCanBeTakenBack, LeaveOneFormOfTheTable) {
    const std::vector<Case> cases = {
        {"a run on the nine of hearts goes across to the free nine of diamonds", false,
         {"#KC TS 9H 8S 7H", "#KS TC 9D"}, {6, 7, 5, 6}, {"#KC TS 9H", "#KS TC 9D 8S 7H"}, {6, 7, 5, 6}},
        {"one on the nine of diamonds stays", false, {"#KC TS 9H", "#KS TC 9D 8S 7H"}, {6, 7, 5, 6},
         {"#KC TS 9H", "#KS TC 9D 8S 7H"}, {6, 7, 5, 6}},
        {"and stays when the other nine is covered", false, {"#KC TS 9H 8S 7H", "#KS TC 9D 8C 7D"}, {6, 7, 5, 6},
         {"#KC TS 9H 8S 7H", "#KS TC 9D 8C 7D"}, {6, 7, 5, 6}},
        {"or face down", false, {"#KC TS 9H 8S 7H", "#KS #9D"}, {6, 7, 5, 6}, {"#KC TS 9H 8S 7H", "#KS #9D"},
         {6, 7, 5, 6}},
        {"a card on a face-up card goes up, and the one under it after it, but not onto face-down cards", false,
         {"#KC JD TS 9H"}, {6, 10, 8, 9}, {"#KC JD"}, {6, 10, 9, 10}},
        {"a card alone on face-down cards stays", false, {"#KC 9H"}, {6, 7, 8, 9}, {"#KC 9H"}, {6, 7, 8, 9}},
        {"under the lose check a card that could go up stays", true, {"#KC JD TS 9H"}, {6, 10, 8, 9},
         {"#KC JD TS 9H"}, {6, 10, 8, 9}},
        {"a run between twins that cannot go up goes across there too", true, {"#KC TS 9H 8S 7H", "#KS TC 9D"},
         {6, 7, 5, 6}, {"#KC TS 9H", "#KS TC 9D 8S 7H"}, {6, 7, 5, 6}},
        {"one between twins of which one could go up stays", true, {"#KC TS 9H 8S 7H", "#KS TC 9D"}, {6, 8, 5, 6},
         {"#KC TS 9H 8S 7H", "#KS TC 9D"}, {6, 8, 5, 6}},
    };
    for (const Case& c : cases) {
        Rules rules;
        rules.drawCount = 3;
        rules.gameEndsWhenNoMoveSeen = c.loseCheck;
        State s = StateOfTable(TableOf(c.piles, c.foundation));
        PlayMovesThatCanBeTakenBack(s, rules, nullptr);
        EXPECT_EQ(PilesOf(s), PilesOf(StateOfTable(TableOf(c.after, c.foundationAfter)))) << c.what;
        EXPECT_EQ(std::vector<int>(s.found, s.found + solver::kSuits),
                  std::vector<int>(c.foundationAfter.begin(), c.foundationAfter.end()))
            << c.what;
    }
}

}  // namespace
