// The set questions of the quick proofs against the rules they stand for, card by card:
// a slip in the layout of the masks (a suit's place, a rank's bit, a king or an ace at the
// edge of a suit) would make a proof call a won table lost or miss a loss.

#include <gtest/gtest.h>

#include <random>

#include "solver/card_sets.h"

namespace {

using solver::Card;
using solver::MakeCard;
using solver::RankOf;
using solver::SuitOf;
using solver::detail::Bit;
using solver::detail::CardSet;

bool Has(CardSet set, int suit, int rank) { return (set & Bit(MakeCard(suit, rank))) != 0; }

// Some card one higher of the other colour lies in the set.
bool LayableOnByRule(CardSet set, Card c) {
    if (RankOf(c) == solver::kKing) return false;
    for (int t = 0; t < solver::kSuits; ++t)
        if (solver::IsRed(MakeCard(t, 1)) != solver::IsRed(c) && Has(set, t, RankOf(c) + 1)) return true;
    return false;
}

// Every lower card of its suit lies in the set.
bool LowerCardsInByRule(CardSet set, Card c) {
    for (int r = 1; r < RankOf(c); ++r)
        if (!Has(set, SuitOf(c), r)) return false;
    return true;
}

void ExpectRules(CardSet set) {
    const CardSet layable = solver::detail::LayableOn(set), home = solver::detail::WithLowerCardsIn(set);
    for (int c = 0; c < solver::kCards; ++c) {
        const Card card = static_cast<Card>(c);
        EXPECT_EQ((layable & Bit(card)) != 0, LayableOnByRule(set, card)) << solver::CardName(card) << " in " << set;
        EXPECT_EQ((home & Bit(card)) != 0, LowerCardsInByRule(set, card)) << solver::CardName(card) << " in " << set;
    }
    // Nothing outside the deck: the proofs test whole sets for being empty.
    EXPECT_EQ(layable >> solver::kCards, 0u);
    EXPECT_EQ(home >> solver::kCards, 0u);
}

TEST(CardSets, AnswerAsTheRulesDo) {
    const CardSet allCards = (CardSet{1} << solver::kCards) - 1;
    for (CardSet set : {CardSet{0}, allCards, ~CardSet{0}, Bit(MakeCard(solver::Spades, solver::kKing)),
                        Bit(MakeCard(solver::Hearts, 1)) | Bit(MakeCard(solver::Hearts, 2)), allCards & ~Bit(MakeCard(solver::Clubs, 12))})
        ExpectRules(set);
    // Random sets, sparse and dense, whole suits run up from the ace among them.
    std::mt19937_64 random(20261225);
    for (int n = 0; n < 400; ++n) {
        CardSet set = random() & random();
        if (n % 2) set = ~set;
        if (n % 3 == 0) set |= solver::detail::InSuit((CardSet{1} << (random() % 14)) - 1, static_cast<int>(random() % 4));
        ExpectRules(set & allCards);
    }
}

}  // namespace
