#pragma once
// A small scene for drawing tests: a 100 x 100 pixel screen whose world camera shows
// 10 x 10 units around the origin (10 pixels a unit, world (0, 0) at pixel (50, 50)).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/image.h"
#include "platform/render/rasterizer.h"
#include "platform/render/texture.h"
#include "platform/scene_node.h"
#include "platform/ui/image_view.h"

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 100;

    RenderFixture() {
        engine.SetScreenSize(kSize, kSize);
        engine.WorldCamera().center = Vec3::Zero();
        engine.WorldCamera().halfHeight = 5.0f;
        // Screen space in pixels, y up, so a screen node at (50, 50) sits in the middle.
        engine.ScreenCamera().center = Vec3(kSize / 2.0f, kSize / 2.0f);
        engine.ScreenCamera().halfHeight = kSize / 2.0f;
        list.clearColor = Color::Black();
    }

    // A plain coloured rectangle on a new node.
    ImageView* Rect(const std::string& name, SceneNode* parent, Vec3 position, Vec3 size, Color color) {
        SceneNode* node = SceneNode::Create(name, parent);
        node->SetLocalPosition(position);
        auto* image = node->AddComponent<ImageView>();
        image->size = size;
        image->color = color;
        return image;
    }

    Image Frame() {
        BuildDrawList(engine, list);
        return Rasterize(list, engine.Textures(), kSize, kSize);
    }

    Engine engine;
    DrawList list;
};

// Colour of a pixel, compared channel by channel within a couple of 8-bit steps.
inline ::testing::AssertionResult PixelIs(const Image& image, int x, int y, Color expected, float tolerance = 2.5f / 255) {
    const Color got = image.Get(x, y);
    const float d[4] = {got.r - expected.r, got.g - expected.g, got.b - expected.b, got.a - expected.a};
    for (float v : d)
        if (std::fabs(v) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g
                                                 << ", " << got.b << ", " << got.a << "), expected (" << expected.r
                                                 << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
    return ::testing::AssertionSuccess();
}
