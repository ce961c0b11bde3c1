/*
 * Builds the deck at start-up: Start throws without a PoolSystem, then InitCards empties the pool
 * and walks card data set 0, while InitCard clones the template for an entry and returns the card
 * to the pool, whose count picks the next entry.
 */
#include "play/game_manager.h"

#include <stdexcept>

#include "cards/data_system.h"
#include "cards/pool_system.h"
#include "core/log_game.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene_node.h"

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    GetEngine().Input().multiTouchEnabled = false;
}

void GameManager::Start() {
    if (!PoolSystem::Instance()) throw std::runtime_error("The game can not start!");
    stateGame = Enums::StateGame::Start;
    InitCards();
}

void GameManager::InitCards() {
    PoolSystem* pool = PoolSystem::Instance();
    DataSystem* dataSystem = DataSystem::Instance();
    if (!pool || !dataSystem) return;
    pool->ClearCards();
    const auto* data = dataSystem->GetCardsData(0);
    if (!data || data->empty()) return;
    const int count = static_cast<int>(data->size());
    int index = 0;
    // The index follows the pool's count, so a step that builds nothing would repeat the
    // same entry for ever: skip such an entry, say so, and go on with the next one.
    int skipped = 0;
    // If entry 5 fails, index stays 5 and skipped becomes 1, so entry 6 is next; the loop ends
    // once built and skipped cards together reach count.
    while (index + skipped < count) {
        const int entry = index + skipped;
        const CardDataProperties* face = (*data)[entry];
        const bool built = face && InitCard(dataSystem->GetCardTemplate(), face, Enums::CardBoard::CardUse);
        if (!built) {
            LogGame::DebugLogError("Card " + std::to_string(entry) + " of the deck could not be built", this);
            ++skipped;
        }
        index = pool->GetNumberOfCards();
    }
}

bool GameManager::InitCard(const NodeTemplate& cardTemplate, const CardDataProperties* data, Enums::CardBoard board) {
    SceneNode* clone = cardTemplate.Instantiate(nullptr);
    if (!clone) return false;
    CardBehaviour* card = clone->GetComponent<CardBehaviour>();
    if (!card) {
        // A clone without a CardBehaviour can't go into the pool, so it is destroyed here instead
        // of being left behind.
        clone->Destroy();
        return false;
    }
    card->Init(data, board, false);
    if (PoolSystem* pool = PoolSystem::Instance()) pool->ReturnToPool(card);
    return true;
}
