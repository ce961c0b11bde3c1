#pragma once
// CardProperties: a card's mutable record: its data, where it belongs, its face.

#include "cards/card_data_properties.h"

class CardProperties {
public:
    const CardDataProperties* properties = nullptr;
    Enums::CardBoard cardOnBoard = Enums::CardBoard::CardHint;
    bool IsCardUnlocked = false;

    void InitCard(const CardDataProperties* data, Enums::CardBoard board);
    void UpdateStateCard(Enums::CardBoard board) { cardOnBoard = board; }
    bool IsCardOnBoard() const { return cardOnBoard == Enums::CardBoard::CardUse; }
    bool IsCardOnHidenHolder() const { return cardOnBoard == Enums::CardBoard::CardHint; }
    const CardDataProperties* GetDataProperties() const { return properties; }
    bool IsSameColorCard(const CardDataProperties* data) const;
    bool IsSmallerThan(const CardDataProperties* data) const;  // exactly one rank below data
    bool IsBiggerThan(const CardDataProperties* data) const;   // exactly one rank above data
};
