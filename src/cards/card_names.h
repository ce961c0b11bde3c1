#pragma once
// Short card names, as the saved game and the tests write them: "7H", "TC", "AS", "KD":
// the rank (A 2-9 T J Q K), then the suit (C H D S).

#include <string>

#include "core/enums.h"

std::string CardName(Enums::CardType suit, int rank);
// False for anything that is not exactly such a name.
bool ParseCardName(const std::string& name, Enums::CardType& suit, int& rank);
