#pragma once
// An orthographic camera: maps its view of the scene onto the screen in pixels.
// Screen coordinates: origin at the top left, x to the right, y downwards.

#include "platform/vec3.h"

struct Camera {
    Vec3 center;              // the scene point at the middle of the screen
    float halfHeight = 5.0f;  // scene units from the middle to the top edge
    int pixelWidth = 1280;
    int pixelHeight = 800;

    float PixelsPerUnit() const { return pixelHeight / (2.0f * halfHeight); }
    float HalfWidth() const { return halfHeight * pixelWidth / static_cast<float>(pixelHeight); }
    Vec3 ScreenToWorld(const Vec3& screen) const;  // z of the result is 0
    Vec3 WorldToScreen(const Vec3& world) const;
};
