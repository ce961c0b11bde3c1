/*
 * Compares a card with another card's data by colour and by rank; missing data on either side
 * gives false.
 */
#include "cards/card_properties.h"

namespace {
bool IsRed(Enums::CardType t) { return t == Enums::CardType::Heart || t == Enums::CardType::Diamond; }
bool IsBlack(Enums::CardType t) { return t == Enums::CardType::Spade || t == Enums::CardType::Club; }
}  // namespace

void CardProperties::InitCard(const CardDataProperties* data, Enums::CardBoard board) {
    IsCardUnlocked = false;
    properties = data;
    cardOnBoard = board;
}

// A type that is neither red nor black matches nothing, not even itself.
bool CardProperties::IsSameColorCard(const CardDataProperties* data) const {
    if (!data || !properties) return false;
    const Enums::CardType mine = properties->cardType;
    if (IsRed(data->cardType)) return IsRed(mine);
    if (IsBlack(data->cardType)) return IsBlack(mine);
    return false;
}

// Value 6 against 7 passes, as 6 + 1 == 7. Ranks do not wrap: 13 is not below 1.
bool CardProperties::IsSmallerThan(const CardDataProperties* data) const {
    return data && properties && properties->GetCardValue() + 1 == data->GetCardValue();
}

bool CardProperties::IsBiggerThan(const CardDataProperties* data) const {
    return data && properties && properties->GetCardValue() == data->GetCardValue() + 1;
}
