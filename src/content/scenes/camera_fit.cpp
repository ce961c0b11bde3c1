#include "content/scenes/camera_fit.h"

#include <algorithm>

#include "content/scenes/screen_metrics.h"
#include "platform/engine.h"

namespace content {

float PointScale(int widthPx, int heightPx) {
    const int smaller = std::max(1, std::min(widthPx, heightPx));
    return static_cast<float>(smaller) / kReferencePoints;
}

bool IsPortraitScreen(int widthPx, int heightPx) { return widthPx < heightPx; }

PixelBand TableArea(int widthPx, int heightPx) {
    const float scale = PointScale(widthPx, heightPx);
    PixelBand band;
    band.top = kTopBandPoints * scale;
    band.bottom = static_cast<float>(std::max(1, heightPx)) - kBottomBandPoints * scale;
    if (band.bottom <= band.top + 1) band.bottom = band.top + 1;  // a sliver of a window
    return band;
}

WorldFrame FrameTable(int widthPx, int heightPx) {
    const int w = std::max(1, widthPx), h = std::max(1, heightPx);
    const WorldBox box = TableBounds(IsPortraitScreen(w, h));
    const PixelBand area = TableArea(w, h);
    const float areaHeight = area.bottom - area.top;
    const float ppu = std::min(static_cast<float>(w) / box.Width(), areaHeight / box.Height());

    WorldFrame frame;
    frame.halfHeight = static_cast<float>(h) / (2.0f * ppu);
    frame.center.x = (box.left + box.right) * 0.5f;
    // Spare height goes below the table: the cards stay near the top, under the score.
    const float spare = areaHeight - box.Height() * ppu;
    const float topPx = area.top + (spare > 0 && h > w ? 0.0f : spare * 0.5f);
    // A world y maps to pixels as h/2 - (y - cy) * ppu; put the box's top at topPx.
    frame.center.y = box.top + (topPx - static_cast<float>(h) * 0.5f) / ppu;
    return frame;
}

void FitCameras(Engine& engine) {
    const int w = engine.ScreenWidth(), h = engine.ScreenHeight();
    Camera& screen = engine.ScreenCamera();
    screen.center = Vec3::Zero();
    screen.halfHeight = static_cast<float>(h) * 0.5f / PointScale(w, h);

    const WorldFrame frame = FrameTable(w, h);
    Camera& world = engine.WorldCamera();
    world.center = frame.center;
    world.halfHeight = frame.halfHeight;
}

}  // namespace content
