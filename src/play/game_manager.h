#pragma once
// GameManager: the game state, the chosen mode, and the building of the deck.

#include "cards/card_behaviour.h"
#include "core/enums.h"
#include "core/singleton.h"
#include "platform/node_template.h"
#include "play/deal_number.h"

class GameManager : public Singleton<GameManager> {
public:
    Enums::StateGame stateGame = Enums::StateGame::None;
    Enums::ModeGame ModeGame = Enums::ModeGame::None;
    Enums::Themes CurrentStyle = Enums::Themes::Default;
    // The numbers of this session's deals; the manager outlives the scene, so a restart
    // knows a deal was dealt before it.
    DealBook deals;

    void Awake() override;  // the singleton step, then multi-touch off
    void Start() override;  // builds the deck

    void InitCards();
    bool InitCard(const NodeTemplate& cardTemplate, const CardDataProperties* data, Enums::CardBoard board);
    bool IsGameReady() const { return stateGame == Enums::StateGame::Playing; }
    bool IsGameEnd() const { return stateGame == Enums::StateGame::GameOver; }
    Enums::StateGame GetStateGame() const { return stateGame; }
    void UpdateState(Enums::StateGame state) { stateGame = state; }
    void InitStart() { stateGame = Enums::StateGame::Start; }
};
