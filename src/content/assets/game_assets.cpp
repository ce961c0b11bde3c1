/*
 * Gives an engine its GameAssets, made with both stores on the first AssetsOf call and found again
 * by later ones.
 */
#include "content/assets/game_assets.h"

#include "content/assets/art_store.h"
#include "content/assets/sound_store.h"
#include "platform/engine.h"

namespace content {

GameAssets::GameAssets() : art(std::make_unique<ArtStore>()), sounds(std::make_unique<SoundStore>()) {}

// The stores' own destructors join their workers.
GameAssets::~GameAssets() = default;

GameAssets& AssetsOf(Engine& engine) {
    if (auto* assets = dynamic_cast<GameAssets*>(engine.Assets())) return *assets;
    auto made = std::make_unique<GameAssets>();
    // Taken before the move, which passes on ownership but leaves the object where it is.
    GameAssets& assets = *made;
    engine.SetAssets(std::move(made));
    return assets;
}

}  // namespace content
