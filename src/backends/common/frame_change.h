#pragma once
// FrameChange: what a draw list shows that the last one drawn did not. The engine marks
// every stepped frame for drawing; a loop that polls (a routine waiting a frame) would
// redraw the same picture sixty times a second, and a resting table whose clock ticks
// would redraw the whole screen for a few digits. So: nothing changed, a region changed
// (some triangles moved, were recoloured, came or went), or everything.

#include <cstdint>

#include "platform/render/draw_list.h"

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

struct FrameDifference {
    enum class Kind { None, Region, Whole };
    Kind kind = Kind::Whole;
    PixelRect region;  // for Region: the pixels to draw again, within the screen
    // For Region: the new list's indices before this one draw what the last list drew
    // there (the same triangles of the same textures), so a picture of them can be kept.
    uint32_t unchangedIndices = 0;
};

class FrameChange {
public:
    // Pixels around a changed triangle that are drawn again too (filtering and edges).
    static constexpr int kMargin = 2;

    // Compares the list with the one last passed in (the first differs wholly) and keeps a
    // copy of it, in memory it reuses.
    FrameDifference Update(const DrawList& list, int screenWidth, int screenHeight);
    void Invalidate() { valid_ = false; }

    static bool Same(const DrawList& a, const DrawList& b);
    // The pixels that differ between two lists. Lists of as many triangles are compared
    // triangle by triangle; otherwise triangles came or went (a card shown or hidden), and
    // what lies between the lists' common start and common end differs.
    static FrameDifference Compare(const DrawList& before, const DrawList& after, int screenWidth, int screenHeight);
    // How many of the first indices of the two lists draw the same triangles with the
    // same textures (a multiple of three).
    static uint32_t CommonStart(const DrawList& a, const DrawList& b);

private:
    DrawList last_;
    bool valid_ = false;
};
