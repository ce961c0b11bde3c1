// solver_bench: solves N seeded deals per mode on every core and prints the share of
// winnable deals with its 95 % interval, the share of searches that ran out of budget, the
// time per deal (median, 90th and 99th percentile, maximum) and the memory of one search.
//
//   solver_bench [--deals N] [--mode easy|hard|both] [--first-seed S] [--threads T]
//                [--budget STATES] [--plain-rules] [--list FILE] [--midgame]
//
// --list writes each deal's answer to FILE; --midgame also times the answer, with the
// default budget, for the table halfway through each win found (a table of a real game).
//
// Deal k is the deal of `quorvane --seed k`. Times are those of one search on one core.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "play/solver_table.h"
#include "solver/search.h"

namespace {

struct Options {
    uint64_t deals = 10000;
    uint64_t firstSeed = 1;
    std::string mode = "both";
    // hardware_concurrency may return 0 when the count is unknown; the floor of 1 keeps at least
    // one worker, without which no deal would be solved.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    solver::Limits limits;
    const char* listFile = nullptr;  // one line per deal: seed, answer, states, ms
    bool midgame = false;            // also ask about the table halfway through each win
};

// The table after the moves, played on the solver's own table form. Only for wins the
// solver found, so every move is legal.
solver::Table Played(solver::Table t, const std::vector<solver::Move>& moves, size_t count) {
    // Returns the whole pile by reference, so the pushes, pops and erases below change t itself.
    auto topOf = [&t](int from) -> std::vector<solver::Card>& { return t.tableau[static_cast<size_t>(from)].cards; };
    // Called after cards have left pile p. If only face-down cards remain, the top one turns up: 3
    // face-down cards under 1 face-up become, once that one leaves, 3 cards with faceDown 3, which
    // drops to 2. A pile left empty has faceDown 0 and is skipped.
    auto turnUp = [&t](int p) {
        solver::Pile& pile = t.tableau[static_cast<size_t>(p)];
        if (pile.faceDown > 0 && pile.faceDown == static_cast<int>(pile.cards.size())) --pile.faceDown;
    };
    for (size_t i = 0; i < count && i < moves.size(); ++i) {
        const solver::Move& m = moves[i];
        switch (m.kind) {
            case solver::MoveKind::StockTap:
                if (t.stock.empty()) {
                    // Both piles keep their top card at the back. Reversing the waste puts the
                    // card drawn first at the back of the stock again, so the next pass deals in
                    // the same order. Turning the waste over takes a tap of its own and draws no
                    // card.
                    t.stock.assign(t.waste.rbegin(), t.waste.rend());
                    t.waste.clear();
                } else {
                    // Stops early when the stock runs out: with drawCount 3 and 2 cards left, the
                    // tap draws 2. The last one drawn becomes the top of the waste.
                    for (int k = 0; k < t.drawCount && !t.stock.empty(); ++k) {
                        t.waste.push_back(t.stock.back());
                        t.stock.pop_back();
                    }
                }
                break;
            case solver::MoveKind::WasteToTableau: topOf(m.to).push_back(t.waste.back()); t.waste.pop_back(); break;
            // A foundation is only a count per suit, so the card itself isn't stored, just
            // counted.
            case solver::MoveKind::WasteToFoundation: ++t.foundation[static_cast<size_t>(solver::SuitOf(m.card))]; t.waste.pop_back(); break;
            case solver::MoveKind::TableauToTableau: {
                std::vector<solver::Card>& from = topOf(m.from);
                // The move names the lowest card of the run; that card and everything above it go
                // along.
                const auto at = std::find(from.begin(), from.end(), m.card);
                // The copy has to come before the erase, which would invalidate the iterator at.
                // It also relies on the two piles being different, since growing the source pile
                // could invalidate the same iterator.
                topOf(m.to).insert(topOf(m.to).end(), at, from.end());
                from.erase(at, from.end());
                turnUp(m.from);
                break;
            }
            case solver::MoveKind::TableauToFoundation:
                ++t.foundation[static_cast<size_t>(solver::SuitOf(m.card))];
                topOf(m.from).pop_back();
                turnUp(m.from);
                break;
            // The foundation holds no cards to take back, so the card put on the pile comes from
            // the move.
            case solver::MoveKind::FoundationToTableau: --t.foundation[static_cast<size_t>(solver::SuitOf(m.card))]; topOf(m.to).push_back(m.card); break;
        }
    }
    return t;
}

// The figures kept from one search, copied out because the same Search goes on to the next deal.
// In the midway list, entries of deals without a win keep these defaults, and the report skips
// them.
struct DealRun {
    solver::Verdict verdict = solver::Verdict::TooCloseToCall;
    double ms = 0;
    uint64_t states = 0;
    size_t bytes = 0;
    size_t moves = 0;
};

// Takes a copy because it sorts. The index is q times the size, cut to a whole number and held to
// the last element: with 10 values, 0.5 gives index 5, the sixth smallest, and 1.0 gives 10, held
// to 9, the maximum.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    return v[i];
}

// Solves the deals of one mode on all workers, waits for them, then works out the statistics on
// the calling thread. Results are stored by deal index, so their order doesn't depend on which
// thread finished first.
void RunMode(const Options& o, Enums::ModeGame mode, const char* name) {
    // Both vectors get their full size before a thread starts. Each worker then writes only the
    // slots of the indexes it took, so nothing reallocates and no lock is needed.
    std::vector<DealRun> runs(o.deals), midway(o.deals);
    std::atomic<uint64_t> next{0};
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < o.threads; ++t) {
        workers.emplace_back([&] {
            // One search per worker, reused for each deal it takes, so the threads share no search
            // state.
            solver::Search search(o.limits);
            // fetch_add hands each index to one worker only, and quick workers simply take more
            // deals. Each worker stops at its first index past the end, so 10000 deals on 8
            // threads leave the counter at 10008.
            for (uint64_t i; (i = next.fetch_add(1)) < o.deals;) {
                const solver::Table table = solving::DealOfSeed(o.firstSeed + i, mode);
                // The clock starts after the deal is built, so only the search is timed.
                const auto t0 = std::chrono::steady_clock::now();
                const solver::Result& r = search.Run(table);
                const auto t1 = std::chrono::steady_clock::now();
                runs[i] = {r.verdict, std::chrono::duration<double, std::milli>(t1 - t0).count(), r.states,
                           r.memoryBytes, r.moves.size()};
                if (o.midgame && r.verdict == solver::Verdict::Winnable) {
                    // "Can I still win?" with the default budget, halfway through the win.
                    const solver::Table half = Played(table, r.moves, r.moves.size() / 2);
                    // Fresh limits, so a --budget given for the main search doesn't apply here;
                    // only the rule about early loss is carried over.
                    solver::Limits asked;
                    asked.gameEndsWhenNoMoveSeen = o.limits.gameEndsWhenNoMoveSeen;
                    // Built before its clock starts, so the setup of this second search stays out
                    // of its time.
                    solver::Search question(asked);
                    const auto m0 = std::chrono::steady_clock::now();
                    const solver::Result& q = question.Run(half);
                    midway[i] = {q.verdict, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m0).count(),
                                 q.states, q.memoryBytes, q.moves.size()};
                }
            }
        });
    }
    // Everything below reads the results without a lock, which is sound only once all workers have
    // ended.
    for (std::thread& w : workers) w.join();
    // Covers the midgame questions too, while the time per deal leaves them out.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (o.listFile) {
        if (FILE* f = std::fopen(o.listFile, "w")) {
            // Indexed by the number of the verdict, so the names have to stay in the order of the
            // enumerators.
            static const char* kVerdicts[] = {"winnable", "not-winnable", "too-close", "invalid"};
            for (uint64_t i = 0; i < o.deals; ++i)
                std::fprintf(f, "%llu %s %llu %.3f\n", static_cast<unsigned long long>(o.firstSeed + i),
                             kVerdicts[static_cast<int>(runs[i].verdict)], static_cast<unsigned long long>(runs[i].states),
                             runs[i].ms);
            std::fclose(f);
        }
    }

    uint64_t won = 0, exhausted = 0, invalid = 0;
    std::vector<double> ms, mb, movesWon;
    uint64_t maxStates = 0;
    for (const DealRun& r : runs) {
        won += r.verdict == solver::Verdict::Winnable;
        exhausted += r.verdict == solver::Verdict::TooCloseToCall;
        invalid += r.verdict == solver::Verdict::InvalidTable;
        ms.push_back(r.ms);
        mb.push_back(static_cast<double>(r.bytes) / (1024.0 * 1024.0));
        // Wins only, so that deals without one don't pull down the move counts.
        if (r.verdict == solver::Verdict::Winnable) movesWon.push_back(static_cast<double>(r.moves));
        maxStates = std::max(maxStates, r.states);
    }
    const double n = static_cast<double>(o.deals);
    const double p = static_cast<double>(won) / n;
    // Half the width of the 95 % interval by the normal approximation. With 10000 deals and a
    // share of 0.8, the root is 0.004 and the half width about 0.0078, printed as 0.784 %.
    const double half = 1.959964 * std::sqrt(p * (1 - p) / n);
    const double e = static_cast<double>(exhausted) / n;
    std::printf("%s: %llu deals (seeds %llu to %llu), %u threads, budget %u states%s\n", name,
                static_cast<unsigned long long>(o.deals), static_cast<unsigned long long>(o.firstSeed),
                static_cast<unsigned long long>(o.firstSeed + o.deals - 1), o.threads, o.limits.maxStates,
                o.limits.gameEndsWhenNoMoveSeen ? "" : ", plain rules (no early loss)");
    std::printf("  winnable        %.3f %% +- %.3f %% (95 %%: %.3f to %.3f %%)\n", 100 * p, 100 * half,
                100 * (p - half), 100 * (p + half));
    // What remains after the other three verdicts, so the shares add up to the whole.
    std::printf("  not winnable    %.3f %%\n", 100.0 * static_cast<double>(o.deals - won - exhausted - invalid) / n);
    std::printf("  too close (budget ran out) %.3f %% (%llu deals)\n", 100 * e, static_cast<unsigned long long>(exhausted));
    if (invalid) std::printf("  INVALID TABLES  %llu\n", static_cast<unsigned long long>(invalid));
    std::printf("  time per deal   median %.3f ms, p90 %.3f ms, p99 %.3f ms, max %.1f ms, mean %.3f ms\n",
                Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(ms, 0.99), Percentile(ms, 1.0),
                std::accumulate(ms.begin(), ms.end(), 0.0) / n);
    // A search that uses its whole budget sets the slow end: its time is tables / (tables a second).
    double fullStates = 0, fullMs = 0;
    for (const DealRun& r : runs)
        if (r.verdict == solver::Verdict::TooCloseToCall) {
            fullStates += static_cast<double>(r.states);
            fullMs += r.ms;
        }
    // Total states over total time, so long searches weigh more than short ones; 2000000 states in
    // 500 ms make 4000000 a second. When no search ran out, the sum is 0 and the line is left out
    // instead of dividing by it.
    if (fullMs > 0)
        std::printf("  tables a second, searches that ran out of budget: %.0f\n", 1000.0 * fullStates / fullMs);
    std::printf("  memory per search median %.2f MB, p99 %.2f MB, max %.2f MB; most states %llu\n",
                Percentile(mb, 0.5), Percentile(mb, 0.99), Percentile(mb, 1.0), static_cast<unsigned long long>(maxStates));
    std::printf("  moves of a win  median %.0f, max %.0f\n", Percentile(movesWon, 0.5), Percentile(movesWon, 1.0));
    if (o.midgame) {
        std::vector<double> askMs;
        uint64_t asked = 0, yes = 0;
        for (uint64_t i = 0; i < o.deals; ++i) {
            // Only wins were asked about; the default entries of other deals would otherwise count
            // as questions left open.
            if (runs[i].verdict != solver::Verdict::Winnable) continue;
            ++asked;
            yes += midway[i].verdict == solver::Verdict::Winnable;
            askMs.push_back(midway[i].ms);
        }
        std::printf("  halfway through each win, default budget: %llu tables, %llu answered winnable; time median %.3f ms, "
                    "p90 %.3f ms, max %.1f ms\n",
                    static_cast<unsigned long long>(asked), static_cast<unsigned long long>(yes), Percentile(askMs, 0.5),
                    Percentile(askMs, 0.9), Percentile(askMs, 1.0));
    }
    std::printf("  wall time %.1f s\n", wall);
    // Shows the results of this mode before the next one starts its long run, even when the output
    // goes to a pipe.
    std::fflush(stdout);
}

// Succeeds only if the number reaches the end of the text, so "12x" fails. The leading minus is
// checked separately because strtoull accepts it and wraps "-1" round to the largest value. The
// value is written even on failure.
bool ParseNumber(const char* text, uint64_t& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return end && *end == '\0' && text[0] != '-';
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        uint64_t v = 0;
        const bool hasValue = i + 1 < argc;
        if (arg == "--plain-rules") {
            o.limits.gameEndsWhenNoMoveSeen = false;
        } else if (arg == "--midgame") {
            o.midgame = true;
        } else if (arg == "--list" && hasValue) {
            o.listFile = argv[++i];
        } else if (arg == "--mode" && hasValue) {
            o.mode = argv[++i];
        } else if (arg == "--deals" && hasValue && ParseNumber(argv[i + 1], v) && v > 0) {
            o.deals = v;
            ++i;
        } else if (arg == "--first-seed" && hasValue && ParseNumber(argv[i + 1], v)) {
            o.firstSeed = v;
            ++i;
        } else if (arg == "--threads" && hasValue && ParseNumber(argv[i + 1], v) && v > 0) {
            o.threads = static_cast<unsigned>(v);
            ++i;
        } else if (arg == "--budget" && hasValue && ParseNumber(argv[i + 1], v) && v > 0 && v < (1ULL << 31)) {
            o.limits.maxStates = static_cast<uint32_t>(v);
            ++i;
        } else {
            std::fprintf(stderr,
                         "usage: solver_bench [--deals N] [--mode easy|hard|both] [--first-seed S] [--threads T] "
                         "[--budget STATES] [--plain-rules] [--list FILE] [--midgame]\n");
            return 2;
        }
    }
    // Checked after the loop because --mode takes any word there; past this point, the two tests
    // below can rely on one of three values.
    if (o.mode != "easy" && o.mode != "hard" && o.mode != "both") {
        std::fprintf(stderr, "solver_bench: --mode is easy, hard or both\n");
        return 2;
    }
    // Each test rules out only the opposite mode, so "both" passes the two of them and runs Easy,
    // then Hard.
    if (o.mode != "hard") RunMode(o, Enums::ModeGame::Easy, "Easy (one card a turn)");
    if (o.mode != "easy") RunMode(o, Enums::ModeGame::Hard, "Hard (three cards a turn)");
    return 0;
}
