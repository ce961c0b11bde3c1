#include "solver/stuck_cards.h"

#include <bit>

#include "solver/card_sets.h"
#include "solver/talon_turns.h"

namespace reference {

using namespace solver;
using namespace solver::detail;

namespace {

// Card c, lying on a face-down card of pile p (or in the talon, p = -1), may ever go
// somewhere: onto a card not stuck, a king into a pile that clears, or up, no lower card of
// its suit stuck (neither face-down nor talon cards are on a foundation).
bool CanGo(CardSet stuck, unsigned clear, int p, Card c) {
    if (RankOf(c) == kKing && (clear & ~(p >= 0 ? 1u << p : 0u))) return true;
    return ((LayableOn(~stuck) | WithLowerCardsIn(~stuck)) & Bit(c)) != 0;
}

}  // namespace

bool SomeCardIsStuck(const State& s, int drawCount) {
    // The cards not yet shown to be ever free to move: face down and not yet turned, or in
    // the talon and not yet out. The set only shrinks.
    CardSet stuck = 0;
    int top[kPiles];     // each pile's top face-down card still stuck, or -1
    unsigned clear = 0;  // the piles with no stuck card
    for (int p = 0; p < kPiles; ++p) {
        top[p] = s.down[p] - 1;
        for (int i = 0; i < s.down[p]; ++i) stuck |= Bit(s.pile[p][i]);
        if (s.down[p] == 0) clear |= 1u << p;
    }
    CardSet talonLeft = 0;  // the talon cards not yet out
    uint8_t talonAt[kCards];
    for (int i = 0; i < s.talonLen; ++i) {
        talonLeft |= Bit(s.talon[i]);
        talonAt[s.talon[i]] = static_cast<uint8_t>(i);
    }
    stuck |= talonLeft;
    uint32_t talonOut = 0;  // the talon cards out, by talon index
    for (bool moved = true; moved && stuck;) {
        moved = false;
        for (int p = 0; p < kPiles; ++p) {
            while (top[p] >= 0 && CanGo(stuck, clear, p, s.pile[p][top[p] + 1])) {
                stuck &= ~Bit(s.pile[p][top[p]]);
                if (--top[p] < 0) clear |= 1u << p;
                moved = true;
            }
        }
        const CardSet free = ~stuck;
        for (CardSet goes = talonLeft & (LayableOn(free) | WithLowerCardsIn(free) | (clear ? kKings : 0)); goes;
             goes &= goes - 1) {
            const Card c = static_cast<Card>(std::countr_zero(goes));
            const int i = talonAt[c];
            if (!TalonCardCanShow(s, drawCount, i, OutBefore(talonOut, i), OutJustAfter(talonOut, i))) continue;
            talonOut |= 1u << i;
            talonLeft &= ~Bit(c);
            stuck &= ~Bit(c);
            moved = true;
        }
    }
    return stuck != 0;
}

}  // namespace reference
