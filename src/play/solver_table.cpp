/*
 * Turns cards and whole tables from the game's form into the solver's, and a solver card's suit
 * back into the game's. A solver table comes about in two ways: by reading the piles the managers
 * hold now, or by replaying a shuffle and deal from a seed without touching the running game. Both
 * list cards bottom first and give the hidden part of a pile as a count from the bottom. A manager
 * that does not exist leaves its part of the table as constructed.
 */
#include "play/solver_table.h"

#include <numeric>
#include <vector>

#include "cards/card_behaviour.h"
#include "cards/deck_order.h"
#include "core/contains.h"
#include "platform/random.h"
#include "play/game_manager.h"
#include "table/helper.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace solving {

namespace {

// The -1 marks a value that is no suit; SolverCardOf tests for it before it makes a card.
int SolverSuit(Enums::CardType suit) {
    switch (suit) {
        case Enums::CardType::Club: return solver::Clubs;
        case Enums::CardType::Diamond: return solver::Diamonds;
        case Enums::CardType::Heart: return solver::Hearts;
        case Enums::CardType::Spade: return solver::Spades;
        default: return -1;
    }
}

// Cards that SolverCardOf refuses are left out, so the result can be shorter than the pile.
void AppendCards(const std::vector<CardBehaviour*>& from, std::vector<solver::Card>& to) {
    for (const CardBehaviour* card : from) {
        solver::Card c = 0;
        if (SolverCardOf(card, c)) to.push_back(c);
    }
}

}  // namespace

// The suit must be one of the four: nothing here stops a -1 from going into MakeCard.
solver::Card SolverCard(Enums::CardType suit, int rank) { return solver::MakeCard(SolverSuit(suit), rank); }

// A null card, missing data, no real suit or a rank outside ace to king gives false, and then out
// keeps its old value.
bool SolverCardOf(const CardBehaviour* card, solver::Card& out) {
    const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
    if (!data || SolverSuit(data->GetCardType()) < 0) return false;
    const int rank = data->GetCardValue();
    if (rank < solver::kAce || rank > solver::kKing) return false;
    out = SolverCard(data->GetCardType(), rank);
    return true;
}

Enums::CardType GameSuit(solver::Card card) {
    switch (solver::SuitOf(card)) {
        case solver::Clubs: return Enums::CardType::Club;
        case solver::Diamonds: return Enums::CardType::Diamond;
        case solver::Hearts: return Enums::CardType::Heart;
        default: return Enums::CardType::Spade;
    }
}

solver::Table TableOfGame() {
    solver::Table table;
    const GameManager* game = GameManager::Instance();
    table.drawCount = HidenCardsManager::CardsPerTurn(game ? game->ModeGame : Enums::ModeGame::None);

    if (const PlayingCardsManager* tableau = PlayingCardsManager::Instance()) {
        for (int p = 0; p < solver::kPiles; ++p) {
            const std::vector<CardBehaviour*>* pile = tableau->Pile(kTableauPiles[p]);
            if (!pile) continue;
            solver::Pile& out = table.tableau[p];
            AppendCards(*pile, out.cards);
            // Counts the locked cards from the bottom up to the first unlocked one: three locked
            // under two unlocked give 3.
            int down = 0;
            for (const CardBehaviour* card : *pile) {
                if (!card || card->IsUnlocked()) break;
                ++down;
            }
            const int n = static_cast<int>(out.cards.size());
            // With every card locked the top one is left out of the count: three locked cards give
            // 2, not 3.
            out.faceDown = down == n && n > 0 ? n - 1 : down;
        }
    }
    if (const ResultCardsManager* foundations = ResultCardsManager::Instance()) {
        for (Enums::ResultManager f : kFoundations) {
            const std::vector<CardBehaviour*>* pile = foundations->Pile(f);
            solver::Card top = 0;
            // The solver's foundations go by suit, not by place, so the top card names the entry
            // and the pile's size is its height: five cards topped by a heart set the hearts entry
            // to 5.
            if (pile && !pile->empty() && SolverCardOf(pile->back(), top))
                table.foundation[solver::SuitOf(top)] = static_cast<int>(pile->size());
        }
    }
    if (const HidenCardsManager* stock = HidenCardsManager::Instance()) {
        AppendCards(stock->cardsUsingLock, table.stock);
        AppendCards(stock->cardUsingUnlock, table.waste);
    }
    return table;
}

solver::Table DealOfSeed(uint64_t seed, Enums::ModeGame mode) {
    Random random(seed);
    std::vector<int> order(Contains::NumberCards);
    std::iota(order.begin(), order.end(), 0);
    // The stock as the game start stacks it: the shuffled deck, the last card on top.
    const std::vector<int> stock = Helper::Shuffled(order, random);

    solver::Table table;
    table.drawCount = HidenCardsManager::CardsPerTurn(mode);
    // One past the top card; each deal steps down first, and what lies below next at the end is
    // the remaining stock.
    size_t next = stock.size();
    // The deal: pass p gives one card, from the top of the stock, to each pile from p on;
    // the last card a pile receives, in the pass of its own number, lies face up.
    for (int pass = 0; pass < solver::kPiles; ++pass) {
        for (int pile = pass; pile < solver::kPiles; ++pile) {
            const int index = stock[--next];
            table.tableau[pile].cards.push_back(SolverCard(deck::SuitAt(index), deck::RankAt(index)));
        }
    }
    // Pile p was served in passes 0 to p, so it holds p + 1 cards with p of them face down: pile 3
    // has four cards, three hidden.
    for (int pile = 0; pile < solver::kPiles; ++pile) table.tableau[pile].faceDown = pile;
    for (size_t i = 0; i < next; ++i) table.stock.push_back(SolverCard(deck::SuitAt(stock[i]), deck::RankAt(stock[i])));
    return table;
}

}  // namespace solving
