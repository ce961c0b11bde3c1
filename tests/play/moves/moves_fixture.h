#pragma once
// The table for the move tests: the shared test scene without its game start, so each
// test lays out its own exact table, plus a few readings and gesture pieces the moves need.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cards/card_behaviour.h"
#include "platform/input.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "play/game_manager.h"
#include "play/undo_system.h"
#include "support/game/test_cards.h"
#include "support/game/test_table.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

class MovesTest : public ArrangedTableFixture {
protected:
    // Lays out the table. Unless the layout has a stock, one spare card goes into it, so a
    // landing neither wins the game (the collection would move the cards on) nor loses it.
    void Lay(TableLayout layout) {
        if (layout.stock.empty()) layout.stock = "#" + SpareCard(layout);
        table->Arrange(layout);
    }

    static std::string SpareCard(const TableLayout& layout) {
        std::string all = layout.stock + " " + layout.waste;
        for (const std::string& pile : layout.tableau) all += " " + pile;
        for (const std::string& pile : layout.foundations) all += " " + pile;
        for (const char* name : {"KD", "QC", "JD", "TH", "5H", "6D"})
            if (all.find(name) == std::string::npos) return name;
        return "4S";
    }

    CardBehaviour* Card(const std::string& name) {
        CardBehaviour* card = table->Card(name);
        EXPECT_NE(card, nullptr) << name;
        return card;
    }

    static Enums::CardPlayingEnums Pile(int k) { return static_cast<Enums::CardPlayingEnums>(k); }
    static Enums::ResultManager Foundation(int k) { return static_cast<Enums::ResultManager>(k); }

    Vec3 TableauSlot(int k) { return table->tableau->GetLastPositionInHolder(Pile(k)); }
    Vec3 FoundationSlot(int k) { return table->foundations->GetLastPositionInHolder(Foundation(k)); }

    static bool IsShaking(const CardBehaviour* card) {
        const AnimationController* controller = card->animation.Get();
        return controller && controller->GetBool(card->IsRotation);
    }

    size_t UndoGroups() const { return table->undo->states.size(); }
    const std::vector<History>& NewestGroup() const { return table->undo->states.back(); }

    void SetState(Enums::StateGame state) { table->gameManager->stateGame = state; }

    // A point of a card that lies under `over` in a sideways fan (stock, waste): its edge
    // away from the card above.
    static Vec3 PointBeside(const CardBehaviour* card, const CardBehaviour* over) {
        const Vec3 at = card->Node()->Position();
        const Vec3 away = at - over->Node()->Position();
        const float length = away.Magnitude();
        return length > 0 ? at + away * (0.6f / length) : at;
    }

    // ---- a drag in pieces, for what happens between its steps (world positions)
    void Press(const Vec3& world) {
        engine.Input().PointerDown(table->ToScreen(world));
        table->Frames(1);
    }
    void MoveTo(const Vec3& world) {
        engine.Input().PointerMove(table->ToScreen(world));
        table->Frames(1);
    }
    void Release(const Vec3& world) {
        engine.Input().PointerUp(table->ToScreen(world));
        table->Frames(1);
    }
    // Presses on the card and moves the pointer past the drag threshold; the drag begins
    // where the press was.
    void PickUp(CardBehaviour* card) {
        const Vec3 grab = table->GrabPoint(card);
        Press(grab);
        MoveTo(grab + Vec3(0.3f, -0.3f, 0));
    }
    // Moves, or releases, the pointer so that the picked-up card's node lies at cardAt.
    void CarryTo(CardBehaviour* card, const Vec3& cardAt) { MoveTo(cardAt - card->pointer); }
    void DropAt(CardBehaviour* card, const Vec3& cardAt) { Release(cardAt - card->pointer); }
    // A whole drag that ends with the card's node at cardAt.
    void DragCardTo(CardBehaviour* card, const Vec3& cardAt) {
        PickUp(card);
        CarryTo(card, cardAt);
        DropAt(card, cardAt);
    }

    // Every listed card rests: under its pile's anchor, in pile order, at its slot, with the
    // board state of its pile; nothing hangs under the moving holder and nothing is carried.
    ::testing::AssertionResult TableAtRest() {
        std::set<const CardBehaviour*> seen;
        std::string problems;
        auto check = [&](const std::vector<CardBehaviour*>& pile, SceneNode* anchor, Enums::CardBoard board,
                         const std::string& name) {
            int lastIndex = -1;
            for (CardBehaviour* card : pile) {
                const std::string at = name + ": " + DescribeCard(card);
                if (!seen.insert(card).second) problems += "\n  listed twice, " + at;
                SceneNode* node = card->Node();
                if (node->Parent() != anchor) problems += "\n  not under its anchor, " + at;
                if (node->Position() != card->targetPositionCards) problems += "\n  not at its slot, " + at;
                if (node->Parent() == anchor && node->SiblingIndex() <= lastIndex)
                    problems += "\n  drawn out of pile order, " + at;
                lastIndex = node->SiblingIndex();
                if (card->properties->cardOnBoard != board) problems += "\n  wrong board state, " + at;
            }
        };
        for (int k = 0; k < 7; ++k)
            check(*table->tableau->Pile(Pile(k)), table->tableau->GetParrentOfCards(Pile(k)),
                  Enums::CardBoard::CardUse, "tableau " + std::to_string(k + 1));
        for (int k = 0; k < 4; ++k)
            check(*table->foundations->Pile(Foundation(k)), table->foundations->GetHolderCards(Foundation(k)),
                  Enums::CardBoard::CardUse, "foundation " + std::to_string(k + 1));
        check(table->stock->cardsUsingLock, table->stock->TransformCardsHidden.Get(), Enums::CardBoard::CardHint,
              "stock");
        check(table->stock->cardUsingUnlock, table->stock->TransformCardsShower.Get(), Enums::CardBoard::CardHint,
              "waste");
        if (table->movingHolder->ChildCount() != 0) problems += "\n  a card still hangs under the moving holder";
        if (!table->helper->cardsMemoryTemp.empty()) problems += "\n  carried cards left over";
        if (problems.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << problems;
    }

    // Every tableau pile holds its face-down cards under a descending run of alternating
    // colours, and every foundation an ascending suit from its ace.
    ::testing::AssertionResult TableFollowsTheRules() {
        std::string problems;
        for (int k = 0; k < 7; ++k) {
            const std::vector<CardBehaviour*>& pile = *table->tableau->Pile(Pile(k));
            for (size_t i = 1; i < pile.size(); ++i) {
                const CardBehaviour* below = pile[i - 1];
                const CardBehaviour* above = pile[i];
                if (!below->IsUnlocked()) continue;
                const bool fits = above->IsUnlocked() && !above->properties->IsSameColorCard(below->GetDataCard()) &&
                                  above->GetDataCard()->GetCardValue() + 1 == below->GetDataCard()->GetCardValue();
                if (!fits)
                    problems += "\n  tableau " + std::to_string(k + 1) + ": " + DescribeCard(above) + " on " +
                                DescribeCard(below);
            }
        }
        for (int k = 0; k < 4; ++k) {
            const std::vector<CardBehaviour*>& pile = *table->foundations->Pile(Foundation(k));
            for (size_t i = 0; i < pile.size(); ++i) {
                const CardDataProperties* data = pile[i]->GetDataCard();
                if (data->GetCardValue() != static_cast<int>(i) + 1 || data->cardType != pile[0]->GetDataCard()->cardType)
                    problems += "\n  foundation " + std::to_string(k + 1) + ": " + DescribeCard(pile[i]);
            }
        }
        if (problems.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << problems;
    }

    static std::string DescribeCard(const CardBehaviour* card) {
        const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
        return data ? testing_support::CardName(data->cardType, data->GetCardValue()) : "??";
    }
};
