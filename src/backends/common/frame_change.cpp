/*
 * Finds what part of the screen a new draw list changes by comparing it with a kept copy of the
 * last one. Update first tries a plain byte comparison and, when that fails, hands both lists to
 * Compare, which walks them triangle by triangle and gathers the corners of those that differ into
 * one rectangle. The walk hides how triangles are split into commands, so lists that group the
 * same triangles differently still match. The copy is replaced only after the comparison has read
 * it.
 */
#include "backends/common/frame_change.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The empty test keeps memcmp from being given the null pointer an empty vector may return.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.texture == b.texture && a.firstIndex == b.firstIndex &&
           a.indexCount == b.indexCount && a.blurStrength == b.blurStrength;
}

bool SameCommands(const DrawList& a, const DrawList& b) {
    if (a.commands.size() != b.commands.size()) return false;
    for (size_t i = 0; i < a.commands.size(); ++i)
        if (!SameCommand(a.commands[i], b.commands[i])) return false;
    return true;
}

// Compares bits, not values: 0.0 and -0.0 differ, which at worst redraws a triangle needlessly.
bool SameVertex(const DrawVertex& a, const DrawVertex& b) { return std::memcmp(&a, &b, sizeof(DrawVertex)) == 0; }

struct Bounds {
    // Starts inside out, so the first vertex sets all four sides and bounds that got no vertex
    // stay infinite, which Compare relies on.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void Add(const DrawVertex& v) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    bool Finite() const { return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1); }
};

// The triangles a list draws, in order, one at a time, from either end: each is the place
// of its three indices and the texture of its command.
class TriangleWalk {
public:
    explicit TriangleWalk(const DrawList& list, bool fromEnd = false) : list_(list), fromEnd_(fromEnd) {
        // The index is signed so that a walk from the end can step to -1, which Done takes as
        // finished; an empty list starts there.
        command_ = fromEnd ? static_cast<int>(list.commands.size()) - 1 : 0;
        Settle();
    }
    bool Done() const { return command_ < 0 || command_ >= static_cast<int>(list_.commands.size()); }
    // A position in the list's indices, not a vertex number; VertexOf turns it into a vertex.
    uint32_t At() const { return list_.commands[command_].firstIndex + offset_; }
    uint32_t Texture() const { return list_.commands[command_].texture; }
    void Next() {
        if (fromEnd_) {
            if (offset_ >= 3) {
                offset_ -= 3;
                return;
            }
            --command_;
        } else {
            offset_ += 3;
            // Count is a multiple of three: with 6 indices the offsets are 0 and 3, then the walk
            // moves to the next command.
            if (offset_ + 3 <= Count()) return;
            ++command_;
        }
        Settle();
    }

private:
    // Whole triangles of the command that lie within the list's indices.
    uint32_t Count() const {
        const DrawCommand& cmd = list_.commands[command_];
        // Commands of other kinds count as having no triangles. A start past the indices must be
        // refused here, or the unsigned subtraction below would wrap to a huge count.
        if (cmd.kind != DrawCommand::Kind::Triangles || cmd.firstIndex > list_.indices.size()) return 0;
        const uint32_t n = std::min<uint32_t>(cmd.indexCount, static_cast<uint32_t>(list_.indices.size()) - cmd.firstIndex);
        // Drops an incomplete last triangle: 8 indices give 6.
        return n - n % 3;
    }
    // Onto the first (or last) triangle of this or the next command that has one.
    void Settle() {
        while (!Done() && Count() == 0) command_ += fromEnd_ ? -1 : 1;
        if (!Done()) offset_ = fromEnd_ ? Count() - 3 : 0;
    }

    const DrawList& list_;
    bool fromEnd_;
    int command_ = 0;
    uint32_t offset_ = 0;
};

// The vertex a list's index names, or null for an index past its vertices.
const DrawVertex* VertexOf(const DrawList& list, uint32_t at) {
    const uint32_t v = list.indices[at];
    return v < list.vertices.size() ? &list.vertices[v] : nullptr;
}

// Compares the vertices the indices lead to, not the index numbers, so a triangle still matches
// when earlier insertions have shifted its vertices. An index without a vertex makes the pair
// differ.
bool SameTriangle(const DrawList& a, const TriangleWalk& ta, const DrawList& b, const TriangleWalk& tb) {
    if (ta.Texture() != tb.Texture()) return false;
    for (uint32_t i = 0; i < 3; ++i) {
        const DrawVertex* va = VertexOf(a, ta.At() + i);
        const DrawVertex* vb = VertexOf(b, tb.At() + i);
        if (!va || !vb || !SameVertex(*va, *vb)) return false;
    }
    return true;
}

void AddTriangle(const DrawList& list, const TriangleWalk& t, Bounds& bounds) {
    for (uint32_t i = 0; i < 3; ++i)
        if (const DrawVertex* v = VertexOf(list, t.At() + i)) bounds.Add(*v);
}

size_t TriangleCount(const DrawList& list) {
    size_t n = 0;
    for (TriangleWalk t(list); !t.Done(); t.Next()) ++n;
    return n;
}
}  // namespace

uint32_t FrameChange::CommonStart(const DrawList& a, const DrawList& b) {
    TriangleWalk ta(a), tb(b);
    for (; !ta.Done() && !tb.Done(); ta.Next(), tb.Next())
        if (!SameTriangle(a, ta, b, tb)) return std::min(ta.At(), tb.At());
    // One list is the beginning of the other: the common part ends where the longer one goes on.
    if (!tb.Done()) return tb.At();
    if (!ta.Done()) return ta.At();
    return static_cast<uint32_t>(std::min(a.indices.size(), b.indices.size()));
}

bool FrameChange::Same(const DrawList& a, const DrawList& b) {
    // DrawVertex is plain floats and a colour with no padding, so bytes compare exactly.
    static_assert(sizeof(DrawVertex) == 5 * 4);
    return a.clearColor == b.clearColor && SameCommands(a, b) && SameBytes(a.indices, b.indices) &&
           SameBytes(a.vertices, b.vertices);
}

FrameDifference FrameChange::Compare(const DrawList& before, const DrawList& after, int screenWidth,
                                     int screenHeight) {
    // The kind is Whole by default and unchangedIndices is 0, so the early returns below ask for a
    // full redraw with nothing kept.
    FrameDifference whole;
    whole.region = {0, 0, screenWidth, screenHeight};
    // The clear colour shows wherever no triangle covers it, so no smaller region would do.
    if (!(before.clearColor == after.clearColor)) return whole;
    // A blur spreads any change over its surroundings.
    for (const DrawList* list : {&before, &after})
        for (const DrawCommand& cmd : list->commands)
            if (cmd.kind == DrawCommand::Kind::BlurBackdrop) return whole;

    Bounds changed;
    // Holds when no triangle differs; otherwise it is lowered to the position of the first one
    // that does.
    uint32_t unchanged = static_cast<uint32_t>(after.indices.size());
    const size_t countBefore = TriangleCount(before), countAfter = TriangleCount(after);
    if (countBefore == countAfter) {
        // Pair by pair: only the triangles that differ.
        bool found = false;
        for (TriangleWalk tb(before), ta(after); !tb.Done() && !ta.Done(); tb.Next(), ta.Next()) {
            if (SameTriangle(before, tb, after, ta)) continue;
            if (!found) unchanged = ta.At();
            found = true;
            // Both places count: the old one has to be painted over and the new one painted.
            AddTriangle(before, tb, changed);
            AddTriangle(after, ta, changed);
        }
    } else {
        // Triangles came or went: what lies between the common start and the common end.
        size_t start = 0;
        TriangleWalk tb(before), ta(after);
        for (; !tb.Done() && !ta.Done() && SameTriangle(before, tb, after, ta); tb.Next(), ta.Next()) ++start;
        unchanged = ta.Done() ? static_cast<uint32_t>(after.indices.size()) : ta.At();
        size_t end = 0;
        // Keeps the common end from overlapping the common start. With two equal triangles before
        // and three after, start is 2 and most is 0, so the third is found as new; without the
        // limit end would reach 2 and nothing would seem changed.
        const size_t most = std::min(countBefore, countAfter) - start;
        TriangleWalk eb(before, true), ea(after, true);
        for (; end < most && SameTriangle(before, eb, after, ea); eb.Next(), ea.Next()) ++end;
        // Both walks already stand at the first difference. With 5 triangles before, 7 after,
        // start 2 and end 3, this loop adds none and the next adds two.
        for (size_t i = start; i < countBefore - end; ++i, tb.Next()) AddTriangle(before, tb, changed);
        for (size_t i = start; i < countAfter - end; ++i, ta.Next()) AddTriangle(after, ta, changed);
    }
    FrameDifference result;
    result.unchangedIndices = unchanged;
    if (!changed.Finite()) {
        // Nothing differs, or only vertices no triangle uses: nothing shows.
        const bool none = changed.x0 == INFINITY;
        // Bounds that took in an infinite coordinate cannot become pixels, so the whole screen is
        // drawn.
        result.kind = none ? FrameDifference::Kind::None : FrameDifference::Kind::Whole;
        result.region = none ? PixelRect{} : whole.region;
        return result;
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(changed.x0)) - kMargin);
    const int y0 = std::max(0, static_cast<int>(std::floor(changed.y0)) - kMargin);
    // The cap comes before the conversion because a float too large for an int has no defined
    // result. A right edge of 20.2 gives 21 and, with the margin, 23.
    const int x1 = std::min(screenWidth, static_cast<int>(std::ceil(std::min(changed.x1, 1e6f))) + kMargin);
    const int y1 = std::min(screenHeight, static_cast<int>(std::ceil(std::min(changed.y1, 1e6f))) + kMargin);
    result.kind = FrameDifference::Kind::Region;
    // A triangle at x 900 to 950 on a screen 800 wide gives x0 898 and x1 800; the width is held
    // at 0 and the region is empty.
    result.region = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (result.region.Empty()) result.kind = FrameDifference::Kind::None;  // off the screen
    return result;
}

FrameDifference FrameChange::Update(const DrawList& list, int screenWidth, int screenHeight) {
    FrameDifference diff;
    diff.region = {0, 0, screenWidth, screenHeight};
    // Without a valid copy, on the first call or after Invalidate, the default Whole stands.
    if (valid_) {
        // Only the lists are compared: a new screen size with an equal list still gives None
        // unless Invalidate was called.
        if (Same(list, last_)) {
            diff.kind = FrameDifference::Kind::None;
            diff.region = {};
            return diff;
        }
        diff = Compare(last_, list, screenWidth, screenHeight);
    }
    // Assigning member by member lets the vectors keep their capacity from frame to frame.
    last_.clearColor = list.clearColor;
    last_.vertices = list.vertices;
    last_.indices = list.indices;
    last_.commands = list.commands;
    valid_ = true;
    return diff;
}
