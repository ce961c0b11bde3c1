#pragma once
// Card data for tests: two styles (Default and Candy) of 52 faces with their own sprites
// and backs, and a card template like the real one (a node with a CardBehaviour, two
// images and an animation controller). The data lives for the whole test program.

#include <string>
#include <vector>

#include "cards/card_style.h"
#include "core/enums.h"
#include "platform/node_template.h"

namespace testing_support {

// Style id 0 (Default) or 1 (Candy). Faces in suit order Club, Heart, Diamond, Spade,
// each from ace to king.
const CardStyle& TestStyle(int id);
// A template that builds a full card object.
NodeTemplate TestCardTemplate();
// A template whose copies carry no CardBehaviour.
NodeTemplate BrokenCardTemplate();

// "7H", "TC", "AS", "KD": rank (A 2-9 T J Q K) and suit (C H D S).
std::string CardName(Enums::CardType suit, int rank);
bool ParseCardName(const std::string& name, Enums::CardType& suit, int& rank);

}  // namespace testing_support
