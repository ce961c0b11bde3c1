#pragma once
// Numbers of the rules that several parts of the game use: written here once.

#include "core/enums.h"

namespace Rules {

// The card values the rules single out (Enums::CardVariables).
inline constexpr int Ace = static_cast<int>(Enums::CardVariables::One);
inline constexpr int King = static_cast<int>(Enums::CardVariables::King);
// The stock's and the waste's top cards lie fanned: this many show.
inline constexpr int FannedCards = 3;

}  // namespace Rules
