#pragma once
// A whole-table snapshot: every pile as text ("#5C 7H": 5 of clubs face down under the 7
// of hearts face up, bottom first), the score and the move count. Two snapshots compare
// equal when the same cards lie in the same piles in the same order with the same faces.

#include <array>
#include <ostream>
#include <string>

struct TableSnapshot {
    std::array<std::string, 7> tableau;
    std::array<std::string, 4> foundations;
    std::string stock;
    std::string waste;
    int score = 0;
    int moves = 0;
    int faceDownListed = 0;  // entries of GamePlay::CardLocked

    bool SameTable(const TableSnapshot& o) const {
        return tableau == o.tableau && foundations == o.foundations && stock == o.stock && waste == o.waste &&
               faceDownListed == o.faceDownListed;
    }
    bool operator==(const TableSnapshot& o) const { return SameTable(o) && score == o.score && moves == o.moves; }
    std::string Describe() const;

    // Reads the current table of the running game scene.
    static TableSnapshot Take();
};

inline void PrintTo(const TableSnapshot& s, std::ostream* os) { *os << s.Describe(); }
