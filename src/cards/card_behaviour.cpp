/*
 * Keeps a card's record and its picture in step, and starts the flights that move the card. Init
 * fills the record and ends in UnlockCard, which sets the face flag, picks the front or the back
 * picture and tells GamePlay; UpdateStyle takes the same path with new data. UpdateDataCard can
 * swap the record or leave it null, so the readers check it first.
 */
#include "cards/card_behaviour.h"

#include <stdexcept>

#include "cards/data_system.h"
#include "core/contains.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "play/game_play.h"
#include "play/hint_cards_manager.h"

CardBehaviour::CardBehaviour()
    : properties(std::make_shared<CardProperties>()),
      IsActiveAnimation(AnimationController::StringToHash("IsActiveAnimation")),
      IsRotation(AnimationController::StringToHash("IsRotation")) {}

void CardBehaviour::Awake() { transform = Node(); }

void CardBehaviour::InitCache() { transform = Node(); }

void CardBehaviour::Init(const CardDataProperties* data, Enums::CardBoard board, bool IsUnlocked) {
    if (!properties) throw std::runtime_error("Cards was not found the properties.");
    properties->IsCardUnlocked = false;
    properties->properties = data;
    properties->cardOnBoard = board;
    IsDrag = false;
    // Comes after the data is stored, because UnlockCard takes the front picture from the record.
    UnlockCard(IsUnlocked);
}

void CardBehaviour::UnlockCard(bool IsUnlock) {
    if (!properties) return;
    properties->IsCardUnlocked = IsUnlock;
    GamePlay* play = GamePlay::Instance();
    if (IsUnlock) {
        // Without data or a sprite this passes null, and the card keeps the picture it shows.
        cardUI.UpdateImageCard(properties->properties ? properties->properties->CardSprite : nullptr);
        if (play) play->UpdateUnlockedCard(this);
        return;
    }
    // With no GamePlay the back of style 0 is used.
    const int theme = play ? static_cast<int>(play->GameThemes) : 0;
    DataSystem* data = DataSystem::Instance();
    cardUI.UpdateImageCard(data ? data->GetDefaultCard(theme) : nullptr);
    if (play) play->UpdatedLockedCard(this);
}

void CardBehaviour::UpdateStyle(const CardDataProperties* data) {
    // Read before Init, which writes the face and the board again.
    const bool faceUp = IsUnlocked();
    const Enums::CardBoard board = properties ? properties->cardOnBoard : Enums::CardBoard::CardHint;
    Init(data, board, faceUp);
    UnlockCard(faceUp);
}

void CardBehaviour::UpdateStateCard(Enums::CardBoard board) {
    if (properties) properties->cardOnBoard = board;
}

bool CardBehaviour::IsUnlocked() const { return properties && properties->IsCardUnlocked; }

bool CardBehaviour::IsCardUseForPlaying() const {
    return properties && properties->cardOnBoard == Enums::CardBoard::CardUse;
}

const CardDataProperties* CardBehaviour::GetDataCard() const { return properties ? properties->properties : nullptr; }

// The record is shared, not copied: a later change through another holder shows in this card too.
// With a null record the card reads as locked and without data, and Init throws.
void CardBehaviour::UpdateDataCard(std::shared_ptr<CardProperties> record) { properties = std::move(record); }

void CardBehaviour::DisableOutline() {
    if (HintCardsManager* hint = HintCardsManager::Instance()) hint->DisableHint();
}

void CardBehaviour::Refresh() { DisableOutline(); }

void CardBehaviour::MovingToPosition(const Vec3& position, bool isLocalMove, std::function<void()> OnCompletedMoving) {
    SceneNode* node = Node();
    if (!node) return;
    TweenSystem& tweens = GetEngine().Tweens();
    // A flight still under way lands first, so its landing steps are never lost.
    tweens.Complete(node);
    TweenHandle flight = isLocalMove ? tweens.LocalMove(node, position, Contains::DurationMoving)
                                     : tweens.Move(node, position, Contains::DurationMoving);
    // Attached only when there is something to call; without a node the method has already
    // returned and the callback is not run.
    if (OnCompletedMoving) flight.OnComplete(std::move(OnCompletedMoving));
}
