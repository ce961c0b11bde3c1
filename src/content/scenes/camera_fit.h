#pragma once
// Framing: the screen camera in points, and the world camera so that the table of the
// current orientation fits between the HUD bands at any aspect ratio.

#include "content/scenes/table_geometry.h"
#include "platform/camera.h"

class Engine;

namespace content {

struct WorldFrame {
    Vec3 center;
    float halfHeight = 5;
};

// Portrait when the width is smaller than the height, as the layout switch decides.
bool IsPortraitScreen(int widthPx, int heightPx);
// The world camera for a screen: the table box fits the area between the bands, centred
// across, and at the top of that area when there is height to spare.
WorldFrame FrameTable(int widthPx, int heightPx);
// The part of the screen, in pixels from the top, that the table may use.
struct PixelBand {
    float top = 0;
    float bottom = 0;
};
PixelBand TableArea(int widthPx, int heightPx);

// Sets both cameras of the engine for its current screen size.
void FitCameras(Engine& engine);

}  // namespace content
