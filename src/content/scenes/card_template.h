#pragma once
// The card object every card is cloned from: a shadow (UICardsParrent, the card's own
// picture tinted dark and offset), the face or back (UICards), an animation controller
// whose "IsRotation" shakes the card, the card's behaviour, and the lift while dragged.

#include "platform/node_template.h"

namespace content {

NodeTemplate CardTemplate();

}  // namespace content
