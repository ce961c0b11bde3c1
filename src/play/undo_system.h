#pragma once
// UndoSystem: every change of the table as records, grouped by the action that made
// them; the newest group can be taken back.

#include <memory>
#include <optional>
#include <vector>

#include "cards/card_properties.h"
#include "core/enums.h"
#include "core/singleton.h"
#include "platform/timed_routine.h"
#include "platform/vec3.h"

class CardBehaviour;

struct History {
    CardBehaviour* card = nullptr;
    std::shared_ptr<CardProperties> data;
    Enums::CardPlayingEnums HolderPlay = Enums::CardPlayingEnums::None;
    Enums::ResultManager HolderResult = Enums::ResultManager::None;
    bool IsCardOnHint = false;
    bool IsOnShowerCard = false;
    int Score = 0;
    bool IsCardUnlock = false;
    Vec3 position;
    std::optional<std::vector<CardBehaviour*>> cardsFollow;
};

class UndoSystem : public Singleton<UndoSystem> {
public:
    std::vector<History> history;
    std::vector<std::vector<History>> states;
    bool IsReadyUndo = true;
    static constexpr int kRecordLimit = 100;  // groups kept, by the game's rules
    int MaximumRecord = kRecordLimit;
    int index = 0;

    void RecordState(CardBehaviour* card, const Vec3& position, bool IsCardOnHint, Enums::CardPlayingEnums holderPlay,
                     Enums::ResultManager holderResult, bool isCardUnlocked, bool IsOnShowerCard, int score,
                     bool IsSameState);
    void UndoState();
    TimedRoutine Undo();
};
