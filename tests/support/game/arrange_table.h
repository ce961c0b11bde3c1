#pragma once
// Lays out an exact table in the running game scene (the test table or the real content),
// through the managers' Instance(): whatever lay there before leaves the table, and the
// undo history goes with it.
//     ArrangeTable({.tableau = {"#5C 7H", "", "KS"}, .foundations = {"AH 2H"},
//                   .stock = "#3D #4D", .waste = "9C"});
// ("#" marks a face-down card; piles are listed bottom first.)

#include <array>
#include <string>

#include "core/enums.h"

class CardBehaviour;

struct TableLayout {
    std::array<std::string, 7> tableau;
    std::array<std::string, 4> foundations;
    std::string stock;
    std::string waste;
    Enums::ModeGame mode = Enums::ModeGame::Easy;
    Enums::StateGame state = Enums::StateGame::Playing;
    int score = 0;
};

// The pool's card of that name ("7H"); null when there is none.
CardBehaviour* FindCard(const std::string& name);
// Needs the 52 cards built; the cards land where they lie at once (no flight).
void ArrangeTable(const TableLayout& layout);
