#include "platform/camera.h"

// The screen's y runs down and the scene's up, so the vertical axis flips about the
// middle of the screen.

Vec3 Camera::ScreenToWorld(const Vec3& screen) const {
    const float ppu = PixelsPerUnit();
    if (!(ppu > 0)) return {center.x, center.y, 0};
    return {center.x + (screen.x - pixelWidth * 0.5f) / ppu,
            center.y - (screen.y - pixelHeight * 0.5f) / ppu, 0};
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
    const float ppu = PixelsPerUnit();
    return {(world.x - center.x) * ppu + pixelWidth * 0.5f,
            pixelHeight * 0.5f - (world.y - center.y) * ppu, 0};
}
