#pragma once
// The pictograms of the buttons and place marks, each drawn into a square box in one
// paint (the palette adds its colour dots).

#include "content/art/canvas.h"

namespace art {

// `weight` is the line width as a share of the box side.
void DrawUndoArrow(Canvas& canvas, const Box& box, const Paint& paint, float weight = 0.11f);
void DrawRecycleArrows(Canvas& canvas, const Box& box, const Paint& paint, float weight = 0.1f);
void DrawLightBulb(Canvas& canvas, const Box& box, const Paint& paint, float weight = 0.08f);
void DrawPalette(Canvas& canvas, const Box& box, const Paint& paint);
void DrawGear(Canvas& canvas, const Box& box, const Paint& paint);
void DrawMenuBars(Canvas& canvas, const Box& box, const Paint& paint);
void DrawCross(Canvas& canvas, const Box& box, const Paint& paint, float weight = 0.13f);

}  // namespace art
