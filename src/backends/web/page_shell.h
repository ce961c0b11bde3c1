#pragma once
// The page around the canvas (web/page/boot.js): what the game tells it and asks of it.

#include <string>

namespace page_shell {

// Shows the reason instead of the game.
void Failed(const std::string& reason);
// The game runs with this deal: the address and the title name it.
void Started(unsigned long deal);
// The first frame is on the canvas: the page's own loading indicator goes.
void Drawn();
// The address's fragment ("#deal=158"), empty when none.
std::string Fragment();
// A random number from the browser's cryptographic source.
unsigned long RandomNumber();

}  // namespace page_shell
