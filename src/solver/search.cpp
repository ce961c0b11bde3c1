#include "solver/search.h"

#include <algorithm>

#include "solver/blocked_cards.h"
#include "solver/moves.h"
#include "solver/state.h"
#include "solver/table_key.h"
#include "solver/transposition_table.h"

namespace solver {

using namespace detail;

namespace {

// How far the order of moves is shaken after the first round: past the first few thousand
// tables a deal that is won at all is found sooner by many short rounds, each in another
// order, than by one long one (what a round proves lost stays lost). With rounds of 100
// tables, shaken by 300 (near moves swap freely, a better one still more often first), deals
// 2001 to 12000 with three cards a turn took 11 % fewer tables in all than rounds of 1,000
// shaken by 100, and 424 of them over 18,000 tables instead of 481 (deals 12001 to 22000:
// 417 instead of 489); shaken by 100 or 1,000, or rounds of 50, 200, 300 or 500, no better.
constexpr uint64_t kShake = 300;

// The one-card twin's turns against the search's own (Limits::turnStates). Its losses are
// most of the long searches, and a won deal mostly wins it within its first turn, so its
// turns are long: on deals 2001 to 12000 with three cards a turn (plain rules), turns 16
// times as long took 67.7 million tables in all and left 56 open, 8 times 68.3 million and
// 56, 4 times 69.3 million and 56, twice 71.1 million and 59, equal 74.3 million and 61
// (deals 12001 to 22000: 16 times 75 open, twice 83); 32 times no fewer.
constexpr uint64_t kOneCardTurnsLonger = 16;
// The same for the one-card search with the three-card reach, whose losses mostly take a
// hundred thousand tables or more: on deals 1 to 2000 with three cards a turn (plain rules)
// turns twice as long left 14 open and took 20.1 million tables in all, four times 13 and
// 19.8 million, eight times 13 and 19.6 million, sixteen times 13 and 19.5 million but more
// deals over 30,000 tables (without the reach: 17 open, 21.1 million).
constexpr uint64_t kReachTurnsLonger = 8;

// A table searched to its end within this many tables is the first the seen-table forgets
// once it is full.
constexpr uint64_t kQuickToSearchAgain = 16;

}  // namespace

struct Search::Impl {
    struct Frame {
        // Made in place on the stack: the state is written at once, so left unset here.
        Frame() {}
        State state;
        SearchMove via;     // the move that led here from the frame below
        uint32_t begin = 0;  // this frame's moves are moves[begin, end)
        uint32_t next = 0;   // the next one to try
        uint32_t end = 0;
        uint32_t pushedAt = 0;  // the tables visited when it was pushed
        uint64_t kept = 0;   // the key the table is kept under while it is searched
        KeyParts keyParts;   // the parts of its key (without the focus)
        bool settled = false;  // the moves that can be taken back were played after its move
    };

    Limits limits;
    Rules rules;
    State root{};
    uint8_t talonIndex[kCards]{};  // where each card lies in the root's talon
    std::vector<Frame> stack;
    std::vector<SearchMove> moves;  // the moves of every frame on the stack, in order
    SearchMove scratch[kMaxMovesPerTable];
    int scratchOrder[kMaxMovesPerTable];

    // The search goes round again from the start, with its moves in another order, after
    // each round's tables; the tables the earlier rounds searched to the end stay known
    // as lost (every line out of them was followed, or leads back to a table on the line
    // searched then, which the next round searches again).
    State start{};  // the root after its safe cards
    uint32_t round = 0;
    uint64_t roundStates = 0;

    TranspositionTable seen;
    Result result;
    bool done = true;
    size_t peakStackBytes = 0;

    // The same table with one card a turn under the plain rules, searched alongside in
    // turns that share the budget: its loss is this table's loss. Once it is won, it starts
    // again with the three-card reach.
    std::unique_ptr<Impl> oneCard;
    size_t earlierTwinStackBytes = 0;  // its stack at its largest before it started again
    Table oneCardTable;  // kept until its first turn: most searches end before it
    bool oneCardStarted = false;
    bool oneCardRunning = false;
    bool oneCardsTurn = false;
    uint64_t turnLeft = 0;  // tables left in the turn
    uint64_t oneCardStates = 0;  // of result.states, the tables it visited

    // This search is that one-card search with the three-card reach.
    bool withReach = false;
    ThreeCardReach reach;

    KeyParts PartsOf(const State& s) const { return KeyPartsOf(s, talonIndex); }
    KeyParts PartsAfter(const State& parent, const KeyParts& before, const State& s) const {
        return KeyPartsAfter(parent, before, s, talonIndex);
    }
    uint64_t Key(const State& s, const KeyParts& parts) const { return TableKey(s, parts, rules); }

    // The quick proof of a loss (blocked_cards.h) looks at where every card lies and costs
    // about as much as a table's moves. It pays where a card was just turned or left the
    // talon (there it finds most losses), and only for a table not seen before. (A weaker
    // proof that looks only at face-down and talon cards is not run first: this one finds
    // every loss that one finds, and running that one first, from a cache of its answers,
    // cost more than it saved.)
    bool Blocked(const State& s, uint64_t kept) const {
        return !seen.Contains(kept) && SomeCardIsBlocked(s, rules.drawCount, rules.threeCardReach);
    }

    static bool CardTurnedOrLeftTalon(const State& before, const State& after) {
        if (before.talonLen != after.talonLen) return true;
        for (int p = 0; p < kPiles; ++p)
            if (before.down[p] != after.down[p]) return true;
        return false;
    }

    // Some moves only pay when a later move builds on them, and they can wait until just
    // before it: the search follows them only with such a move.
    // - a run handed from one card to another of the same value must let the card it
    //   leaves go up at once (moves only make it when that card can);
    // - a pile emptied must take a king at once;
    // - a card brought down from a foundation, or, with one card a turn, laid from the
    //   waste (every waste card comes round again; with a three-card reach only once every
    //   talon card may be taken: before, taking it may be what lets another be taken), must
    //   be covered at once, or the card under it on its foundation must come down next.
    //   Only when a card on a foundation could cover it later, with the card above that
    //   one still up (that one comes down first, and whatever it lands on must wait too),
    //   may another such card come first.
    // Under the game's lose check a pile emptied or a card brought down can matter to the
    // check itself (an empty pile or a card to put up is a move the game sees), so there
    // they are followed by every move.
    enum FocusKind : int { kTwin = 1, kKingToEmptyPile = 2, kFromFoundation = 3, kFromTalon = 4 };
    static int Focus(FocusKind kind, int pile, Card card = 0) { return kind * 4096 + pile * 64 + card; }
    int FocusOf(const State& parent, const State& s, const SearchMove& via) const {
        const bool plain = !rules.gameEndsWhenNoMoveSeen;
        if (via.kind == Step::TalonToTableau && rules.drawCount == 1 && EveryTalonCardCanBeTaken(parent, rules))
            return Focus(kFromTalon, via.to, parent.talon[via.at]);
        if (via.kind == Step::FoundationToTableau && plain)
            return Focus(kFromFoundation, via.to, MakeCard(via.from, parent.found[via.from]));
        if (via.kind == Step::TableauToTableau && via.at > parent.down[via.from] && s.len[via.from] == via.at)
            return Focus(kTwin, via.from);
        if (via.kind == Step::TableauToTableau && via.at == 0 && s.len[via.from] == 0 && plain)
            return Focus(kKingToEmptyPile, 0);
        return -1;
    }
    bool Follows(const State& s, const SearchMove& m, int focus) const {
        const int kind = focus / 4096, pile = focus / 64 % 64;
        const Card card = static_cast<Card>(focus % 64);
        const bool toPile = m.kind == Step::TableauToTableau || m.kind == Step::TalonToTableau ||
                            m.kind == Step::FoundationToTableau;
        switch (kind) {
            case kTwin: return m.kind == Step::TableauToFoundation && m.from == pile;
            case kKingToEmptyPile: return toPile && s.len[m.to] == 0;
            default: break;
        }
        if (toPile && m.to == pile) return true;
        if (kind == kFromFoundation && m.kind == Step::FoundationToTableau && m.from == SuitOf(card)) return true;
        const bool heldBack = (m.kind == Step::FoundationToTableau && !rules.gameEndsWhenNoMoveSeen) ||
                              (m.kind == Step::TalonToTableau && rules.drawCount == 1);
        return heldBack && CouldBeCoveredFromFoundation(s, card);
    }
    // A card of the other colour on a foundation could cover the card later.
    static bool CouldBeCoveredFromFoundation(const State& s, Card card) {
        for (int t = 0; t < kSuits; ++t)
            if (IsRed(MakeCard(t, 1)) != IsRed(card) && s.found[t] >= RankOf(card)) return true;
        return false;
    }
    // The moves worth making for a table followed only by some: a superset of those Follows
    // keeps.
    MoveScope ScopeOf(const State& s, int focus) const {
        MoveScope scope;
        if (focus < 0) return scope;
        const int kind = focus / 4096, pile = focus / 64 % 64;
        scope.toFoundation = kind == kTwin;
        scope.laidAnywhere = scope.broughtDownAnywhere = false;
        if (kind == kTwin) {
            scope.onto = kPiles;
        } else if (kind == kKingToEmptyPile) {
            scope.onto = kPiles;
            for (int p = kPiles - 1; p >= 0; --p)
                if (s.len[p] == 0) scope.onto = p;
        } else {
            // Another held-back card may come first only where a foundation card could
            // cover this one later; a card brought down may be followed by the one under it.
            scope.onto = pile;
            const bool heldBack = CouldBeCoveredFromFoundation(s, static_cast<Card>(focus % 64));
            scope.laidAnywhere = rules.drawCount == 1 && heldBack;
            scope.broughtDownAnywhere = kind == kFromFoundation || (!rules.gameEndsWhenNoMoveSeen && heldBack);
        }
        return scope;
    }

    // A table followed only by some moves is not the same search as the table itself.
    static uint64_t FocusKey(int focus) { return focus < 0 ? 0 : Mix(0xf0c05ULL + static_cast<uint64_t>(focus)); }

    // After the first round, the moves of a table in an order shaken by a number drawn
    // from the table and the round: near moves swap, the best ones still come early.
    void Reorder(int n, uint64_t kept) {
        const uint64_t seed = Mix(kept ^ (uint64_t{round} * 0x9e3779b97f4a7c15ULL));
        for (int i = 0; i < n; ++i) scratchOrder[i] = scratch[i].order + static_cast<int>(Mix(seed + static_cast<uint64_t>(i)) % kShake);
        for (int i = 1; i < n; ++i) {
            const SearchMove m = scratch[i];
            const int order = scratchOrder[i];
            int j = i;
            for (; j > 0 && scratchOrder[j - 1] < order; --j) {
                scratch[j] = scratch[j - 1];
                scratchOrder[j] = scratchOrder[j - 1];
            }
            scratch[j] = m;
            scratchOrder[j] = order;
        }
    }

    // A table on the stack is searched with its moves, in the order of the round.
    void Push(const State& s, const SearchMove& via, int focus, uint64_t kept, const KeyParts& keyParts) {
        Frame& f = stack.emplace_back();
        f.state = s;
        Prepare(f, via, focus, kept, keyParts);
    }
    void Prepare(Frame& f, const SearchMove& via, int focus, uint64_t kept, const KeyParts& keyParts) {
        f.via = via;
        f.kept = kept;
        f.pushedAt = static_cast<uint32_t>(OwnStates());
        f.keyParts = keyParts;
        f.begin = f.next = static_cast<uint32_t>(moves.size());
        const int n = GenerateMoves(f.state, rules, scratch, f.settled, ScopeOf(f.state, focus));
        if (round > 0) Reorder(n, kept);
        for (int i = 0; i < n; ++i)
            if (focus < 0 || Follows(f.state, scratch[i], focus)) moves.push_back(scratch[i]);
        f.end = static_cast<uint32_t>(moves.size());
        peakStackBytes = std::max(peakStackBytes, stack.capacity() * sizeof(Frame) + moves.capacity() * sizeof(SearchMove));
    }

    uint64_t OwnStates() const { return result.states - oneCardStates; }

    // The seen-tables of the search and its twin share one meter.
    size_t MemoryBytes() const {
        const size_t twinStack = oneCardStates > 0 ? std::max(earlierTwinStackBytes, oneCard->peakStackBytes) : 0;
        return seen.Meter().peak + peakStackBytes + twinStack;
    }

    void Finish(Verdict verdict) {
        result.verdict = verdict;
        if (verdict != Verdict::Winnable) result.moves.clear();
        result.memoryBytes = MemoryBytes();
        oneCardRunning = false;
        done = true;
        seen.ReleaseLargeBuffers();
        if (oneCard) oneCard->seen.ReleaseLargeBuffers();
    }

    // The moves of the line from the root to `last`, one tap at a time.
    void WriteSolution(const SearchMove* last, bool lastSettled) {
        result.moves.clear();
        State s = root;
        PlaySafeCards(s, rules, &result.moves);
        PlayMovesThatCanBeTakenBack(s, rules, &result.moves);
        for (size_t i = 1; i < stack.size(); ++i) {
            Apply(s, stack[i].via, rules, &result.moves);
            if (stack[i].settled) PlayMovesThatCanBeTakenBack(s, rules, &result.moves);
        }
        if (last) {
            Apply(s, *last, rules, &result.moves);
            if (lastSettled) PlayMovesThatCanBeTakenBack(s, rules, &result.moves);
        }
    }

    void Begin() {
        seen.Reset(limits.maxStates + 1, limits.maxKeptStates);
        start = root;
        PlaySafeCards(start, rules, nullptr);
        PlayMovesThatCanBeTakenBack(start, rules, nullptr);
        round = 0;
        BeginRound();
    }

    void BeginRound() {
        stack.clear();
        moves.clear();
        roundStates = 0;
        const KeyParts parts = PartsOf(start);
        const uint64_t key = Key(start, parts);
        seen.Insert(key);
        Push(start, SearchMove{}, -1, key, parts);
    }

    // Rounds of 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, ... units: mostly short ones, and longer
    // and longer ones now and then, so that a search whose lines run deeper than a short
    // round still ends.
    static uint64_t RoundLength(uint32_t r) {
        uint64_t i = uint64_t{r} + 1;
        for (;;) {
            uint64_t size = 1;
            while (size * 2 - 1 < i) size *= 2;
            if (size * 2 - 1 == i) return size;
            i -= size - 1;
        }
    }

    void NextRound() {
        for (const Frame& f : stack) seen.Erase(f.kept);
        ++round;
        BeginRound();
    }

    void Start(const Table& table) {
        oneCardRunning = false;
        oneCardStates = 0;
        earlierTwinStackBytes = 0;
        // What one search holds is counted from what the last one kept.
        seen.ReleaseLargeBuffers();
        if (oneCard) oneCard->seen.ReleaseLargeBuffers();
        seen.Meter().Restart();
        oneCardsTurn = false;
        // The one-card search starts without the reach, and its first turn is as long as that.
        if (oneCard) oneCard->withReach = false;
        turnLeft = TurnStates(false);
        StartOwn(table);
        if (done || table.drawCount != 3 || !limits.oneCardTurnProof) return;
        oneCardTable = table;
        oneCardTable.drawCount = 1;
        oneCardStarted = false;
        oneCardRunning = true;
    }

    void StartOneCard() {
        if (!oneCard) {
            oneCard = std::make_unique<Impl>();
            oneCard->limits = limits;
            oneCard->limits.gameEndsWhenNoMoveSeen = false;
            oneCard->limits.oneCardTurnProof = false;
            oneCard->seen.ShareMeterOf(seen);
        }
        oneCard->withReach = false;
        oneCard->StartOwn(oneCardTable);
        oneCardStarted = true;
    }

    // A loss with one card a turn is a loss here. A win there says nothing: the one-card
    // search starts again with the three-card reach (nearer this search, and slower), and
    // once that is won too, the search goes on alone.
    void TakeOneCardAnswer() {
        while (oneCard->done && oneCard->result.verdict == Verdict::Winnable && !oneCard->withReach) {
            earlierTwinStackBytes = std::max(earlierTwinStackBytes, oneCard->peakStackBytes);
            oneCard->withReach = true;
            oneCard->StartOwn(oneCardTable);
        }
        if (!oneCard->done) return;
        oneCardRunning = false;
        if (oneCard->result.verdict == Verdict::NotWinnable) Finish(Verdict::NotWinnable);
    }

    uint64_t ContinueOneCard(uint64_t budget) {
        if (!oneCardStarted) {
            StartOneCard();
            TakeOneCardAnswer();
            if (!oneCardRunning) return 1;
        }
        const uint64_t before = oneCard->result.states;
        // No further than the table that goes over the budget shared with the search.
        oneCard->ContinueOwn(std::min(budget, limits.maxStates + 1 - std::min<uint64_t>(result.states, limits.maxStates)));
        const uint64_t visited = oneCard->result.states - before;
        oneCardStates += visited;
        result.states += visited;
        if (result.states > limits.maxStates)
            Finish(Verdict::TooCloseToCall);
        else
            TakeOneCardAnswer();
        return std::max<uint64_t>(visited, 1);
    }

    uint64_t TurnStates(bool oneCards) const {
        if (!oneCards) return std::max<uint64_t>(limits.turnStates, 1);
        return std::max<uint64_t>(limits.turnStates, 1) * (oneCard && oneCard->withReach ? kReachTurnsLonger : kOneCardTurnsLonger);
    }

    bool Continue(uint64_t budget) {
        for (uint64_t visited = 0; !done && visited < budget;) {
            const uint64_t step = std::min(budget - visited, turnLeft);
            const uint64_t n = oneCardsTurn ? ContinueOneCard(step) : ContinueOwn(step);
            visited += n;
            turnLeft -= std::min(n, turnLeft);
            if (turnLeft == 0 || !oneCardRunning) {
                oneCardsTurn = !oneCardsTurn && oneCardRunning;
                turnLeft = TurnStates(oneCardsTurn);
            }
        }
        return done;
    }

    void StartOwn(const Table& table) {
        result = Result{};
        stack.clear();
        moves.clear();
        done = false;
        peakStackBytes = 0;
        rules.drawCount = table.drawCount;
        rules.gameEndsWhenNoMoveSeen = limits.gameEndsWhenNoMoveSeen;
        seen.Reset(1, limits.maxKeptStates);
        if (!CheckTable(table).empty()) {
            Finish(Verdict::InvalidTable);
            return;
        }
        root = StateOfTable(table);
        rules.threeCardReach = nullptr;
        if (withReach) {
            reach.Reset(root);
            rules.threeCardReach = &reach;
        }
        std::fill(std::begin(talonIndex), std::end(talonIndex), 0);
        for (int i = 0; i < root.talonLen; ++i) talonIndex[root.talon[i]] = static_cast<uint8_t>(i);
        State s = root;
        PlaySafeCards(s, rules, nullptr);
        PlayMovesThatCanBeTakenBack(s, rules, nullptr);
        if (IsWon(s)) {
            WriteSolution(nullptr, false);
            Finish(Verdict::Winnable);
            return;
        }
        result.states = 1;
        if (limits.quickLossProofs && SomeCardIsBlocked(s, rules.drawCount, rules.threeCardReach)) {
            Finish(Verdict::NotWinnable);
            return;
        }
        Begin();
    }

    // Visits up to `budget` tables of this search's own; returns how many.
    uint64_t ContinueOwn(uint64_t budget) {
        uint64_t visited = 0;
        while (!done && visited < budget) {
            if (stack.empty()) {
                Finish(Verdict::NotWinnable);
                break;
            }
            if (limits.roundStates > 0 && roundStates >= RoundLength(round) * limits.roundStates) NextRound();
            Frame& f = stack.back();
            if (f.next == f.end) {
                // Once the seen-table is at its ceiling, a table whose search ended soon may
                // give its place to a new one.
                if (seen.AtCeiling() && OwnStates() - f.pushedAt < kQuickToSearchAgain) seen.MarkQuickToSearchAgain(f.kept);
                moves.resize(f.begin);
                stack.pop_back();
                continue;
            }
            const SearchMove move = moves[f.next++];
            // The child is made in place on top of the stack (one copy of the table), and
            // taken off again unless it is searched.
            if (stack.size() == stack.capacity()) stack.reserve(2 * stack.size());
            const Frame& parent = stack[stack.size() - 1];
            Frame& next = stack.emplace_back();
            State& child = next.state;
            child = parent.state;
            if (!Apply(child, move, rules, nullptr)) {
                stack.pop_back();
                continue;
            }
            // A table followed only by some moves keeps its cards where they are: the card
            // just brought down to be covered does not go straight back up, nor the run
            // just handed across to free its card go back.
            const int focus = FocusOf(parent.state, child, move);
            const bool settled = focus < 0;
            if (settled) PlayMovesThatCanBeTakenBack(child, rules, nullptr);
            if (IsWon(child)) {
                stack.pop_back();
                WriteSolution(&move, settled);
                Finish(Verdict::Winnable);
                break;
            }
            const KeyParts parts = PartsAfter(parent.state, parent.keyParts, child);
            const uint64_t key = Key(child, parts);
            const uint64_t kept = key ^ FocusKey(focus);
            // Both look-ups below miss the cache: ask for their slots together, early.
            seen.Prefetch(key);
            seen.Prefetch(kept);
            const bool proofsChanged = limits.quickLossProofs && CardTurnedOrLeftTalon(parent.state, child);
            // Not searched again: a table followed only by some moves whose table was searched
            // already with every move, a table shown lost, a table seen.
            if ((focus >= 0 && seen.Contains(key)) || (proofsChanged && Blocked(child, kept)) || !seen.Insert(kept)) {
                stack.pop_back();
                continue;
            }
            ++visited;
            ++roundStates;
            if (++result.states > limits.maxStates) {
                stack.pop_back();
                Finish(Verdict::TooCloseToCall);
                break;
            }
            next.settled = settled;
            Prepare(next, move, focus, kept, parts);
        }
        return visited;
    }
};

Search::Search(const Limits& limits) : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
    impl_->stack.reserve(256);
    impl_->moves.reserve(256 * 16);
}

Search::~Search() = default;

void Search::Start(const Table& table) { impl_->Start(table); }
bool Search::Continue(uint64_t states) { return impl_->Continue(states); }
bool Search::Done() const { return impl_->done; }
const Result& Search::Outcome() const { return impl_->result; }

const Result& Search::Run(const Table& table) {
    Start(table);
    while (!Continue(UINT64_MAX)) {
    }
    return Outcome();
}

Result Solve(const Table& table, const Limits& limits) {
    Search search(limits);
    return search.Run(table);
}

}  // namespace solver
