/*
 * Checks a camera's mapping between world units and pixels, where y runs up in the world and down
 * on the screen. A table of hand-worked points is tried in each direction, then a grid is sent
 * there and back, and the derived sizes and a zero-sized screen are tested last.
 */
#include <gtest/gtest.h>

#include "platform/camera.h"

namespace {

Camera MakeCamera(Vec3 center, float halfHeight, int width, int height) {
    Camera c;
    c.center = center;
    c.halfHeight = halfHeight;
    c.pixelWidth = width;
    c.pixelHeight = height;
    return c;
}

struct KnownPoint {
    const char* what;
    Vec3 center;
    float halfHeight;
    int width, height;
    Vec3 world;
    Vec3 screen;
};

// The scale is height / (2 * halfHeight) pixels per unit. In the {1, 2} row that is 100 / 10 = 10,
// so x is 50 + 10 = 60 and y is 50 - 20 = 30.
const KnownPoint kPoints[] = {
    {"centre maps to the middle", {0, 0}, 5, 1280, 800, {0, 0}, {640, 400}},
    {"top edge is pixel row 0", {0, 0}, 5, 1280, 800, {0, 5}, {640, 0}},
    {"bottom edge is the last row", {0, 0}, 5, 1280, 800, {0, -5}, {640, 800}},
    {"left edge of a wide screen", {0, 0}, 5, 1280, 800, {-8, 0}, {0, 400}},
    {"world y up is screen y down", {0, 0}, 5, 100, 100, {1, 2}, {60, 30}},
    {"off-centre camera", {3, -2}, 5, 100, 100, {3, -2}, {50, 50}},
    {"off-centre camera, corner", {3, -2}, 5, 100, 100, {-2, 3}, {0, 0}},
    {"tall screen", {0, 0}, 10, 400, 800, {-5, -10}, {0, 800}},
    {"zoomed in", {0, 0}, 1, 200, 200, {0.5f, 0.5f}, {150, 50}},
};

class CameraKnownPoints : public ::testing::TestWithParam<KnownPoint> {};

TEST_P(CameraKnownPoints, MapsWorldToScreenAndBack) {
    const KnownPoint& p = GetParam();
    const Camera cam = MakeCamera(p.center, p.halfHeight, p.width, p.height);
    const Vec3 s = cam.WorldToScreen(p.world);
    EXPECT_NEAR(s.x, p.screen.x, 1e-3) << p.what;
    EXPECT_NEAR(s.y, p.screen.y, 1e-3) << p.what;
    // Starts from the table's pixel, not from s, so an error in one direction cannot cancel one in
    // the other.
    const Vec3 w = cam.ScreenToWorld(p.screen);
    EXPECT_NEAR(w.x, p.world.x, 1e-4) << p.what;
    EXPECT_NEAR(w.y, p.world.y, 1e-4) << p.what;
    EXPECT_EQ(w.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraKnownPoints, ::testing::ValuesIn(kPoints));

TEST(Camera, RoundTripsEveryPointOfAGrid) {
    const Camera cam = MakeCamera({1.5f, -0.75f}, 6.2f, 1170, 2532);
    // Steps of 1.25 and 1.5 are exact in binary, so both loops reach their upper bound.
    for (float x = -10; x <= 10; x += 1.25f) {
        for (float y = -12; y <= 12; y += 1.5f) {
            const Vec3 back = cam.ScreenToWorld(cam.WorldToScreen({x, y, 3}));
            EXPECT_NEAR(back.x, x, 1e-4);
            EXPECT_NEAR(back.y, y, 1e-4);
        }
    }
}

TEST(Camera, DerivedSizesFollowTheScreen) {
    const Camera cam = MakeCamera({}, 5, 1280, 800);
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 80.0f);
    EXPECT_FLOAT_EQ(cam.HalfWidth(), 8.0f);
}

// A height of 0 makes the pixels per unit 0, and dividing by that would give infinity or NaN.
TEST(Camera, ZeroSizedScreenGivesFiniteAnswers) {
    const Camera cam = MakeCamera({2, 3}, 5, 0, 0);
    const Vec3 w = cam.ScreenToWorld({10, 10});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

}  // namespace
