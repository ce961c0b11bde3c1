/*
 * Keeps one entry per engine texture id and brings it up to date when Get asks for it. An entry
 * records the version last tried and whether that try failed, and both Get and IsCurrentFor judge
 * by these. All entries belong to one registry, known by its serial; Get with another registry
 * drops them and starts again. Once uploaded, the engine's own pixels can be given up through
 * ReleaseUploadedPixels.
 */
#include "backends/sdl/texture_cache.h"

#include <SDL.h>

#include <string>

#include "platform/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

SdlTextureCache::~SdlTextureCache() { Clear(); }

// The renderer must still exist here, as destroying it also frees its textures; SdlDesktop
// therefore resets its frame renderer before the window goes.
void SdlTextureCache::Clear() {
    for (Entry& e : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

bool SdlTextureCache::SameRegistry(const TextureRegistry& registry) const {
    return registrySerial_ == registry.Serial();
}

SDL_Texture* SdlTextureCache::Get(const TextureRegistry& registry, uint32_t id) {
    if (!SameRegistry(registry)) {
        Clear();
        registrySerial_ = registry.Serial();
    }
    const Texture* tex = registry.Find(id);
    if (!tex || tex->image.Empty()) return nullptr;
    // Ids count from 1: id 3 needs three entries and uses entries_[2].
    if (entries_.size() < id) entries_.resize(id);
    Entry& entry = entries_[id - 1];
    // A failed try counts as current, so a bad texture is not uploaded and logged again on every
    // draw; a new version gets a fresh try.
    const bool current = (entry.texture || entry.failed) && entry.version == tex->version;
    if (!current && !Upload(entry, id, registry)) return nullptr;
    return entry.failed ? nullptr : entry.texture;
}

bool SdlTextureCache::Upload(Entry& entry, uint32_t id, const TextureRegistry& registry) {
    const Texture& tex = *registry.Find(id);
    const Image& img = tex.image;
    // Noted before anything can fail, so that a failure is tied to this version.
    entry.version = tex.version;
    entry.failed = false;
    if (!tex.HasPixels()) {
        // Released after an upload this cache no longer has: nothing to upload until the
        // next Update.
        Log::Warning("A texture's pixels were released before its upload: it draws as nothing");
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
        entry.failed = true;
        return false;
    }
    // A texture of the same size is refilled in place; anything else is made anew.
    if (entry.texture && (entry.width != img.width || entry.height != img.height)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        // RGBA32 names the byte order R, G, B, A in memory on every machine, as in Image.
        entry.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (!entry.texture) {
            entry.failed = true;
            Log::Warning("Cannot make a " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                         " texture: " + SDL_GetError());
            return false;
        }
        entry.width = img.width;
        entry.height = img.height;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    entry.smooth = tex.smooth;
    // Set on every upload, not just on creation, since a refilled texture may have changed its
    // smoothing.
    SDL_SetTextureScaleMode(entry.texture, tex.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (SDL_UpdateTexture(entry.texture, nullptr, img.pixels.data(), img.width * 4) != 0) {
        Log::Warning(std::string("Cannot upload a texture: ") + SDL_GetError());
        // Dropped rather than kept, so the previous version's picture is not drawn in its place.
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
        entry.failed = true;
        return false;
    }
    ++uploads_;
    return true;
}

size_t SdlTextureCache::ReleaseUploadedPixels(TextureRegistry& registry) const {
    if (!SameRegistry(registry)) return 0;
    size_t released = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const auto id = static_cast<uint32_t>(i + 1);
        const Texture* tex = registry.Find(id);
        const Entry& e = entries_[i];
        // Pixels go only when this very version sits in an SDL texture; a failed or outdated entry
        // leaves them for a later upload.
        if (tex && e.texture && !e.failed && e.version == tex->version && tex->HasPixels()) {
            registry.ReleasePixels(id);
            ++released;
        }
    }
    return released;
}

bool SdlTextureCache::IsCurrentFor(const DrawList& list, const TextureRegistry& registry) const {
    // The entries describe another registry's textures, so only a list that draws nothing can be
    // current.
    if (!SameRegistry(registry)) return list.commands.empty();
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind != DrawCommand::Kind::Triangles) continue;
        const Texture* tex = registry.Find(cmd.texture);
        if (!tex || tex->image.Empty()) continue;  // drawn as nothing either way
        if (cmd.texture > entries_.size()) return false;
        const Entry& e = entries_[cmd.texture - 1];
        // A failed entry at the right version passes: otherwise SdlDesktop::DrawFrame would draw
        // an unchanged picture again every frame.
        if ((!e.texture && !e.failed) || e.version != tex->version) return false;
    }
    return true;
}
