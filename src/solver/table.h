#pragma once
// The solver's view of a Klondike table: plain cards and counts, with every card known,
// the face-down ones included. It knows nothing of the game's objects; the game turns its
// table into this form through one adapter.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace solver {

// A card is one byte: suit * 13 + rank - 1. Diamonds and hearts are red.
using Card = uint8_t;
enum Suit : uint8_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };
constexpr int kSuits = 4;
constexpr int kRanks = 13;
constexpr int kCards = kSuits * kRanks;
constexpr int kPiles = 7;
constexpr int kAce = 1;
constexpr int kKing = 13;

constexpr Card MakeCard(int suit, int rank) { return static_cast<Card>(suit * kRanks + rank - 1); }

namespace detail {
// A card's suit and rank, looked up: the search asks for them millions of times a second,
// and a look-up is cheaper than dividing by 13. Every byte has an entry, as the division
// would give it.
struct CardFacts {
    uint8_t suit[256];
    uint8_t rank[256];
};
constexpr CardFacts MakeCardFacts() {
    CardFacts f{};
    for (int c = 0; c < 256; ++c) {
        f.suit[c] = static_cast<uint8_t>(c / kRanks);
        f.rank[c] = static_cast<uint8_t>(c % kRanks + 1);
    }
    return f;
}
inline constexpr CardFacts kCardFacts = MakeCardFacts();
}  // namespace detail

constexpr int SuitOf(Card c) { return detail::kCardFacts.suit[c]; }
constexpr int RankOf(Card c) { return detail::kCardFacts.rank[c]; }
constexpr bool IsRed(Card c) { return SuitOf(c) == Diamonds || SuitOf(c) == Hearts; }
// "7H", "TC", "KS": for messages and tests.
std::string CardName(Card c);

struct Pile {
    std::vector<Card> cards;  // bottom first; the last one is the top card
    int faceDown = 0;         // how many of the bottom cards lie face down
};

struct Table {
    std::array<Pile, kPiles> tableau;
    std::array<int, kSuits> foundation{};  // cards on each suit's foundation (0: none, 13: up to the king)
    std::vector<Card> stock;               // bottom first; the last card is turned next
    std::vector<Card> waste;               // bottom first; the last card is the one in play
    int drawCount = 1;                     // cards turned by one tap on the stock: 1 (Easy) or 3 (Hard)
};

// Empty when the table is one the game can hold: every card exactly once (on a foundation
// by count), face-up runs of alternating colours and descending ranks, a face-up top on
// every pile that has face-down cards, at most 24 cards in stock and waste, a draw of 1 or 3.
std::string CheckTable(const Table& table);

// One step of a solution, in the game's own terms.
enum class MoveKind : uint8_t {
    StockTap,             // one tap on the stock: turn drawCount cards, or turn the waste over
    WasteToTableau,       // the waste's top card onto pile `to`
    WasteToFoundation,    // the waste's top card onto its suit's foundation
    TableauToTableau,     // `card` with every card lying on it from pile `from` onto pile `to`
    TableauToFoundation,  // the top card of pile `from` onto its suit's foundation
    FoundationToTableau,  // the top card of its suit's foundation onto pile `to`
};

struct Move {
    MoveKind kind = MoveKind::StockTap;
    int8_t from = -1;  // tableau pile, when the move starts on the tableau
    int8_t to = -1;    // tableau pile, when the move ends on the tableau
    Card card = 0;     // the card that moves (the lowest of a run); unused for a tap
};

std::string MoveText(const Move& move);

}  // namespace solver
