/*
 * Feeds pairs of draw lists to FrameChange and checks how much of the screen it says must be
 * redrawn: nothing, a region or the whole. Each Update compares its list with the one from the
 * Update before and then keeps the new one, so the tests first prime a fresh FrameChange with a
 * starting frame. Expected regions are the changed quads' bounds widened by kMargin and cut to the
 * screen; unchangedIndices counts the leading indices that draw as before.
 */
#include "backends/common/frame_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace {

constexpr int kW = 200, kH = 100;

// Corners go in clockwise from the top left, four vertices and six indices a quad. The tests below
// rely on this: quad n, from 0, owns vertices 4n to 4n+3.
void AddRect(DrawList& list, uint32_t texture, float x0, float y0, float x1, float y1, uint32_t rgba = 0xffffffff) {
    list.AddQuad(texture, {x0, y0, 0, 0, rgba}, {x1, y0, 1, 0, rgba}, {x1, y1, 1, 1, rgba}, {x0, y1, 0, 1, rgba});
}

// A background, a card, and two digits of a clock.
DrawList Table() {
    // The order matters to the tests that edit by number: background is vertices 0-3, card 4-7,
    // first digit 8-11, second digit 12-15. The digits share a texture, and the card's command is
    // commands[1].
    DrawList list;
    list.clearColor = Color(0, 0.5f, 0, 1);
    AddRect(list, 1, 0, 0, kW, kH);
    AddRect(list, 2, 20, 20, 40, 48);
    AddRect(list, 3, 150, 5, 156, 15);
    AddRect(list, 3, 157, 5, 163, 15);
    return list;
}

TEST(FrameChange, TheFirstFrameIsDrawnWholeAndTheSameFrameNotAtAll) {
    FrameChange change;
    const DrawList list = Table();
    EXPECT_EQ(change.Update(list, kW, kH).kind, FrameDifference::Kind::Whole);
    EXPECT_EQ(change.Update(list, kW, kH).kind, FrameDifference::Kind::None);
    // A list built anew with the same content counts as the same frame, so the comparison goes by
    // value.
    EXPECT_EQ(change.Update(Table(), kW, kH).kind, FrameDifference::Kind::None);
    change.Invalidate();
    EXPECT_EQ(change.Update(list, kW, kH).kind, FrameDifference::Kind::Whole);
}

TEST(FrameChange, ATickingDigitRedrawsOnlyAroundItself) {
    FrameChange change;
    change.Update(Table(), kW, kH);
    DrawList next = Table();
    // Only the texture coordinate moves, so the bounds stay 157 to 163 across and 5 to 15 down,
    // the 6 by 10 expected below.
    for (int i = 12; i < 16; ++i) next.vertices[i].u += 0.25f;  // the second digit shows another glyph
    const FrameDifference diff = change.Update(next, kW, kH);
    ASSERT_EQ(diff.kind, FrameDifference::Kind::Region);
    const int m = FrameChange::kMargin;
    EXPECT_EQ(diff.region.x, 157 - m);
    // Holds only while kMargin is at most 5; a larger one would be cut off at the screen's top
    // edge.
    EXPECT_EQ(diff.region.y, 5 - m);
    EXPECT_EQ(diff.region.width, 6 + 2 * m);
    EXPECT_EQ(diff.region.height, 10 + 2 * m);
}

TEST(FrameChange, AMovedQuadRedrawsWhereItWasAndWhereItIs) {
    FrameChange change;
    change.Update(Table(), kW, kH);
    DrawList next = Table();
    // The card spans 20 to 40 before and 70 to 90 after; one region from 20 to 90 covers both, so
    // the old picture is erased too.
    for (int i = 4; i < 8; ++i) next.vertices[i].x += 50;  // the card, 50 pixels to the right
    const FrameDifference diff = change.Update(next, kW, kH);
    ASSERT_EQ(diff.kind, FrameDifference::Kind::Region);
    EXPECT_EQ(diff.region.x, 20 - FrameChange::kMargin);
    EXPECT_EQ(diff.region.x + diff.region.width, 90 + FrameChange::kMargin);
}

TEST(FrameChange, RegionsStayOnTheScreen) {
    FrameChange change;
    change.Update(Table(), kW, kH);
    DrawList next = Table();
    // The card now spans -480 to -460. Joined with its old place and cut at the left edge, the
    // region runs from 0 to 40 plus the margin.
    for (int i = 4; i < 8; ++i) next.vertices[i].x -= 500;  // flown off to the left
    FrameDifference diff = change.Update(next, kW, kH);
    ASSERT_EQ(diff.kind, FrameDifference::Kind::Region);
    EXPECT_EQ(diff.region.x, 0);
    EXPECT_EQ(diff.region.width, 40 + FrameChange::kMargin);

    DrawList off = next;
    // The comparison is with the frame just before, where the card was already off the screen.
    // Neither its old nor its new place is visible, so a changed list still needs no drawing.
    for (int i = 4; i < 8; ++i) off.vertices[i].y -= 500;  // and further, all of it off the screen
    diff = change.Update(off, kW, kH);
    EXPECT_EQ(diff.kind, FrameDifference::Kind::None);
}

// The table with a quad over the card, drawn after everything (a hint's ghost shown).
DrawList TableWithGhost(float x0, float x1) {
    DrawList list = Table();
    AddRect(list, 2, x0, 30, x1, 60, 0x80ffffff);
    return list;
}

TEST(FrameChange, AQuadShownOrHiddenRedrawsOnlyWhereItLies) {
    struct Case {
        std::string what;
        DrawList before, after;
        int x0, x1;          // the region expected, before the margin
        // Six for each quad ahead of the change: 24 is the whole table of four quads, 12 is the
        // background and the card.
        uint32_t unchanged;  // indices drawn as before
    };
    DrawList inTheMiddle = Table();
    {
        // A quad between the card and the clock, of the card's texture: it joins its command.
        DrawList l;
        l.clearColor = inTheMiddle.clearColor;
        AddRect(l, 1, 0, 0, kW, kH);
        AddRect(l, 2, 20, 20, 40, 48);
        AddRect(l, 2, 60, 30, 90, 60);
        AddRect(l, 3, 150, 5, 156, 15);
        AddRect(l, 3, 157, 5, 163, 15);
        // The extra quad pushes both digits four vertices and six indices further along. They must
        // still be recognised as unchanged, or the region would stretch from 60 to the clock at
        // 163.
        inTheMiddle = l;
    }
    const Case cases[] = {
        {"shown last", Table(), TableWithGhost(60, 90), 60, 90, 24},
        {"hidden", TableWithGhost(60, 90), Table(), 60, 90, 24},
        {"shown between others", Table(), inTheMiddle, 60, 90, 12},
        {"hidden between others", inTheMiddle, Table(), 60, 90, 12},
    };
    for (const Case& c : cases) {
        // A new FrameChange for each row, so that no row is compared with the frame of the row
        // before.
        FrameChange change;
        change.Update(c.before, kW, kH);
        const FrameDifference diff = change.Update(c.after, kW, kH);
        ASSERT_EQ(diff.kind, FrameDifference::Kind::Region) << c.what;
        EXPECT_EQ(diff.region.x, c.x0 - FrameChange::kMargin) << c.what;
        EXPECT_EQ(diff.region.x + diff.region.width, c.x1 + FrameChange::kMargin) << c.what;
        EXPECT_EQ(diff.region.y, 30 - FrameChange::kMargin) << c.what;
        EXPECT_EQ(diff.unchangedIndices, c.unchanged) << c.what;
    }
}

TEST(FrameChange, TheIndicesBeforeTheFirstChangeAreReported) {
    FrameChange change;
    change.Update(TableWithGhost(60, 90), kW, kH);
    // The ghost glides on: only its quad, the last one, changed.
    FrameDifference diff = change.Update(TableWithGhost(64, 94), kW, kH);
    ASSERT_EQ(diff.kind, FrameDifference::Kind::Region);
    EXPECT_EQ(diff.unchangedIndices, 24u);
    EXPECT_EQ(diff.region.x, 60 - FrameChange::kMargin);
    EXPECT_EQ(diff.region.x + diff.region.width, 94 + FrameChange::kMargin);
    // The clock ticks in the same frame: it draws before the ghost.
    DrawList ticked = TableWithGhost(68, 98);
    // Vertex 12 belongs to the second digit, the fourth quad, so only the three quads before it
    // are unchanged: 3 x 6 = 18, although the ghost moved as well.
    ticked.vertices[12].u += 0.25f;
    diff = change.Update(ticked, kW, kH);
    ASSERT_EQ(diff.kind, FrameDifference::Kind::Region);
    EXPECT_EQ(diff.unchangedIndices, 18u);
}

TEST(FrameChange, ATextureSwappedRedrawsWhereItsQuadsLie) {
    FrameChange change;
    change.Update(Table(), kW, kH);
    DrawList next = Table();
    // No vertex differs here, so the change shows only if the commands' textures are compared too.
    next.commands[1].texture = 9;  // the card now shows another picture
    const FrameDifference diff = change.Update(next, kW, kH);
    ASSERT_EQ(diff.kind, FrameDifference::Kind::Region);
    EXPECT_EQ(diff.region.x, 20 - FrameChange::kMargin);
    EXPECT_EQ(diff.region.x + diff.region.width, 40 + FrameChange::kMargin);
    EXPECT_EQ(diff.unchangedIndices, 6u);
}

TEST(FrameChange, ChangesThatReachEverythingRedrawTheWhole) {
    const std::pair<std::string, std::function<void(DrawList&)>> edits[] = {
        {"the clear colour", [](DrawList& l) { l.clearColor.r = 0.1f; }},
        {"a blur added", [](DrawList& l) { l.AddBlur(0.5f); }},
        {"a quad more, as big as the screen", [](DrawList& l) { AddRect(l, 3, 0, 0, kW, kH); }},
        {"the background gone", [](DrawList& l) {
             DrawList rest;
             rest.clearColor = l.clearColor;
             AddRect(rest, 2, 20, 20, 40, 48);
             AddRect(rest, 3, 150, 5, 156, 15);
             AddRect(rest, 3, 157, 5, 163, 15);
             l = rest;
         }},
        {"a vertex at infinity", [](DrawList& l) { l.vertices[5].x = INFINITY; }},
    };
    for (const auto& [what, edit] : edits) {
        FrameChange change;
        change.Update(Table(), kW, kH);
        DrawList edited = Table();
        edit(edited);
        const FrameDifference diff = change.Update(edited, kW, kH);
        // Either kind will do, Whole or a Region as large as the screen; the checks below fix only
        // the area.
        EXPECT_NE(diff.kind, FrameDifference::Kind::None) << what;
        EXPECT_EQ(diff.region.x, 0) << what;
        EXPECT_EQ(diff.region.y, 0) << what;
        EXPECT_EQ(diff.region.width, kW) << what;
        EXPECT_EQ(diff.region.height, kH) << what;
        // The edited frame must have been kept as the new base. This includes the infinite vertex,
        // since infinity compares equal to itself.
        EXPECT_EQ(change.Update(edited, kW, kH).kind, FrameDifference::Kind::None) << what;
    }
}

TEST(FrameChange, ABlurOnTheTableMakesEveryChangeWhole) {
    DrawList blurred = Table();
    blurred.AddBlur(1.0f);
    FrameChange change;
    change.Update(blurred, kW, kH);
    DrawList next = blurred;
    // Without the blur this same edit gives only a small region, as in the ticking digit test; the
    // blur is in both frames, so its presence alone makes the difference.
    next.vertices[12].u += 0.25f;
    EXPECT_EQ(change.Update(next, kW, kH).kind, FrameDifference::Kind::Whole);
}

}  // namespace
