// The three-card reach stands in for turns of three in a search with one card a turn, so it
// must let be taken every talon card that real turns of three can bring to the top of the
// waste, whatever was taken before: checked here against every way of turning and taking
// through short talons, from a fresh pass and from one under way.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "solver/state.h"
#include "solver/talon_turns.h"

namespace {

using solver::detail::State;
using solver::detail::ThreeCardReach;

// The talon cards left, by their place in the first talon, and the stock position.
using TalonPlay = std::pair<std::vector<int>, int>;

State StateOf(const TalonPlay& t) {
    State s{};
    s.talonLen = static_cast<uint8_t>(t.first.size());
    for (size_t i = 0; i < t.first.size(); ++i) s.talon[i] = static_cast<solver::Card>(t.first[i]);
    s.pos = static_cast<uint8_t>(t.second);
    return s;
}

TEST(ThreeCardReach, LetsEveryCardTurnsOfThreeShowBeTaken) {
    int takes = 0, refusals = 0;
    for (int n = 1; n <= 13; ++n) {
        for (int start = 0; start <= n; ++start) {
            std::vector<int> all;
            for (int i = 0; i < n; ++i) all.push_back(i);
            const TalonPlay first{all, start};
            ThreeCardReach reach;
            reach.Reset(StateOf(first));
            // Every talon the turns and the takes reach: a turn of three (or the waste turned
            // over), or the waste's top taken out.
            std::set<TalonPlay> seen{first};
            std::vector<TalonPlay> todo{first};
            while (!todo.empty()) {
                const TalonPlay t = todo.back();
                todo.pop_back();
                const int len = static_cast<int>(t.first.size()), pos = t.second;
                const State s = StateOf(t);
                for (int i = 0; i < len; ++i) refusals += reach.CanTake(s, i) ? 0 : 1;
                std::vector<TalonPlay> next;
                if (len > 0) next.push_back({t.first, pos < len ? std::min(pos + 3, len) : 0});
                if (pos > 0) {
                    ++takes;
                    ASSERT_TRUE(reach.CanTake(s, pos - 1))
                        << n << " cards from place " << start << ": the waste's top, card " << t.first[pos - 1]
                        << " of the first talon, with " << len << " left";
                    TalonPlay taken = t;
                    taken.first.erase(taken.first.begin() + (pos - 1));
                    --taken.second;
                    next.push_back(taken);
                }
                for (const TalonPlay& u : next)
                    if (seen.insert(u).second) todo.push_back(u);
            }
        }
    }
    EXPECT_GT(takes, 100000);
    // It is not one card a turn: some cards wait.
    EXPECT_GT(refusals, 0);
}

TEST(ThreeCardReach, KeepsACardThatNoPassTurnsUpForLater) {
    std::vector<int> six{0, 1, 2, 3, 4, 5};
    ThreeCardReach reach;
    const State fresh = StateOf({six, 0});
    reach.Reset(fresh);
    EXPECT_TRUE(reach.CanTake(fresh, 2)) << "the first pass turns it up";
    EXPECT_FALSE(reach.CanTake(fresh, 0)) << "the two cards above it are still there";
    EXPECT_FALSE(reach.CanTake(fresh, 1)) << "the card above it is still there";
    EXPECT_TRUE(reach.CanTake(fresh, 5)) << "the last card";
    // With cards 1 and 2 out, card 0 shows once the card above it leaves the waste.
    const State twoOut = StateOf({{0, 3, 4, 5}, 0});
    EXPECT_TRUE(reach.CanTake(twoOut, 0));
    // With only card 2 out it still waits for card 1.
    const State oneOut = StateOf({{0, 1, 3, 4, 5}, 0});
    EXPECT_FALSE(reach.CanTake(oneOut, 0));
    EXPECT_TRUE(reach.CanTake(oneOut, 1));
    // Counted from the first talon: card 3 moved up to the third place by card 2 leaving is
    // turned up by a fresh pass.
    EXPECT_TRUE(reach.CanTake(oneOut, 2));
    // And once more cards are to leave first, as the proof of blocked cards asks.
    EXPECT_TRUE(reach.CanTakeOnceOut(fresh, 0, 0, 2));
    EXPECT_FALSE(reach.CanTakeOnceOut(fresh, 0, 0, 1));
}

}  // namespace
