/*
 * Turns a text description of a table into live piles in the loaded game scene. ArrangeTable
 * refills the play's card list from the pool, empties the piles and the undo history, switches on
 * the layout that fits the screen and the preferred hand, and then places cards word by word
 * through FindCard. The managers lay the cards out once the piles are filled, and mode, state and
 * score are written last. Everything is reached through singletons, so the scene has to be loaded
 * first.
 */
#include "support/game/arrange_table.h"

#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "cards/card_behaviour.h"
#include "cards/pool_system.h"
#include "core/contains.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/undo_system.h"
#include "support/game/test_cards.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

// Walks the pool until suit and rank both match. The two locals have no value until ParseCardName
// returns true, so the early return must stay ahead of the loop.
CardBehaviour* FindCard(const std::string& name) {
    Enums::CardType suit;
    int rank;
    PoolSystem* pool = PoolSystem::Instance();
    if (!pool || !testing_support::ParseCardName(name, suit, rank)) return nullptr;
    for (auto& ref : pool->ItemProperties) {
        CardBehaviour* card = ref.Get();
        if (card && card->GetDataCard() && card->GetDataCard()->cardType == suit &&
            card->GetDataCard()->GetCardValue() == rank)
            return card;
    }
    return nullptr;
}

namespace {

void ApplyLayout(Engine& engine, GamePlay& play, PlayingCardsManager& tableau, ResultCardsManager& foundations,
                 HidenCardsManager& stock) {
    // A square screen counts as landscape, because the comparison is strict.
    const bool portrait = engine.ScreenWidth() < engine.ScreenHeight();
    const bool right = engine.Preferences().GetInt("RightHanded", 0) == 1;
    SceneNode* roots[] = {play.PortraitLeftTransform, play.PortraitRightTransform, play.LandscapeLeftTransform,
                          play.LandscapeRightTransform};
    // Index into roots, whose order must stay portrait left, portrait right, landscape left,
    // landscape right. A right-handed landscape screen gives 2 + 1 = 3, the last root.
    const int active = (portrait ? 0 : 2) + (right ? 1 : 0);
    for (int i = 0; i < 4; ++i) roots[i]->SetActive(i == active);
    if (portrait && right) { tableau.UpdatePortraitRight(); foundations.UpdatePortraitOnRight(); stock.UpdatePortraitOnRight(); }
    if (portrait && !right) { tableau.UpdatePortraitLeft(); foundations.UpdatePortraitOnLeft(); stock.UpdatePortraitOnLeft(); }
    if (!portrait && right) { tableau.UpdateLandscapeRight(); foundations.UpdateLandscapeOnRight(); stock.UpdateLandscapeOnRight(); }
    if (!portrait && !right) { tableau.UpdateLandscapeLeft(); foundations.UpdateLandscapeOnLeft(); stock.UpdateLandscapeOnLeft(); }
}

// Every pile empty, every card off the table, nothing in flight, no history.
void ClearTable(Engine& engine, GamePlay& play, PlayingCardsManager& tableau, ResultCardsManager& foundations,
                HidenCardsManager& stock) {
    for (int k = 0; k < 7; ++k) tableau.Pile(static_cast<Enums::CardPlayingEnums>(k))->clear();
    for (int k = 0; k < 4; ++k) foundations.Pile(static_cast<Enums::ResultManager>(k))->clear();
    stock.cardsUsingLock.clear();
    stock.cardUsingUnlock.clear();
    // Walks the play's card list, so ArrangeTable has to refill it before calling this. Tweens are
    // killed so that an old flight cannot carry on moving a card that is about to be placed.
    for (CardBehaviour* card : play.cardGet) {
        if (!card || !card->Node()) continue;
        engine.Tweens().Kill(card->Node(), false);
        card->Node()->SetActive(false);
    }
    if (UndoSystem* undo = UndoSystem::Instance()) {
        undo->states.clear();
        undo->history.clear();
    }
}

}  // namespace

void ArrangeTable(const TableLayout& layout) {
    GamePlay* play = GamePlay::Instance();
    PoolSystem* pool = PoolSystem::Instance();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    HidenCardsManager* stock = HidenCardsManager::Instance();
    GameManager* game = GameManager::Instance();
    // A failed assertion only returns from this function, so the caller's test goes on unless it
    // checks for the failure itself.
    ASSERT_TRUE(play && pool && tableau && foundations && stock && game) << "no game scene to arrange";
    Engine& engine = play->GetEngine();

    play->cardGet.clear();
    for (auto& ref : pool->ItemProperties)
        if (ref) play->cardGet.push_back(ref.Get());
    ClearTable(engine, *play, *tableau, *foundations, *stock);
    ApplyLayout(engine, *play, *tableau, *foundations, *stock);

    // Splits on whitespace, so an empty string leaves the pile empty, and the first word becomes
    // the bottom card. "#5C" is looked up as "5C" and placed locked. An unknown name fails the
    // test but the remaining words are still placed. Name each card once per layout, since a
    // repeated name would push the same object twice.
    auto place = [&](const std::string& cards, std::vector<CardBehaviour*>& pile, Enums::CardBoard board) {
        std::istringstream words(cards);
        std::string word;
        while (words >> word) {
            const bool faceDown = word[0] == '#';
            CardBehaviour* card = FindCard(faceDown ? word.substr(1) : word);
            if (!card) {
                ADD_FAILURE() << "no card named " << word;
                continue;
            }
            card->Node()->SetActive(true);
            card->UnlockCard(!faceDown);
            card->UpdateStateCard(board);
            pile.push_back(card);
        }
    };
    for (int k = 0; k < 7; ++k)
        place(layout.tableau[k], *tableau->Pile(static_cast<Enums::CardPlayingEnums>(k)), Enums::CardBoard::CardUse);
    for (int k = 0; k < 4; ++k)
        place(layout.foundations[k], *foundations->Pile(static_cast<Enums::ResultManager>(k)), Enums::CardBoard::CardUse);
    // Stock and waste cards get the same board value; only the list they are in tells them apart.
    place(layout.stock, stock->cardsUsingLock, Enums::CardBoard::CardHint);
    place(layout.waste, stock->cardUsingUnlock, Enums::CardBoard::CardHint);
    // Cards left out of the layout are not part of this game.
    for (CardBehaviour* card : std::vector<CardBehaviour*>(play->CardLocked))
        if (!card->Node()->ActiveSelf()) play->UpdateUnlockedCard(card);

    tableau->SortCards();
    foundations->SortCards();
    stock->RefreshCards();
    // Written after the managers have run, so nothing they do while laying out can overwrite the
    // requested values.
    game->ModeGame = layout.mode;
    game->stateGame = layout.state;
    Contains::Score = layout.score;
}
