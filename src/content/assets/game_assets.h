#pragma once
// GameAssets: the content's pictures and clips for one engine, with the worker threads
// that draw and synthesise them. The engine owns it (Engine::SetAssets) and lets it go
// after its scene; the destructor joins a worker that is still busy.
//
// A drawn set of pictures is plain data (ArtBatch). An ArtShelf lends such sets to
// several engines: a program with many engines (the tests) draws each size once.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine_assets.h"

class Engine;

namespace content {

struct ArtBatch;    // one drawn set of pictures (game_art.cpp)
struct ArtStore;    // an engine's sprites, textures and drawing worker (game_art.cpp)
struct SoundStore;  // an engine's clips and synthesis worker (game_sounds.cpp)
struct ArtSizes;

class ArtShelf {
public:
    explicit ArtShelf(size_t capacity = 4) : capacity_(capacity) {}
    // A set drawn at these sizes (a loading set: at this point scale), or null.
    std::shared_ptr<const ArtBatch> Find(const ArtSizes& sizes, bool loadingOnly) const;
    // Keeps a set for the next engines; the oldest goes when the shelf is full.
    void Keep(std::shared_ptr<const ArtBatch> batch);

private:
    size_t capacity_;
    std::vector<std::shared_ptr<const ArtBatch>> batches_;
};

class GameAssets final : public EngineAssets {
public:
    GameAssets();
    ~GameAssets() override;
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;

    std::unique_ptr<ArtStore> art;
    std::unique_ptr<SoundStore> sounds;
};

// The engine's assets; made and handed to the engine on first use.
GameAssets& AssetsOf(Engine& engine);

}  // namespace content
