#pragma once
// EngineAssets: what the content keeps for one engine's life (its pictures, clips and the
// workers that make them). The engine owns it and lets it go after the scene, so nothing
// in the scene outlives the pictures it points at, and a worker still drawing is joined
// before the engine is gone.

class EngineAssets {
public:
    virtual ~EngineAssets() = default;
};
