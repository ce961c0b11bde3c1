#pragma once
// A small scene for the deck: the pool, the card data of both test styles, the game
// manager, and (optionally) a GamePlay, which a card tells when it turns.

#include <gtest/gtest.h>

#include "cards/card_behaviour.h"
#include "cards/data_system.h"
#include "cards/pool_system.h"
#include "core/contains.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "support/game/test_cards.h"

struct DeckFixture : ::testing::Test {
    Log::Capture log;
    Log::PrintLevelScope quiet{LogLevel::Error};
    Engine engine;
    PoolSystem* pool = nullptr;
    DataSystem* data = nullptr;
    GameManager* manager = nullptr;
    GamePlay* play = nullptr;

    void Build(bool withGamePlay, bool withPool = true) {
        Contains::ResetRunState();
        Engine::BuildScope scope(engine);
        if (withPool) pool = SceneNode::Create("Pool")->AddComponent<PoolSystem>();
        data = SceneNode::Create("Data")->AddComponent<DataSystem>();
        data->cardStyle = {testing_support::TestStyle(0), testing_support::TestStyle(1)};
        data->cardTemplate = testing_support::TestCardTemplate();
        manager = SceneNode::Create("GameManager")->AddComponent<GameManager>();
        if (withGamePlay) {
            play = SceneNode::Create("GamePlay")->AddComponent<GamePlay>();
            play->SetEnabled(false);  // present, but no game starts
        }
    }

    CardBehaviour* PoolCard(int index) { return pool->ItemProperties[index].Get(); }
    std::string Name(const CardBehaviour* c) {
        return testing_support::CardName(c->GetDataCard()->cardType, c->GetDataCard()->GetCardValue());
    }
};
