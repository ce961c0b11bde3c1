#pragma once
// The pictures the game sessions of one test program share: a GoogleTest environment
// holds one shelf, so each size is drawn once per program and not once per engine.

#include <memory>

namespace content {
class ArtShelf;
}

std::shared_ptr<content::ArtShelf> SharedArtShelf();
