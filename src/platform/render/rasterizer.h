#pragma once
// A software rasteriser for the draw list: the headless backend's frame, so tests and the
// screenshot option can look at exactly what a window would show.

#include "platform/render/draw_list.h"
#include "platform/render/image.h"

class TextureRegistry;

// Draws the list into an image of the given size (cleared to the list's clear colour),
// with bilinear sampling and alpha blending. A blur command blurs what is drawn so far.
Image Rasterize(const DrawList& list, const TextureRegistry& textures, int width, int height);
