#include "solver/blocked_cards.h"

#include <array>
#include <bit>

#include "solver/stuck_cards.h"

namespace solver::detail {

namespace {

using CardSet = uint64_t;
constexpr CardSet Bit(Card c) { return CardSet{1} << c; }
constexpr uint8_t kNone = 0xff;

struct CardSets {
    std::array<CardSet, kCards> targets{};  // the cards it may be laid on
    std::array<CardSet, kCards> lower{};    // the lower cards of its suit
};

constexpr CardSets MakeCardSets() {
    CardSets k;
    for (int c = 0; c < kCards; ++c) {
        const Card card = static_cast<Card>(c);
        for (int t = 0; t < kSuits; ++t)
            if (RankOf(card) < kKing && IsRed(MakeCard(t, 1)) != IsRed(card)) k.targets[c] |= Bit(MakeCard(t, RankOf(card) + 1));
        for (int r = 1; r < RankOf(card); ++r) k.lower[c] |= Bit(MakeCard(SuitOf(card), r));
    }
    return k;
}
constexpr CardSets kSets = MakeCardSets();

// A card still waiting to be shown able to leave.
struct Waiting {
    Card card;
    int8_t pile;   // -1 in the talon
    bool faceDown;
    uint8_t under;  // the card under it in its pile, or kNone
    uint8_t talonIndex;
};

}  // namespace

bool SomeCardIsBlocked(const State& s, int drawCount) {
    // ready: the cards that could be up or at the top of a pile when wanted: uncovered,
    // out of the talon, or on a foundation. onTableau: of those, the ones that could lie at
    // the top of a pile; a card on a foundation only once it could come down onto a card
    // or, a king, into an empty pile. The sets only grow.
    CardSet ready = ~CardSet{0};
    CardSet up = 0;
    for (int f = 0; f < kSuits; ++f)
        for (int r = 1; r <= s.found[f]; ++r) up |= Bit(MakeCard(f, r));
    CardSet onTableau = ~up;
    unsigned emptyPiles = 0;  // piles empty now, or whose bottom card could leave
    Waiting waiting[kCards];
    int count = 0;
    for (int p = 0; p < kPiles; ++p) {
        if (s.len[p] == 0) emptyPiles |= 1u << p;
        // From the top down, so that one sweep can uncover a whole pile.
        for (int i = s.len[p] - 1; i >= 0; --i) {
            const Card c = s.pile[p][i];
            waiting[count++] = {c, static_cast<int8_t>(p), i < s.down[p], i > 0 ? s.pile[p][i - 1] : kNone, 0};
            if (i < s.len[p] - 1) ready &= ~Bit(c), onTableau &= ~Bit(c);
        }
    }
    const int inTableau = count;
    for (int i = 0; i < s.talonLen; ++i) {
        waiting[count++] = {s.talon[i], -1, false, kNone, static_cast<uint8_t>(i)};
        ready &= ~Bit(s.talon[i]);
        onTableau &= ~Bit(s.talon[i]);
    }
    int tableauLeft = inTableau, talonLeft = count - inTableau;
    uint32_t talonOut = 0;  // one bit each, by talon index
    auto canGo = [&](const Waiting& w) {
        const Card c = w.card;
        if (RankOf(c) == kKing) {
            if (emptyPiles & ~(w.pile >= 0 ? 1u << w.pile : 0u)) return true;
        } else if (kSets.targets[c] & onTableau) {
            return true;
        }
        const bool uncovered = w.pile < 0 || (ready & Bit(c));
        return uncovered && (kSets.lower[c] & ~ready) == 0;
    };
    for (bool moved = true; moved && tableauLeft + talonLeft > 0;) {
        moved = false;
        int kept = 0;
        for (int n = 0; n < tableauLeft; ++n) {
            const Waiting& w = waiting[n];
            if ((w.faceDown && !(ready & Bit(w.card))) || !canGo(w)) {
                waiting[kept++] = w;
                continue;
            }
            if (w.under != kNone)
                ready |= Bit(w.under), onTableau |= Bit(w.under);
            else
                emptyPiles |= 1u << w.pile;
            moved = true;
        }
        tableauLeft = kept;
        // Foundation cards that could come down.
        for (CardSet waitingUp = up & ~onTableau; waitingUp;) {
            const Card c = static_cast<Card>(std::countr_zero(waitingUp));
            waitingUp &= waitingUp - 1;
            const bool comesDown = RankOf(c) == kKing ? emptyPiles != 0 : (kSets.targets[c] & onTableau) != 0;
            if (!comesDown) continue;
            onTableau |= Bit(c);
            moved = true;
        }
        if (talonLeft == 0) continue;
        for (int n = inTableau; n < inTableau + talonLeft; ++n) {
            const Waiting& w = waiting[n];
            const int i = w.talonIndex;
            if (!canGo(w) || !TalonCardCanShow(s, drawCount, i, OutBefore(talonOut, i), OutJustAfter(talonOut, i))) continue;
            talonOut |= 1u << i;
            ready |= Bit(w.card);
            // On a pile only if it could go onto one; else it went up, and may come down
            // later as a foundation card.
            if (RankOf(w.card) == kKing ? emptyPiles != 0 : (kSets.targets[w.card] & onTableau) != 0)
                onTableau |= Bit(w.card);
            else
                up |= Bit(w.card);
            moved = true;
        }
        kept = inTableau;
        for (int n = inTableau; n < inTableau + talonLeft; ++n)
            if (!(talonOut >> waiting[n].talonIndex & 1u)) waiting[kept++] = waiting[n];
        talonLeft = kept - inTableau;
    }
    return tableauLeft + talonLeft > 0;
}

}  // namespace solver::detail
