/*
 * Turns a suit and rank into a two-character name and back through two lookup strings.
 */
#include "cards/card_names.h"

namespace {
constexpr char kRanks[] = "A23456789TJQK";
// The leading '?' lets suit numbers 1 to 4 index directly.
constexpr char kSuitLetters[] = "?CHDS";
}  // namespace

std::string CardName(Enums::CardType suit, int rank) {
    std::string name;
    name += (rank >= 1 && rank <= 13) ? kRanks[rank - 1] : '?';
    const int s = static_cast<int>(suit);
    name += (s >= 1 && s <= 4) ? kSuitLetters[s] : '?';
    return name;
}

// On failure suit is untouched but rank may be overwritten: "TX" leaves 10 in it.
bool ParseCardName(const std::string& name, Enums::CardType& suit, int& rank) {
    if (name.size() != 2) return false;
    rank = 0;
    for (int r = 0; r < 13; ++r)
        if (kRanks[r] == name[0]) rank = r + 1;
    int s = 0;
    for (int i = 1; i <= 4; ++i)
        if (kSuitLetters[i] == name[1]) s = i;
    if (rank == 0 || s == 0) return false;
    suit = static_cast<Enums::CardType>(s);
    return true;
}
