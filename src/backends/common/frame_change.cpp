#include "backends/common/frame_change.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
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

bool SameVertex(const DrawVertex& a, const DrawVertex& b) { return std::memcmp(&a, &b, sizeof(DrawVertex)) == 0; }

struct Bounds {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void Add(const DrawVertex& v) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    bool Finite() const { return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1); }
};
}  // namespace

bool FrameChange::Same(const DrawList& a, const DrawList& b) {
    // DrawVertex is plain floats and a colour with no padding, so bytes compare exactly.
    static_assert(sizeof(DrawVertex) == 5 * 4);
    return a.clearColor == b.clearColor && SameCommands(a, b) && SameBytes(a.indices, b.indices) &&
           SameBytes(a.vertices, b.vertices);
}

FrameDifference FrameChange::Compare(const DrawList& before, const DrawList& after, int screenWidth,
                                     int screenHeight) {
    FrameDifference whole;
    whole.region = {0, 0, screenWidth, screenHeight};
    if (!(before.clearColor == after.clearColor) || !SameCommands(before, after) ||
        !SameBytes(before.indices, after.indices) || before.vertices.size() != after.vertices.size())
        return whole;
    // A blur spreads any change over its surroundings.
    for (const DrawCommand& cmd : after.commands)
        if (cmd.kind == DrawCommand::Kind::BlurBackdrop) return whole;

    Bounds changed;
    const size_t count = after.vertices.size();
    for (size_t i = 0; i + 3 <= after.indices.size(); i += 3) {
        const uint32_t t[3] = {after.indices[i], after.indices[i + 1], after.indices[i + 2]};
        if (t[0] >= count || t[1] >= count || t[2] >= count) continue;
        bool moved = false;
        for (uint32_t v : t) moved = moved || !SameVertex(before.vertices[v], after.vertices[v]);
        if (!moved) continue;
        for (uint32_t v : t) {
            changed.Add(before.vertices[v]);
            changed.Add(after.vertices[v]);
        }
    }
    FrameDifference result;
    if (!changed.Finite()) {
        // Only vertices no triangle uses changed (or none did): nothing shows.
        result.kind = changed.x0 == INFINITY ? FrameDifference::Kind::None : FrameDifference::Kind::Whole;
        result.region = result.kind == FrameDifference::Kind::Whole ? whole.region : PixelRect{};
        return result;
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(changed.x0)) - kMargin);
    const int y0 = std::max(0, static_cast<int>(std::floor(changed.y0)) - kMargin);
    const int x1 = std::min(screenWidth, static_cast<int>(std::ceil(std::min(changed.x1, 1e6f))) + kMargin);
    const int y1 = std::min(screenHeight, static_cast<int>(std::ceil(std::min(changed.y1, 1e6f))) + kMargin);
    result.kind = FrameDifference::Kind::Region;
    result.region = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (result.region.Empty()) result.kind = FrameDifference::Kind::None;  // off the screen
    return result;
}

FrameDifference FrameChange::Update(const DrawList& list, int screenWidth, int screenHeight) {
    FrameDifference diff;
    diff.region = {0, 0, screenWidth, screenHeight};
    if (valid_) {
        if (Same(list, last_)) {
            diff.kind = FrameDifference::Kind::None;
            diff.region = {};
            return diff;
        }
        diff = Compare(last_, list, screenWidth, screenHeight);
    }
    last_.clearColor = list.clearColor;
    last_.vertices = list.vertices;
    last_.indices = list.indices;
    last_.commands = list.commands;
    valid_ = true;
    return diff;
}
