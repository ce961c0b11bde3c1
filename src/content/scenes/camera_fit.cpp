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

WorldFrame FrameTable(int widthPx, int heightPx, float tableauDepth) {
    const int w = std::max(1, widthPx), h = std::max(1, heightPx);
    const bool portrait = IsPortraitScreen(w, h);
    const float depth = std::clamp(tableauDepth, DealtDepth(), LongestRunDepth());
    const WorldBox box = TableBounds(portrait, depth);
    const PixelBand area = TableArea(w, h);
    const float areaHeight = area.bottom - area.top;
    const float ppu = std::min(static_cast<float>(w) / box.Width(), areaHeight / box.Height());

    WorldFrame frame;
    frame.pixelsPerUnit = ppu;
    frame.halfHeight = static_cast<float>(h) / (2.0f * ppu);
    frame.center.x = (box.left + box.right) * 0.5f;
    // Spare height (never negative: ppu fits the height too). The cards stay near the top
    // in portrait, under the score. In landscape the dealt table sits in the middle, and
    // the piles stay where they are while a growing one still fits below.
    const float spare = areaHeight - box.Height() * ppu;
    const float dealtSpare = areaHeight - TableBounds(portrait, DealtDepth()).Height() * ppu;
    const float topPx = area.top + (portrait ? 0.0f : std::min(dealtSpare * 0.5f, spare));
    // A world y maps to pixels as h/2 - (y - cy) * ppu; put the box's top at topPx.
    frame.center.y = box.top + (topPx - static_cast<float>(h) * 0.5f) / ppu;
    return frame;
}

float MostPixelsPerUnit(int widthPx, int heightPx) {
    return FrameTable(widthPx, heightPx, DealtDepth()).pixelsPerUnit;
}

void FitCameras(Engine& engine, float tableauDepth) {
    const int w = engine.ScreenWidth(), h = engine.ScreenHeight();
    Camera& screen = engine.ScreenCamera();
    screen.center = Vec3::Zero();
    screen.halfHeight = static_cast<float>(h) * 0.5f / PointScale(w, h);

    const WorldFrame frame = FrameTable(w, h, tableauDepth);
    Camera& world = engine.WorldCamera();
    world.center = frame.center;
    world.halfHeight = frame.halfHeight;
}

}  // namespace content
