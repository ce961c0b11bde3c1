#pragma once
// SdlTextureCache: the engine's textures as SDL textures on one renderer. A texture is
// uploaded on first use and again whenever its version changes.

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct DrawList;
class TextureRegistry;

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The SDL texture of an engine texture, uploaded when new or changed; null when the
    // texture is unknown, empty or the renderer refused it (logged once per version).
    SDL_Texture* Get(const TextureRegistry& registry, uint32_t id);
    // True when every texture the list draws with is uploaded at its current version.
    bool IsCurrentFor(const DrawList& list, const TextureRegistry& registry) const;
    // Forgets every texture (the renderer lost them, or a new registry is in use).
    void Clear();
    // Frees the engine's pixels of every texture uploaded at its current version: for a
    // renderer whose textures cannot be lost (the software one keeps its own copy).
    // Returns how many textures gave their pixels up.
    size_t ReleaseUploadedPixels(TextureRegistry& registry) const;

    uint64_t UploadCount() const { return uploads_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        int width = 0;
        int height = 0;
        bool smooth = true;
        bool failed = false;  // this version could not be made; not retried
    };
    bool Upload(Entry& entry, uint32_t id, const TextureRegistry& registry);
    bool SameRegistry(const TextureRegistry& registry) const;

    SDL_Renderer* renderer_;
    uint64_t registrySerial_ = 0;
    std::vector<Entry> entries_;  // index = id - 1
    uint64_t uploads_ = 0;
};
