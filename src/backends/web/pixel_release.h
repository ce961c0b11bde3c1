#pragma once
// The pictures' pixels on the CPU side, once WebGL holds them. A phone's heap cannot keep
// both copies of the card art, and a wasm heap never shrinks, so a picture its owner can
// draw again (Texture::redrawable) is freed once uploaded; a lost context then asks the
// owner to draw it again. The rest (the fonts' atlases, the white texture) keeps its pixels
// for a context restored without help.

#include <cstddef>

class TextureRegistry;
class WebGlRenderer;

// Uploads every redrawable texture not in the context yet (the other theme's and the other
// orientation's pictures too, so a switch needs no redraw), then frees the pixels of each
// the renderer holds at its current version; the number freed.
size_t HandOverRedrawable(TextureRegistry& registry, WebGlRenderer& renderer);
// True when a redrawable texture has no pixels left: after a lost context, its owner must
// draw it again before it can be shown.
bool RedrawableWithoutPixels(const TextureRegistry& registry);
