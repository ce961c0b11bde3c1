// Seed 1 in Easy, played by the game's own hints on the real scenes, reaches a table where
// the stock holds one card, the king of spades lies on top of the waste and the first pile
// is empty. Turning that last card must not end the game: after a recycle a king comes on
// top of the waste again and can go to the empty pile, and the game goes on from there.

#include <gtest/gtest.h>

#include "cards/card_behaviour.h"
#include "content/scenes/game_session.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "support/game/game_driver.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "ui/hud_system.h"

namespace {

using WasteKingTest = GameSessionTest;
using Holder = Enums::CardPlayingEnums;

bool IsKingOfSpades(const CardBehaviour* card) {
    const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
    return data && data->GetCardValue() == 13 && data->GetCardType() == Enums::CardType::Spade;
}

// The moment before the player's turn of the last stock card.
bool KingOfSpadesOverTheLastStockCard() {
    const HidenCardsManager* stock = HidenCardsManager::Instance();
    const PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    return stock->cardsUsingLock.size() == 1 && !stock->cardUsingUnlock.empty() &&
           IsKingOfSpades(stock->cardUsingUnlock.back()) && tableau->Pile(Holder::holderOne)->empty();
}

int FaceDownOnTheTableau() {
    int n = 0;
    for (Holder holder : kTableauPiles)
        for (const CardBehaviour* card : *PlayingCardsManager::Instance()->Pile(holder)) n += !card->IsUnlocked();
    return n;
}

TEST_F(WasteKingTest, TurningTheLastStockCardOverAKingForAnEmptyPileDoesNotEndTheGame) {
    GameSession s({.seed = 1});
    ASSERT_TRUE(s.StartDealtGame(Enums::ModeGame::Easy));
    GameDriver driver(s.engine);
    HidenCardsManager* stock = HidenCardsManager::Instance();
    // The hint never proposes a king for an empty pile, so following it leads here.
    for (int step = 0; step < 300 && !KingOfSpadesOverTheLastStockCard(); ++step) {
        // Only the hint and the stock: no king is moved on the way.
        GamePlay* play = GamePlay::Instance();
        play->DisableHintGame();
        driver.PressHint();
        driver.Frames(1);
        if (play->hintCards.empty()) {
            driver.PressStock();
            s.Settle();
            continue;
        }
        ASSERT_NE(driver.FollowHint(), GameDriver::HintStep::Ended) << "the game ended at step " << step;
    }
    ASSERT_TRUE(KingOfSpadesOverTheLastStockCard());
    const int faceDown = FaceDownOnTheTableau();

    s.TapWorld(stock->TransformCardsHidden->Position());
    s.Settle();
    EXPECT_TRUE(stock->cardsUsingLock.empty());
    EXPECT_EQ(s.State(), Enums::StateGame::Playing);
    EXPECT_FALSE(HudSystem::Instance()->UIBanner->ActiveSelf()) << "the lose banner";

    // The player turns the waste over, brings the king back and plays on.
    ASSERT_TRUE(driver.PlayByHints(400));
    const std::vector<CardBehaviour*>& first = *PlayingCardsManager::Instance()->Pile(Holder::holderOne);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front()->GetDataCard()->GetCardValue(), 13) << "a king from the waste";
    EXPECT_LT(FaceDownOnTheTableau(), faceDown) << "the game went on and turned up more cards";
}

}  // namespace
