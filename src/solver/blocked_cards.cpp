#include "solver/blocked_cards.h"

#include <bit>

#include "solver/card_sets.h"
#include "solver/talon_turns.h"

namespace solver::detail {

namespace {

constexpr uint8_t kNone = 0xff;

}  // namespace

bool SomeCardIsBlocked(const State& s, int drawCount, const ThreeCardReach* reach) {
    // ready: the cards that could be up or at the top of a pile when wanted: uncovered,
    // out of the talon, or on a foundation. onTableau: of those, the ones that could lie at
    // the top of a pile; a card on a foundation only once it could come down onto a card
    // or, a king, into an empty pile. The sets only grow, so the cards are looked at all
    // at once, a set at a time, until nothing more can leave.
    CardSet ready = ~CardSet{0};
    CardSet up = 0;
    for (int f = 0; f < kSuits; ++f) up |= InSuit((CardSet{1} << s.found[f]) - 1, f);
    CardSet onTableau = ~up;
    unsigned emptyPiles = 0;  // piles empty now, or whose bottom card could leave
    CardSet onPiles = 0, faceDown = 0;  // the tableau cards still waiting, and the face-down ones
    uint8_t under[kCards];    // the card under each tableau card, or kNone
    int8_t pileOf[kCards];
    for (int p = 0; p < kPiles; ++p) {
        if (s.len[p] == 0) emptyPiles |= 1u << p;
        for (int i = 0; i < s.len[p]; ++i) {
            const Card c = s.pile[p][i];
            onPiles |= Bit(c);
            if (i < s.down[p]) faceDown |= Bit(c);
            if (i < s.len[p] - 1) ready &= ~Bit(c), onTableau &= ~Bit(c);
            under[c] = i > 0 ? s.pile[p][i - 1] : kNone;
            pileOf[c] = static_cast<int8_t>(p);
        }
    }
    CardSet talonLeft = 0;  // the talon cards still waiting
    uint8_t talonAt[kCards];
    for (int i = 0; i < s.talonLen; ++i) {
        const Card c = s.talon[i];
        talonLeft |= Bit(c);
        talonAt[c] = static_cast<uint8_t>(i);
    }
    ready &= ~talonLeft;
    onTableau &= ~talonLeft;
    uint32_t talonOut = 0;  // one bit each, by talon index
    // What the sets allow, kept up to date as they grow: the cards that may be laid on a
    // card of onTableau, and those whose lower cards are all ready (worked out again only
    // when a newly ready card is the next one a suit waits for).
    CardSet layable = LayableOn(onTableau), home = WithLowerCardsIn(ready);
    auto addReady = [&](CardSet cards) {
        const bool extends = (cards & home & ~ready) != 0;
        ready |= cards;
        if (extends) home = WithLowerCardsIn(ready);
    };
    auto addOnTableau = [&](CardSet cards) {
        onTableau |= cards;
        layable |= LayableOn(cards);
    };
    for (bool moved = true; moved && (onPiles | talonLeft);) {
        moved = false;
        // Tableau cards, until no more can leave: onto a card (with whatever lies on
        // them), or up once uncovered; a face-down one only once uncovered. A king goes
        // into a pile other than its own.
        for (;;) {
            const CardSet free = onPiles & (~faceDown | ready);
            CardSet leaving = free & (layable | (home & ready));
            for (CardSet kings = free & kKings & ~leaving; kings; kings &= kings - 1) {
                const Card c = static_cast<Card>(std::countr_zero(kings));
                if (emptyPiles & ~(1u << pileOf[c])) leaving |= Bit(c);
            }
            if (!leaving) break;
            moved = true;
            onPiles &= ~leaving;
            CardSet uncovered = 0;
            for (; leaving; leaving &= leaving - 1) {
                const Card c = static_cast<Card>(std::countr_zero(leaving));
                if (under[c] != kNone)
                    uncovered |= Bit(under[c]);
                else
                    emptyPiles |= 1u << pileOf[c];
            }
            addReady(uncovered);
            addOnTableau(uncovered);
        }
        // Foundation cards that could come down.
        const CardSet kingsIn = emptyPiles ? kKings : 0;
        const CardSet comesDown = up & ~onTableau & (layable | kingsIn);
        addOnTableau(comesDown);
        moved = moved || comesDown;
        // Talon cards that could go somewhere once at the top of the waste.
        for (CardSet goes = talonLeft & (layable | home | kingsIn); goes; goes &= goes - 1) {
            const Card c = static_cast<Card>(std::countr_zero(goes));
            const int i = talonAt[c];
            const int before = OutBefore(talonOut, i), justAfter = OutJustAfter(talonOut, i);
            if (reach ? !reach->CanTakeOnceOut(s, i, before, justAfter) : !TalonCardCanShow(s, drawCount, i, before, justAfter))
                continue;
            talonOut |= 1u << i;
            talonLeft &= ~Bit(c);
            addReady(Bit(c));
            // On a pile only if it could go onto one; else it went up, and may come down
            // later as a foundation card.
            if ((layable | kingsIn) & Bit(c))
                addOnTableau(Bit(c));
            else
                up |= Bit(c);
            moved = true;
        }
    }
    return (onPiles | talonLeft) != 0;
}

}  // namespace solver::detail
