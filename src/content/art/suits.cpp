/*
 * Supplies the four suit symbols as outlines fitted into a box. Each is built once on the design
 * grid and stored with its ink bounds; SuitPath looks the design up by suit number and maps those
 * bounds to the box, and FillSuit paints the result. An unknown suit yields an empty path.
 */
#include "content/art/suits.h"

#include <array>

namespace art {

namespace {

// Each shape is drawn on a 100 x 100 design grid, y downwards.

Path HeartDesign() {
    // The right half mirrors the left, x against 100 - x, so changing the 38 to 40 needs the 62
    // changed to 60.
    Path p;
    p.MoveTo({50, 96});
    p.CubicTo({38, 80}, {4, 62}, {4, 33});
    p.CubicTo({4, 15}, {16, 4}, {29, 4});
    p.CubicTo({40, 4}, {47, 11}, {50, 22});
    p.CubicTo({53, 11}, {60, 4}, {71, 4});
    p.CubicTo({84, 4}, {96, 15}, {96, 33});
    p.CubicTo({96, 62}, {62, 80}, {50, 96});
    return p.Close();
}

Path DiamondDesign() {
    Path p;
    p.MoveTo({50, 2});
    p.QuadTo({64, 31}, {86, 50});
    p.QuadTo({64, 69}, {50, 98});
    p.QuadTo({36, 69}, {14, 50});
    p.QuadTo({36, 31}, {50, 2});
    return p.Close();
}

Path SpadeDesign() {
    Path p;
    p.MoveTo({50, 2});
    p.CubicTo({40, 19}, {4, 35}, {4, 60});
    p.CubicTo({4, 74}, {15, 82}, {27, 82});
    p.CubicTo({37, 82}, {44, 78}, {47.5f, 71});
    // the stem, flaring out to a flat foot
    p.CubicTo({47, 84}, {41, 92}, {30, 98});
    p.LineTo({70, 98});
    p.CubicTo({59, 92}, {53, 84}, {52.5f, 71});
    p.CubicTo({56, 78}, {63, 82}, {73, 82});
    p.CubicTo({85, 82}, {96, 74}, {96, 60});
    p.CubicTo({96, 35}, {60, 19}, {50, 2});
    return p.Close();
}

Path ClubDesign() {
    Path p;
    p.AddCircle({50, 26}, 21.5f);
    p.AddCircle({26, 58}, 21.5f);
    p.AddCircle({74, 58}, 21.5f);
    p.AddCircle({50, 50}, 13);  // fills the gap between the three leaves
    // The stem starts inside the centre circle, which hides its flat top.
    p.MoveTo({47, 55});
    p.CubicTo({47, 78}, {41, 90}, {30, 98});
    p.LineTo({70, 98});
    p.CubicTo({59, 90}, {53, 78}, {53, 55});
    return p.Close();
}

struct Design {
    Path outline;
    Box inkBox;  // tight bounds of the flattened outline
};

Design MakeDesign(Path outline) {
    Path flat;
    // Bounds counts control points, which may lie off the curve; a path made of flattened points
    // gives the extent of the ink itself.
    for (const Contour& c : outline.Flatten(0.05f)) flat.AddPolygon(c.points);
    return {std::move(outline), flat.Bounds()};
}

const Design* DesignFor(int suit) {
    // Built on the first call and kept, so returned pointers stay valid. The order must follow the
    // suit numbers, as suit - 1 is the index.
    static const std::array<Design, 4> designs = {MakeDesign(ClubDesign()), MakeDesign(HeartDesign()),
                                                  MakeDesign(DiamondDesign()), MakeDesign(SpadeDesign())};
    if (!IsValidSuit(suit)) return nullptr;
    return &designs[static_cast<size_t>(suit - 1)];
}

}  // namespace

bool IsValidSuit(int suit) { return suit >= static_cast<int>(Suit::Club) && suit <= static_cast<int>(Suit::Spade); }

bool IsRedSuit(int suit) { return suit == static_cast<int>(Suit::Heart) || suit == static_cast<int>(Suit::Diamond); }

Path SuitPath(int suit, const Box& box) {
    const Design* d = DesignFor(suit);
    if (d == nullptr || box.Empty()) return {};
    return d->outline.Transformed(Affine::FitCentered(d->inkBox, box));
}

void FillSuit(Canvas& canvas, int suit, const Box& box, const Paint& paint) {
    // The club's circles and stem overlap and must count as one area.
    canvas.Fill(SuitPath(suit, box), paint, FillRule::Union);
}

}  // namespace art
