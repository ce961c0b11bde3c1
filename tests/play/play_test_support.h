#pragma once
// Small helpers shared by the play tests: fine time steps for timing checks and checks
// that every card rests where its pile says.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cards/card_behaviour.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "support/game/test_table.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace play_test {

// A layout for the test table, piles listed bottom first ("#" marks a face-down card).
inline TableLayout Layout(std::array<std::string, 7> tableau, std::array<std::string, 4> foundations,
                          std::string stock, std::string waste) {
    TableLayout l;
    l.tableau = std::move(tableau);
    l.foundations = std::move(foundations);
    l.stock = std::move(stock);
    l.waste = std::move(waste);
    return l;
}

// A fixed fine frame for measuring waits to a few milliseconds.
inline constexpr float kFineFrame = 0.001f;

// Steps fine frames until the predicate holds; returns the game time then, or a negative
// value when maxSeconds passed first.
inline double FineUntil(Engine& engine, const std::function<bool()>& done, float maxSeconds) {
    const int limit = static_cast<int>(maxSeconds / kFineFrame);
    for (int i = 0; i < limit; ++i) {
        if (done()) return engine.Time().time;
        engine.Step(kFineFrame);
    }
    return done() ? engine.Time().time : -1.0;
}

inline void FineSeconds(Engine& engine, float seconds) {
    const int frames = static_cast<int>(seconds / kFineFrame + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Step(kFineFrame);
}

// Every card of every tableau pile and foundation hangs under the pile's anchor and rests
// at its target position.
inline void ExpectCardsRestOnTheirPiles(const TestTable& table) {
    for (int k = 0; k < 7; ++k) {
        const auto holder = static_cast<Enums::CardPlayingEnums>(k);
        SceneNode* anchor = table.tableau->GetParrentOfCards(holder);
        for (CardBehaviour* card : *table.tableau->Pile(holder)) {
            EXPECT_EQ(card->Node()->Parent(), anchor) << "tableau " << k + 1;
            EXPECT_EQ(card->Node()->Position(), card->targetPositionCards) << "tableau " << k + 1;
        }
    }
    for (int k = 0; k < 4; ++k) {
        const auto holder = static_cast<Enums::ResultManager>(k);
        SceneNode* anchor = table.foundations->GetHolderCards(holder);
        for (CardBehaviour* card : *table.foundations->Pile(holder)) {
            EXPECT_EQ(card->Node()->Parent(), anchor) << "foundation " << k + 1;
            EXPECT_EQ(card->Node()->Position(), card->targetPositionCards) << "foundation " << k + 1;
        }
    }
}

// A table laid out by hand: the game start does not run.
using ArrangedTable = ArrangedTableFixture;

}  // namespace play_test
