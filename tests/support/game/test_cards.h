#pragma once
// Card data for tests: two styles (Default and Candy) of 52 faces with their own sprites
// and backs, and a card template like the real one (a node with a CardBehaviour, two
// images and an animation controller). The data lives for the whole test program.

#include <string>
#include <vector>

#include "cards/card_names.h"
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

// "7H", "TC", "AS", "KD": the game's own card names.
using ::CardName;
using ::ParseCardName;

}  // namespace testing_support
