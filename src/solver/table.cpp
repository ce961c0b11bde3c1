/*
 * Checks that a table is one full deck laid out by the rules, and spells cards and moves as text.
 * The check passes the foundations, piles, stock and waste through one set of cards seen and
 * returns at the first fault with a message, or an empty string when there is none. Its size
 * limits are what let StateOfTable copy a table into fixed arrays without checking bounds.
 */
#include "solver/table.h"

#include <bitset>

namespace solver {

namespace {
constexpr char kRankLetters[] = "A23456789TJQK";
constexpr char kSuitLetters[] = "CDHS";
constexpr int kMaxTalon = 24;
// Six face-down cards under a full run at most in a deal; a little room for other tables.
constexpr int kMaxPileCards = 32;
// 32 - 13 = 19: a full run of 13 still fits on that many face-down cards.
constexpr int kMaxFaceDown = kMaxPileCards - kRanks;

bool Follows(Card lower, Card upper) { return RankOf(upper) + 1 == RankOf(lower) && IsRed(upper) != IsRed(lower); }
}  // namespace

std::string CardName(Card c) {
    if (c >= kCards) return "??";
    // Card 32 is 2 * 13 + 6, so suit 2 and rank 7: "7H".
    return {kRankLetters[RankOf(c) - 1], kSuitLetters[SuitOf(c)]};
}

std::string CheckTable(const Table& table) {
    if (table.drawCount != 1 && table.drawCount != 3) return "the stock turns 1 or 3 cards, not " + std::to_string(table.drawCount);
    std::bitset<kCards> seen;
    auto place = [&seen](Card c) -> std::string {
        if (c >= kCards) return "a card number out of range (" + std::to_string(c) + ")";
        if (seen[c]) return CardName(c) + " lies on the table twice";
        seen[c] = true;
        return {};
    };
    for (int s = 0; s < kSuits; ++s) {
        // Checked before the loop: a rank of 14 would name the next suit's ace.
        if (table.foundation[s] < 0 || table.foundation[s] > kRanks) return "a foundation holds 0 to 13 cards";
        for (int r = 1; r <= table.foundation[s]; ++r)
            if (std::string e = place(MakeCard(s, r)); !e.empty()) return e;
    }
    for (int p = 0; p < kPiles; ++p) {
        const Pile& pile = table.tableau[p];
        const int n = static_cast<int>(pile.cards.size());
        if (n > kMaxPileCards) return "pile " + std::to_string(p + 1) + " holds too many cards";
        if (pile.faceDown < 0 || pile.faceDown > n || pile.faceDown > kMaxFaceDown) return "pile " + std::to_string(p + 1) + " has a wrong face-down count";
        // An empty pile with no face-down cards passes.
        if (n > 0 && pile.faceDown == n) return "pile " + std::to_string(p + 1) + " has a face-down top card";
        for (int i = 0; i < n; ++i) {
            if (std::string e = place(pile.cards[i]); !e.empty()) return e;
            // The lowest face-up card may lie on any face-down one: with faceDown 2, the first
            // pair compared is cards 2 and 3.
            if (i > pile.faceDown && !Follows(pile.cards[i - 1], pile.cards[i]))
                return CardName(pile.cards[i]) + " cannot lie face up on " + CardName(pile.cards[i - 1]);
        }
    }
    if (table.stock.size() + table.waste.size() > kMaxTalon) return "more than 24 cards in the stock and the waste";
    for (Card c : table.stock)
        if (std::string e = place(c); !e.empty()) return e;
    for (Card c : table.waste)
        if (std::string e = place(c); !e.empty()) return e;
    // Repeats have already returned, so a set that isn't full means cards are missing.
    if (!seen.all()) return "the table holds " + std::to_string(seen.count()) + " cards, not 52";
    return {};
}

std::string MoveText(const Move& move) {
    const std::string card = CardName(move.card);
    // A from or to of -1 gives "pile 0" here, used only by kinds that set that field.
    const std::string from = "pile " + std::to_string(move.from + 1);
    const std::string to = "pile " + std::to_string(move.to + 1);
    switch (move.kind) {
        case MoveKind::StockTap: return "tap the stock";
        case MoveKind::WasteToTableau: return card + " from the waste to " + to;
        case MoveKind::WasteToFoundation: return card + " from the waste to its foundation";
        case MoveKind::TableauToTableau: return card + " from " + from + " to " + to;
        case MoveKind::TableauToFoundation: return card + " from " + from + " to its foundation";
        case MoveKind::FoundationToTableau: return card + " from its foundation to " + to;
    }
    return "?";
}

}  // namespace solver
