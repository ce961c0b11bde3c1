/*
 * Appends the table's piles to one string in a fixed order, so equal tables give equal text.
 */
#include "support/game/solver_text.h"

std::string DescribeTable(const solver::Table& t) {
    std::string out;
    for (const solver::Pile& p : t.tableau) {
        // Only the first faceDown cards get the mark: with faceDown 2, indices 0 and 1 do.
        for (size_t i = 0; i < p.cards.size(); ++i)
            out += (static_cast<int>(i) < p.faceDown ? "#" : "") + solver::CardName(p.cards[i]) + " ";
        out += "| ";
    }
    for (int f : t.foundation) out += std::to_string(f) + " ";
    out += "| stock ";
    for (solver::Card c : t.stock) out += solver::CardName(c) + " ";
    out += "| waste ";
    for (solver::Card c : t.waste) out += solver::CardName(c) + " ";
    return out + "| draw " + std::to_string(t.drawCount);
}
