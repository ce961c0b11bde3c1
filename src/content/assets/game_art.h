#pragma once
// The game's pictures, drawn by the program at the size the screen needs: card faces and
// backs of both themes, the empty places, the icons, the HUD pieces and the table
// backgrounds. Sprites are looked up by name and live as long as the engine's assets
// (GameAssets), which outlive its scene, so scenes and cards hold plain pointers; a redraw
// at another size updates them in place.
//
// Drawing takes a while, so it runs on a worker thread started at install; the loading
// screen's few pieces are drawn at once. The game scene waits for the worker when it is
// built. A resize that changes the card's pixel size a lot starts a redraw in the
// background; the frame that sees it finished swaps the pictures.

#include <memory>
#include <string>

#include "content/art/card_theme.h"
#include "platform/render/texture.h"

class Engine;

namespace content {

class ArtShelf;

// The sizes one set of pictures is drawn at, and how its faces are printed.
struct ArtSizes {
    int cardWidthPx = 0;
    int cardHeightPx = 0;
    float pointScale = 1;                             // pixels per HUD point
    int landscapeWidthPx = 0, landscapeHeightPx = 0;  // the table backgrounds
    int portraitWidthPx = 0, portraitHeightPx = 0;
    art::FaceOptions faces;  // the stored four-colour and large-index settings
    bool operator==(const ArtSizes&) const = default;
};

// The sizes the engine's current screen and cameras need, with the stored face options.
ArtSizes ArtSizesFor(Engine& engine);
// True when pictures drawn at `drawn` look poor at `wanted` (about a quarter off), or
// print their faces otherwise.
bool NeedsRedraw(const ArtSizes& drawn, const ArtSizes& wanted);

// A sprite of the current engine's (Engine::Get()) by name; never null, and the same
// pointer for the engine's life. Until its picture is drawn it has no texture (and draws as
// nothing).
const Sprite* ArtSprite(const std::string& name);
const Sprite* ArtSprite(Engine& engine, const std::string& name);  // the same, of this engine

std::string ThemeName(int theme);  // "default", "candy"
std::string FaceSpriteName(int theme, int suit, int rank);
std::string BackSpriteName(int theme);
std::string IconSpriteName(const char* iconName, int theme);
std::string PlaceSpriteName(const char* place, int theme);  // "foundation", "tableau", "stock", "waste"
std::string GlowSpriteName(int theme);
// The keyboard's focus ring, solid, or dashed where the held card would be refused.
std::string FocusRingSpriteName(int theme, bool dashed);
std::string BackgroundSpriteName(bool portrait, int theme);

// Draws the loading screen's pieces now and starts the worker for the rest. With a shelf,
// sets drawn at the same sizes are taken from it and every set drawn is put on it.
void InstallArt(Engine& engine, std::shared_ptr<ArtShelf> shelf = nullptr);
// Waits for a running worker and applies its pictures.
void FinishArt(Engine& engine);
// Applies a finished background redraw; never waits.
void PollArt(Engine& engine);
// Starts a background redraw when the screen now needs other sizes.
void RefreshArtForScreen(Engine& engine);
// Redraws the pictures now when the stored face options changed: the cards on the table
// show the new faces from the next frame.
void RefreshArtForFaceOptions(Engine& engine);
// Draws the pictures in use again now, at the sizes they have: a backend that freed their
// pixels after the upload (they are marked redrawable) and then lost its copies asks so.
void RedrawArt(Engine& engine);
// The sizes of the pictures in use (zero before the first apply).
const ArtSizes& AppliedArtSizes(Engine& engine);
// The world size of a picture drawn at the card's scale (a glow with room for its blur
// around the card), from its pixels; zero before the art is applied.
struct WorldSize {
    float width = 0, height = 0;
};
WorldSize CardScaleWorldSize(Engine& engine, const Sprite* sprite);
bool ArtWorkPending(Engine& engine);
// Blocks until a background redraw has finished drawing; the next frame swaps it in.
void WaitForArtDrawn(Engine& engine);

}  // namespace content
