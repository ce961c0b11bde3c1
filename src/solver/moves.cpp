#include "solver/moves.h"

#include <algorithm>
#include <bit>

#include "solver/card_sets.h"

namespace solver::detail {

namespace {

void TurnUp(State& s, int p) {
    if (s.len[p] > 0 && s.down[p] == s.len[p]) --s.down[p];
}

void Tap(State& s, int drawCount) {
    if (s.pos < s.talonLen)
        s.pos = static_cast<uint8_t>(std::min<int>(s.pos + drawCount, s.talonLen));
    else
        s.pos = 0;
}

Card TakeWasteTop(State& s) {
    const int i = s.pos - 1;
    const Card c = s.talon[i];
    std::copy(s.talon + i + 1, s.talon + s.talonLen, s.talon + i);
    --s.talonLen;
    --s.pos;
    return c;
}

// After a card lands the game checks for a win, and, when the stock and the waste are
// both empty, for a loss.
bool SurvivesLanding(const State& s, const Rules& rules) {
    if (!rules.gameEndsWhenNoMoveSeen || s.talonLen != 0 || IsWon(s)) return true;
    return !GameSeesNoMove(s, rules.drawCount);
}

// A card no card left on the tableau could ever need to lie on. Only the two cards one
// lower of the other colour could lie on it, only the cards two lower of its own colour on
// those, and so on down. When every such card is up already or goes up next, none of them
// need lie on the tableau: each can go up as soon as it is free instead (the cards three
// lower of the other colour, which could lie on the ones two lower, are all up). So the
// other colour's foundations must hold at least rank - 2 cards and the other suit of its
// colour rank - 3 (its own suit holds rank - 1).
// Under the game's lose check a card that could go up is also a move the game sees, which
// can keep a game alive once the talon is empty: there a card goes up by itself only when
// both cards one lower of the other colour and those two lower of its own are up, as before.
// Aces and twos are always safe.
bool IsSafeToPutUp(const uint8_t* found, Card c, const Rules& rules) {
    const int rank = RankOf(c);
    if (rank <= 2) return true;
    const int slack = rules.gameEndsWhenNoMoveSeen ? 0 : 1;
    for (int t = 0; t < kSuits; ++t) {
        if (t == SuitOf(c)) continue;
        const bool otherColour = IsRed(MakeCard(t, 1)) != IsRed(c);
        if (found[t] < (otherColour ? rank - 1 : rank - 2) - slack) return false;
    }
    return true;
}
bool IsSafeToPutUp(const State& s, Card c, const Rules& rules) { return IsSafeToPutUp(s.found, c, rules); }

// The cards that could come onto another card now, one bit each: the talon cards some taps
// bring to the top of the waste (with a three-card reach, those it does not let be taken
// yet too: a card laid before may let them), and the heads of the runs that may move (see
// GenerateMoves).
uint64_t Coverers(const State& s, bool kingWaiting, uint32_t talonTops) {
    uint64_t cards = 0;
    for (int i = 0; i < s.talonLen; ++i)
        if (talonTops >> i & 1u) cards |= uint64_t{1} << s.talon[i];
    for (int p = 0; p < kPiles; ++p) {
        for (int i = s.down[p]; i < s.len[p]; ++i) {
            const bool reveals = i == s.down[p] && i > 0;
            if (reveals || (i == 0 ? kingWaiting : FoundationTakes(s, s.pile[p][i - 1]))) cards |= uint64_t{1} << s.pile[p][i];
        }
    }
    return cards;
}

// The search follows a card brought down from a foundation, or in Easy laid from the
// waste, only with a move that covers it, or the card under it on its foundation coming down
// too, or, when a card of the other colour on a foundation could cover it later, another
// such card (see the search). A table where none of those could come is a dead end: the
// move is not made at all. Could a card one lower of the other colour come onto c: one
// of the coverers, or the top of its foundation? (after: the foundations once c lies on
// the tableau; a foundation card safe to keep up there is not brought down. counts(lower):
// whether that coverer may come at all.)
template <typename Counts>
bool CouldBeCoveredBy(const uint8_t* after, Card c, uint64_t coverers, const Rules& rules, Counts counts) {
    const int rank = RankOf(c);
    for (int t = 0; t < kSuits; ++t) {
        if (IsRed(MakeCard(t, 1)) == IsRed(c)) continue;
        const Card lower = MakeCard(t, rank - 1);
        if (after[t] >= rank) return true;
        if (after[t] == rank - 1) {
            if (!IsSafeToPutUp(after, lower, rules)) return true;
        } else if ((coverers >> lower & 1u) && counts(lower)) {
            return true;
        }
    }
    return false;
}
bool CouldBeCovered(const uint8_t* after, Card c, uint64_t coverers, const Rules& rules) {
    return CouldBeCoveredBy(after, c, coverers, rules, [](Card) { return true; });
}

// With one card a turn a card laid from the waste must itself be covered next, so a talon
// card counts as one that could cover another only when it could be covered in turn: a run
// of talon cards with nothing to come onto its last leads nowhere. Worked out for the
// cards asked about, each once.
struct CoveredInTurn {
    const State& s;
    const Rules& rules;
    uint64_t coverers;
    uint64_t talon;
    uint64_t known = 0, leads = 0;  // talon cards looked at, and those that could be covered

    bool Covered(Card c) {
        return CouldBeCoveredBy(s.found, c, coverers, rules,
                                [this](Card lower) { return !(talon >> lower & 1u) || Leads(lower); });
    }
    bool Leads(Card c) {
        const uint64_t bit = uint64_t{1} << c;
        if (!(known & bit)) {
            known |= bit;
            if (RankOf(c) > kAce && Covered(c)) leads |= bit;  // aces never lie on the tableau
        }
        return (leads & bit) != 0;
    }
};

// The talon cards that some number of taps brings to the top of the waste, one bit each.
uint32_t TalonTops(const State& s, int drawCount) {
    uint32_t tops = 0, visited = 0;
    for (int cur = s.pos; !(visited & (1u << cur));) {
        if (cur > 0) tops |= 1u << (cur - 1);
        visited |= 1u << cur;
        cur = cur < s.talonLen ? std::min<int>(cur + drawCount, s.talonLen) : 0;
    }
    return tops;
}

// The cards each card may lie on in a run, one bit each: the two one higher of the other
// colour (none for a king).
struct Parents {
    uint64_t of[kCards];
};
constexpr Parents MakeParents() {
    Parents p{};
    for (int c = 0; c < kCards; ++c) {
        const int rank = c % kRanks + 1, suit = c / kRanks;
        const bool red = suit == Diamonds || suit == Hearts;
        for (int t = 0; t < kSuits && rank < kKing; ++t)
            if ((t == Diamonds || t == Hearts) != red) p.of[c] |= uint64_t{1} << (t * kRanks + rank);
    }
    return p;
}
constexpr Parents kParents = MakeParents();

// Card upper may lie on card lower in a run.
inline bool PilesFollow(Card lower, Card upper) { return (kParents.of[upper] >> lower & 1u) != 0; }

// The face-up top cards of the piles, one bit each, and the pile of each (set only for
// those cards).
struct FaceUpTops {
    uint64_t cards = 0;
    int8_t pile[kCards];
    explicit FaceUpTops(const State& s) {
        for (int p = 0; p < kPiles; ++p) {
            if (s.len[p] == 0 || s.down[p] == s.len[p]) continue;
            cards |= uint64_t{1} << s.Top(p);
            pile[s.Top(p)] = static_cast<int8_t>(p);
        }
    }
    // The tops card c may lie on.
    uint64_t Taking(Card c) const { return kParents.of[c] & cards; }
};

Move Recorded(MoveKind kind, int from, int to, Card card) {
    Move m;
    m.kind = kind;
    m.from = static_cast<int8_t>(from);
    m.to = static_cast<int8_t>(to);
    m.card = card;
    return m;
}

}  // namespace

bool IsWon(const State& s) {
    if (s.talonLen != 0) return false;
    for (int p = 0; p < kPiles; ++p)
        if (s.down[p] != 0) return false;
    return true;
}

bool GameSeesNoMove(const State& s, int drawCount) {
    // Any one hint is enough, so the cheap ones are looked for first.
    // The tableau's hint, first part: a face-up top card that goes up, or an ace.
    bool emptyPile = false;
    for (int a = 0; a < kPiles; ++a) {
        const int n = s.len[a];
        emptyPile = emptyPile || n == 0;
        if (n == 0 || s.down[a] == n) continue;
        const Card top = s.Top(a);
        if (RankOf(top) == kAce || FoundationTakes(s, top)) return false;
    }
    const FaceUpTops tops(s);
    // The waste's hint: the cards the next pass would show, from the top down (the stock
    // is empty, so the whole talon is the waste); a king among them counts when a pile is
    // empty for it.
    for (int a = s.talonLen; a > 0;) {
        const Card c = s.talon[a - 1];
        if (FoundationTakes(s, c) || RankOf(c) == kAce) return false;
        if (RankOf(c) == kKing && emptyPile) return false;
        if (tops.Taking(c)) return false;
        const int r = a % drawCount;
        a -= r > 0 ? r : drawCount;
    }
    // The tableau's hint, second part: a card of the top run that fits another pile,
    // unless it would only go from one card onto another of its value.
    for (int a = 0; a < kPiles && tops.cards; ++a) {
        const int n = s.len[a];
        if (n == 0) continue;
        int start = n - 1;
        for (int b = n; b >= 2; --b) {
            if (b - 2 >= s.down[a] && PilesFollow(s.pile[a][b - 2], s.pile[a][b - 1]))
                start = b - 2;
            else
                break;
        }
        for (int k = start; k < n; ++k) {
            const Card c = s.pile[a][k];
            for (uint64_t fits = tops.Taking(c); fits; fits &= fits - 1) {
                const Card target = static_cast<Card>(std::countr_zero(fits));
                if (tops.pile[target] == a) continue;
                if (k == 0) return false;
                const Card beneath = s.pile[a][k - 1];
                if (RankOf(beneath) != RankOf(target) || k - 1 < s.down[a]) return false;
            }
        }
    }
    // A king with a run on it and cards under it, and an empty pile (colours not compared).
    bool kingRun = false;
    for (int p = 0; p < kPiles && !kingRun; ++p) {
        int expected = -1;
        for (int j = 0; j < s.len[p]; ++j) {
            if (j < s.down[p]) continue;
            const int rank = RankOf(s.pile[p][j]);
            if (j > 0 && rank == kKing) {
                expected = kKing;
                kingRun = true;
            } else if (expected >= 0) {
                if (rank + 1 != expected) {
                    kingRun = false;
                    break;
                }
                expected = rank;
            }
        }
    }
    return !(emptyPile && kingRun);
}

bool EveryTalonCardCanBeTaken(const State& s, const Rules& rules) {
    for (int i = 0; i < s.talonLen && rules.threeCardReach; ++i)
        if (!rules.threeCardReach->CanTake(s, i)) return false;
    return true;
}

int GenerateMoves(const State& s, const Rules& rules, SearchMove* out, bool settled, const MoveScope& scope) {
    int n = 0;
    // With one card a turn, a card laid from the waste must be covered at once, as long as
    // every talon card may be taken at any time; else laying it may be what lets another
    // talon card be taken.
    const bool laidToBeCovered = rules.drawCount == 1 && EveryTalonCardCanBeTaken(s, rules);
    auto add = [&](Step kind, int from, int to, int at, int taps, int order) {
        if (n == kMaxMovesPerTable) return;
        out[n++] = SearchMove{kind, static_cast<uint8_t>(from), static_cast<uint8_t>(to), static_cast<uint8_t>(at),
                              static_cast<uint8_t>(taps), static_cast<int8_t>(std::clamp(order, -100, 120))};
    };
    int firstEmpty = -1;
    for (int p = 0; p < kPiles && firstEmpty < 0; ++p)
        if (s.len[p] == 0) firstEmpty = p;

    // The face-up top cards, one bit each, and the pile of each: a card goes onto a pile
    // only where one of the two cards it may lie on is such a top (a king only into the
    // first empty pile: all empty piles are alike).
    const FaceUpTops tops(s);
    // The tops a card may go onto within the scope.
    const int onto = scope.onto;
    const uint64_t ontoTops = onto < 0 ? ~uint64_t{0}
                              : onto < kPiles && s.len[onto] > s.down[onto] ? uint64_t{1} << s.Top(onto)
                                                                             : 0;
    const bool kingsInScope = onto < 0 || (onto < kPiles && s.len[onto] == 0);
    // The piles card c may go onto from pile a, in the order of the piles (at most two: the
    // tops it fits are twins, the lower suit found first; on a settled table only that one).
    auto addOntoPiles = [&](Card c, int a, Step kind, int from, int at, int taps, int order) {
        uint64_t fits = tops.Taking(c);
        int first = -1, second = -1;
        for (; fits; fits &= fits - 1) {
            const Card target = static_cast<Card>(std::countr_zero(fits));
            const int b = tops.pile[target];
            if (b == a) continue;
            if (first < 0) {
                first = b;
                continue;
            }
            const bool alike = settled &&
                               (!rules.gameEndsWhenNoMoveSeen || (!FoundationTakes(s, target) && !FoundationTakes(s, s.Top(first))));
            if (!alike) second = b;
        }
        if (second >= 0 && second < first) std::swap(first, second);
        if (first >= 0) add(kind, from, first, at, taps, order);
        if (second >= 0) add(kind, from, second, at, taps, order);
    };
    auto fitsSomewhere = [&](Card c) { return RankOf(c) == kKing ? firstEmpty >= 0 : tops.Taking(c) != 0; };

    // A king that could fill an empty pile at once: at the foot of a run on face-down
    // cards, in the talon, or on a foundation.
    bool kingOnFaceDown = false;
    for (int p = 0; p < kPiles; ++p)
        kingOnFaceDown = kingOnFaceDown || (s.down[p] > 0 && RankOf(s.pile[p][s.down[p]]) == kKing);
    bool kingWaiting = kingOnFaceDown;
    for (int i = 0; i < s.talonLen && !kingWaiting; ++i) kingWaiting = RankOf(s.talon[i]) == kKing;
    for (int f = 0; f < kSuits && !kingWaiting; ++f) kingWaiting = s.found[f] == kRanks;

    // The talon cards some taps bring up, and the cards that could cover another, worked
    // out only when a move asks for them.
    uint32_t talonTops = 0;
    bool talonTopsKnown = false;
    auto getTalonTops = [&] {
        if (!talonTopsKnown) talonTops = TalonTops(s, rules.drawCount);
        talonTopsKnown = true;
        return talonTops;
    };
    uint64_t coverers = 0;
    bool coverersKnown = false;
    auto getCoverers = [&] {
        if (!coverersKnown) coverers = Coverers(s, kingWaiting, getTalonTops());
        coverersKnown = true;
        return coverers;
    };
    // With one card a turn, whether a card laid from the waste could be covered.
    CoveredInTurn inTurn{s, rules, 0, 0};
    bool inTurnReady = false;
    auto coveredInTurn = [&](Card c) {
        if (!inTurnReady) {
            inTurn.coverers = getCoverers();
            for (int i = 0; i < s.talonLen; ++i) inTurn.talon |= uint64_t{1} << s.talon[i];
            inTurnReady = true;
        }
        return inTurn.Covered(c);
    };

    // A foundation's top card comes back down only to hold another card (never one that
    // would be put straight back up); under the plain rules only when a card could cover
    // it, or the card under it has a place to come down to.
    auto comesDown = [&](int f) {
        const Card c = MakeCard(f, s.found[f]);
        if (IsSafeToPutUp(s, c, rules)) return false;
        if (rules.gameEndsWhenNoMoveSeen) return true;
        uint8_t after[kSuits] = {s.found[0], s.found[1], s.found[2], s.found[3]};
        --after[f];
        if (CouldBeCovered(after, c, getCoverers(), rules)) return true;
        const Card under = MakeCard(f, s.found[f] - 1);
        for (int b = 0; b < kPiles && s.found[f] > 1; ++b)
            if (s.len[b] > 0 && TableauTakes(s, b, under)) return true;
        return false;
    };

    // Under the plain rules a pile emptied is followed only by a king coming into it: from
    // the foot of a run, from the talon when some taps bring it up (in Easy when a queen
    // could cover it too), or from a foundation when it would come down at all. Worked out
    // only when a move would empty a pile.
    int kingComesKnown = -1;
    auto kingComes = [&] {
        if (kingComesKnown >= 0) return kingComesKnown != 0;
        bool comes = kingWaiting;
        if (kingWaiting && !rules.gameEndsWhenNoMoveSeen) {
            comes = kingOnFaceDown;
            for (int i = 0; i < s.talonLen && !comes; ++i) {
                const Card c = s.talon[i];
                comes = RankOf(c) == kKing && (getTalonTops() >> i & 1u) && TalonCardCanBeTaken(s, rules, i) &&
                        (!laidToBeCovered || coveredInTurn(c));
            }
            for (int f = 0; f < kSuits && !comes; ++f) comes = s.found[f] == kRanks && comesDown(f);
        }
        kingComesKnown = comes ? 1 : 0;
        return comes;
    };

    // Piles: a top card up, or a run (from any face-up card) onto another pile.
    for (int a = 0; a < kPiles; ++a) {
        const int len = s.len[a];
        if (len == 0) continue;
        const int down = s.down[a];
        const Card top = s.Top(a);
        if (scope.toFoundation && FoundationTakes(s, top))
            add(Step::TableauToFoundation, a, 0, len - 1, 0, len - 1 == down && down > 0 ? 95 : 70);
        for (int i = down; i < len; ++i) {
            const Card c = s.pile[a][i];
            const bool reveals = i == down && down > 0;
            const bool empties = i == 0;
            // Part of a run goes only from one card to another of the same value: the only
            // gain is the card it leaves, which must go up at once. A pile emptied only
            // pays when a king can come into it.
            if (!reveals && !empties && !FoundationTakes(s, s.pile[a][i - 1])) continue;
            if (empties && !reveals && !kingComes()) continue;
            const int order = reveals ? 100 + down : empties ? 60 : 75;
            if (RankOf(c) == kKing) {
                // A king already at the bottom stays.
                if (firstEmpty >= 0 && !empties && kingsInScope) add(Step::TableauToTableau, a, firstEmpty, i, 0, order);
            } else if (tops.Taking(c) & ontoTops) {
                addOntoPiles(c, a, Step::TableauToTableau, a, i, 0, order);
            }
        }
    }

    // The talon: every card that some number of taps brings to the top of the waste.
    if (s.talonLen > 0) {
        uint32_t visited = 0;
        int cur = s.pos;
        for (int taps = 0;; ++taps) {
            if (cur > 0 && TalonCardCanBeTaken(s, rules, cur - 1)) {
                const Card c = s.talon[cur - 1];
                if (scope.toFoundation && FoundationTakes(s, c)) add(Step::TalonToFoundation, 0, 0, cur - 1, taps, 85 - taps);
                const bool inScope = scope.laidAnywhere || (RankOf(c) == kKing ? kingsInScope : (tops.Taking(c) & ontoTops) != 0);
                if (inScope && RankOf(c) != kAce && fitsSomewhere(c) && (!laidToBeCovered || coveredInTurn(c))) {
                    if (RankOf(c) == kKing)
                        add(Step::TalonToTableau, 0, firstEmpty, cur - 1, taps, 40 - taps);
                    else
                        addOntoPiles(c, -1, Step::TalonToTableau, 0, cur - 1, taps, 65 - taps);
                }
            }
            visited |= 1u << cur;
            const int next = cur < s.talonLen ? std::min<int>(cur + rules.drawCount, s.talonLen) : 0;
            // The turn that empties the stock ends the game if the game then sees no move.
            if (rules.gameEndsWhenNoMoveSeen && cur < s.talonLen && next == s.talonLen &&
                GameSeesNoMove(s, rules.drawCount))
                break;
            if (visited & (1u << next)) break;
            cur = next;
        }
    }

    // A foundation's top card back onto a pile.
    for (int f = 0; f < kSuits; ++f) {
        if (s.found[f] == 0) continue;
        const Card c = MakeCard(f, s.found[f]);
        const bool inScope = scope.broughtDownAnywhere || (RankOf(c) == kKing ? kingsInScope : (tops.Taking(c) & ontoTops) != 0);
        if (!inScope || !fitsSomewhere(c) || !comesDown(f)) continue;
        if (RankOf(c) == kKing)
            add(Step::FoundationToTableau, f, firstEmpty, 0, 0, 5);
        else
            addOntoPiles(c, -1, Step::FoundationToTableau, f, 0, 0, 10);
    }

    // Best first, ties in the order found (an insertion sort: few moves, and no buffer).
    for (int i = 1; i < n; ++i) {
        const SearchMove m = out[i];
        int j = i;
        for (; j > 0 && out[j - 1].order < m.order; --j) out[j] = out[j - 1];
        out[j] = m;
    }
    return n;
}

// With one card a turn every talon card comes round in every pass, so taking one out
// loses nothing (where only some may be taken, it lets no fewer be taken later): a safe
// one goes up at once. The taps that bring talon[i] to the top.
int TapsToReach(const State& s, int i) {
    if (i >= s.pos) return i - s.pos + 1;
    if (i == s.pos - 1) return 0;
    return (s.talonLen - s.pos) + 1 + (i + 1);
}

bool PlaySafeTalonCard(State& s, const Rules& rules, std::vector<Move>* record) {
    if (rules.drawCount != 1) return false;
    for (int i = 0; i < s.talonLen; ++i) {
        const Card c = s.talon[i];
        if (!FoundationTakes(s, c) || !IsSafeToPutUp(s, c, rules) || !TalonCardCanBeTaken(s, rules, i)) continue;
        // The last card out of the talon lets the game look for a loss; if it would find
        // one, the search decides what comes first.
        if (s.talonLen == 1 && rules.gameEndsWhenNoMoveSeen) {
            State after = s;
            after.talonLen = 0;
            after.pos = 0;
            ++after.found[SuitOf(c)];
            if (!SurvivesLanding(after, rules)) continue;
        }
        const int taps = TapsToReach(s, i);
        for (int t = 0; t < taps; ++t) {
            if (record) record->push_back(Recorded(MoveKind::StockTap, -1, -1, 0));
            Tap(s, rules.drawCount);
        }
        TakeWasteTop(s);
        ++s.found[SuitOf(c)];
        if (record) record->push_back(Recorded(MoveKind::WasteToFoundation, -1, -1, c));
        return true;
    }
    return false;
}

bool PlaySafeCards(State& s, const Rules& rules, std::vector<Move>* record) {
    for (bool again = !IsWon(s); again && !IsWon(s);) {
        again = PlaySafeTalonCard(s, rules, record);
        if (IsWon(s)) return true;
        for (int p = 0; p < kPiles; ++p) {
            if (s.len[p] == 0) continue;
            const Card c = s.Top(p);
            if (!FoundationTakes(s, c) || !IsSafeToPutUp(s, c, rules)) continue;
            // With stock and waste empty the game may call the game lost after this card;
            // then it is left to the search, which may play another card first.
            const bool checked = rules.gameEndsWhenNoMoveSeen && s.talonLen == 0;
            State before;
            if (checked) before = s;
            ++s.found[SuitOf(c)];
            --s.len[p];
            TurnUp(s, p);
            if (checked && !SurvivesLanding(s, rules)) {
                s = before;
                continue;
            }
            if (record) record->push_back(Recorded(MoveKind::TableauToFoundation, p, -1, c));
            if (IsWon(s)) return true;
            again = true;
        }
    }
    return true;
}

namespace {

// A run lying on one of two twins (cards of one rank and colour) while the other is a
// free top: it lies on the twin of the lower suit. True when a run went across. Under the
// lose check only twins that cannot go up: then the game sees the same moves either way
// (it never counts a run handed between twins as a move).
bool LayRunOnTheLowerTwin(State& s, const Rules& rules, std::vector<Move>* record) {
    const FaceUpTops tops(s);
    // The higher-suit twins of the free tops of the lower suits: mostly none.
    const CardSet wanted = InSuit(SuitCards(tops.cards, Clubs), Spades) | InSuit(SuitCards(tops.cards, Diamonds), Hearts);
    if (!wanted) return false;
    for (int p = 0; p < kPiles; ++p) {
        for (int i = s.down[p]; i + 1 < s.len[p]; ++i) {
            const Card card = s.pile[p][i];
            if (!(wanted & Bit(card))) continue;
            const Card twin = MakeCard(SuitOf(card) == Spades ? Clubs : Diamonds, RankOf(card));
            if (rules.gameEndsWhenNoMoveSeen && (FoundationTakes(s, card) || FoundationTakes(s, twin))) continue;
            const int q = tops.pile[twin];
            const int count = s.len[p] - (i + 1);
            if (record) record->push_back(Recorded(MoveKind::TableauToTableau, p, q, s.pile[p][i + 1]));
            std::copy(s.pile[p] + i + 1, s.pile[p] + s.len[p], s.pile[q] + s.len[q]);
            s.len[q] = static_cast<uint8_t>(s.len[q] + count);
            s.len[p] = static_cast<uint8_t>(i + 1);
            return true;
        }
    }
    return false;
}

// A top card lying on a face-up card goes up when its foundation takes it (nothing is
// turned). True when one went up.
bool PutUpCardsThatCanComeBack(State& s, const Rules& rules, std::vector<Move>* record) {
    bool any = false;
    for (int p = 0; p < kPiles; ++p) {
        if (s.len[p] < 2 || s.len[p] - 2 < s.down[p]) continue;
        const Card c = s.Top(p);
        if (!FoundationTakes(s, c)) continue;
        if (record) record->push_back(Recorded(MoveKind::TableauToFoundation, p, -1, c));
        ++s.found[SuitOf(c)];
        --s.len[p];
        any = true;
    }
    if (any) PlaySafeCards(s, rules, record);
    return any;
}

}  // namespace

void PlayMovesThatCanBeTakenBack(State& s, const Rules& rules, std::vector<Move>* record) {
    // Under the lose check the game sees a card that could go up as a move, which can keep
    // a game alive that would end with the card up: those tables are not the same there.
    if (rules.gameEndsWhenNoMoveSeen) {
        while (!IsWon(s) && LayRunOnTheLowerTwin(s, rules, record)) {
        }
        return;
    }
    while (!IsWon(s) && (PutUpCardsThatCanComeBack(s, rules, record) || LayRunOnTheLowerTwin(s, rules, record))) {
    }
}

bool Apply(State& s, const SearchMove& move, const Rules& rules, std::vector<Move>* record) {
    switch (move.kind) {
        case Step::TableauToTableau: {
            const int a = move.from, b = move.to, i = move.at;
            const int count = s.len[a] - i;
            if (record) record->push_back(Recorded(MoveKind::TableauToTableau, a, b, s.pile[a][i]));
            std::copy(s.pile[a] + i, s.pile[a] + s.len[a], s.pile[b] + s.len[b]);
            s.len[b] = static_cast<uint8_t>(s.len[b] + count);
            s.len[a] = static_cast<uint8_t>(i);
            TurnUp(s, a);
            break;
        }
        case Step::TableauToFoundation: {
            const int a = move.from;
            const Card c = s.Top(a);
            if (record) record->push_back(Recorded(MoveKind::TableauToFoundation, a, -1, c));
            ++s.found[SuitOf(c)];
            --s.len[a];
            TurnUp(s, a);
            break;
        }
        case Step::TalonToTableau:
        case Step::TalonToFoundation: {
            for (int t = 0; t < move.taps; ++t) {
                if (record) record->push_back(Recorded(MoveKind::StockTap, -1, -1, 0));
                Tap(s, rules.drawCount);
            }
            const Card c = TakeWasteTop(s);
            if (move.kind == Step::TalonToFoundation) {
                if (record) record->push_back(Recorded(MoveKind::WasteToFoundation, -1, -1, c));
                ++s.found[SuitOf(c)];
            } else {
                if (record) record->push_back(Recorded(MoveKind::WasteToTableau, -1, move.to, c));
                s.pile[move.to][s.len[move.to]++] = c;
            }
            break;
        }
        case Step::FoundationToTableau: {
            const Card c = MakeCard(move.from, s.found[move.from]);
            if (record) record->push_back(Recorded(MoveKind::FoundationToTableau, -1, move.to, c));
            --s.found[move.from];
            s.pile[move.to][s.len[move.to]++] = c;
            break;
        }
    }
    if (!SurvivesLanding(s, rules)) return false;
    // A won game collects its cards by itself.
    return IsWon(s) || PlaySafeCards(s, rules, record);
}

}  // namespace solver::detail
