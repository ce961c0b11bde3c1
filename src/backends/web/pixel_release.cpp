/*
 * Walks the registry's ids, which run from 1 to Count() inclusive, to trade CPU pixels for the
 * renderer's copy, or to find a picture that has already made that trade.
 */
#include "backends/web/pixel_release.h"

#include "backends/web/webgl_renderer.h"
#include "platform/render/texture.h"

size_t HandOverRedrawable(TextureRegistry& registry, WebGlRenderer& renderer) {
    size_t released = 0;
    for (uint32_t id = 1; id <= registry.Count(); ++id) {
        const Texture* texture = registry.Find(id);
        if (!texture || !texture->redrawable || !texture->HasPixels()) continue;
        if (!renderer.Holds(registry, id)) renderer.Upload(registry, id);
        // Holds is asked again because the upload may have failed; releasing the pixels then would
        // leave no copy to draw from.
        if (!renderer.Holds(registry, id)) continue;  // refused: kept for another try
        registry.ReleasePixels(id);
        ++released;
    }
    return released;
}

bool RedrawableWithoutPixels(const TextureRegistry& registry) {
    for (uint32_t id = 1; id <= registry.Count(); ++id) {
        const Texture* texture = registry.Find(id);
        if (texture && texture->redrawable && !texture->HasPixels()) return true;
    }
    return false;
}
