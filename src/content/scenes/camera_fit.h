#pragma once
// Framing: the screen camera in points, and the world camera so that the table of the
// current orientation, as deep as its tableau reaches, fits between the HUD bands at any
// aspect ratio.

#include "content/scenes/table_geometry.h"
#include "platform/camera.h"

class Engine;

namespace content {

struct WorldFrame {
    Vec3 center;
    float halfHeight = 5;
    float pixelsPerUnit = 1;
};

// Portrait when the width is smaller than the height, as the layout switch decides.
bool IsPortraitScreen(int widthPx, int heightPx);
// The world camera for a screen and a tableau depth (kept between the dealt and the
// longest): the table box fits the area between the bands, centred across. Height to
// spare lies below the table in portrait; in landscape the dealt table is centred, and a
// deeper tableau first takes the space below it before the view moves or shrinks.
WorldFrame FrameTable(int widthPx, int heightPx, float tableauDepth);
// The largest the cards are drawn on this screen: the framing of the dealt table.
float MostPixelsPerUnit(int widthPx, int heightPx);
// The part of the screen, in pixels from the top, that the table may use.
struct PixelBand {
    float top = 0;
    float bottom = 0;
};
PixelBand TableArea(int widthPx, int heightPx);

// Sets both cameras of the engine for its current screen size and a tableau depth.
void FitCameras(Engine& engine, float tableauDepth);

}  // namespace content
