#include "platform/render/draw_list.h"

// Index
//   DrawList        quads join the previous command when the texture is the same
//   Classify        what a component draws, looked up once per component type
//   Walk            tree order, inherited fade and visual offset and scale
//   BuildDrawList   world roots, then screen roots
//
// Visual offset and scale: a node's drawOffset (scene units) and drawScale move and scale
// its whole subtree as drawn, about the node's own world position; an ancestor's apply on
// top. Layout and input never see them.

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"
#include "platform/scene_component.h"
#include "platform/scene_node.h"
#include "platform/ui/blur_effect.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "platform/ui/mesh_view.h"
#include "platform/ui/text_view.h"

// ---- DrawList

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

void DrawList::AddQuad(uint32_t texture, const DrawVertex& topLeft, const DrawVertex& topRight,
                       const DrawVertex& bottomRight, const DrawVertex& bottomLeft) {
    // Grown once per quad and written in place: the hot path of every frame.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.resize(base + 4);
    DrawVertex* v = &vertices[base];
    v[0] = topLeft;
    v[1] = topRight;
    v[2] = bottomRight;
    v[3] = bottomLeft;
    const auto first = static_cast<uint32_t>(indices.size());
    indices.resize(first + 6);
    uint32_t* i = &indices[first];
    i[0] = base;
    i[1] = base + 1;
    i[2] = base + 2;
    i[3] = base;
    i[4] = base + 2;
    i[5] = base + 3;
    if (!commands.empty()) {
        DrawCommand& last = commands.back();
        if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture &&
            last.firstIndex + last.indexCount == first) {
            last.indexCount += 6;
            return;
        }
    }
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Triangles;
    cmd.texture = texture;
    cmd.firstIndex = first;
    cmd.indexCount = 6;
    commands.push_back(cmd);
}

float BlurRadiusPixels(float strength, int frameWidth, int frameHeight) {
    return std::clamp(strength, 0.0f, 1.0f) * static_cast<float>(std::min(frameWidth, frameHeight)) / 40.0f;
}

void DrawList::AddBlur(float strength) {
    if (!(strength > 0)) return;  // nothing to blur
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::BlurBackdrop;
    cmd.firstIndex = static_cast<uint32_t>(indices.size());
    cmd.blurStrength = std::min(strength, 1.0f);
    commands.push_back(cmd);
}

namespace {

// ---- Classify

enum class Draws { Nothing, Image, Mesh, Text, Fade, Blur };

// typeid is one load from the vtable; the dynamic_casts run once per new type (and draw
// list).
Draws Classify(SceneComponent* c, DrawList::Scratch& scratch) {
    auto& known = scratch.kinds;
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, draws] : known)
        if (t == type) return static_cast<Draws>(draws);
    Draws d = Draws::Nothing;
    if (dynamic_cast<ImageView*>(c)) d = Draws::Image;
    else if (dynamic_cast<MeshView*>(c)) d = Draws::Mesh;
    else if (dynamic_cast<TextView*>(c)) d = Draws::Text;
    else if (dynamic_cast<FadeGroup*>(c)) d = Draws::Fade;
    else if (dynamic_cast<BlurEffect*>(c)) d = Draws::Blur;
    known.push_back({type, static_cast<int>(d)});
    return d;
}

// ---- Walk

// Where a subtree is drawn: drawn = scale * world + offset, in scene units, then the
// camera; worldScale and alpha are the node's own.
struct Placement {
    Vec3 world;        // the node's world position
    Vec3 worldScale;   // the node's world scale
    float drawScale;   // product of drawScale down to the node
    Vec3 drawShift;    // offset of the drawn mapping
    float alpha;       // product of the fade groups down to the node
};

// Alphas outside 0..1 (a group's public field set by hand) count as the nearest bound,
// a NaN as transparent, as input sees them.
float Unit(float a) { return a > 1 ? 1 : (a >= 0 ? a : 0); }

// As Color::ToRGBA8, inlined (it runs for every quad of every frame), and NaN-safe.
inline uint32_t Byte(float v) {
    v = v > 0 ? (v < 1 ? v : 1) : 0;
    return static_cast<uint32_t>(static_cast<uint8_t>(v * 255.0f + 0.5f));
}

uint32_t WithAlpha(const Color& c, float alpha) {
    return Byte(c.r) | (Byte(c.g) << 8) | (Byte(c.b) << 16) | (Byte(c.a * alpha) << 24);
}

class Walker {
public:
    Walker(Engine& engine, DrawList& out, const Camera& camera)
        : engine_(engine), out_(out), camera_(camera), ppu_(camera.PixelsPerUnit()) {}

    void Node(SceneNode& node, const Placement& parent) {
        if (!node.ActiveSelf() || node.IsPendingDestroy()) return;
        // Nodes and components lie apart on the heap and are cold again by the next frame:
        // asking for them all at once overlaps their cache misses instead of paying them one
        // after another (a fifth of the walk).
        const int count = node.ComponentCount();
        for (int i = 0; i < count; ++i) __builtin_prefetch(node.Component(i));
        Placement p;
        const Vec3 local = node.LocalPosition();
        const Vec3 ls = node.LocalScale();
        p.world = {parent.world.x + local.x * parent.worldScale.x, parent.world.y + local.y * parent.worldScale.y,
                   parent.world.z + local.z * parent.worldScale.z};
        p.worldScale = {parent.worldScale.x * ls.x, parent.worldScale.y * ls.y, parent.worldScale.z * ls.z};
        // drawn(q) = parentMap(world + s * (q - world) + offset)
        const float s = node.drawScale;
        const Vec3 o = node.drawOffset;
        p.drawScale = parent.drawScale * s;
        p.drawShift = parent.drawShift + (p.world * (1 - s) + o) * parent.drawScale;
        p.alpha = parent.alpha;

        for (int i = 0; i < count; ++i) {
            SceneComponent* c = node.Component(i);
            if (c->IsActiveAndEnabled() && Classify(c, out_.scratch) == Draws::Fade) p.alpha *= Unit(static_cast<FadeGroup*>(c)->alpha);
        }
        for (int i = 0; i < count; ++i) {
            SceneComponent* c = node.Component(i);
            if (!c->IsActiveAndEnabled()) continue;
            switch (Classify(c, out_.scratch)) {
                case Draws::Image: DrawImage(*static_cast<ImageView*>(c), p); break;
                case Draws::Mesh: DrawMesh(*static_cast<MeshView*>(c), p); break;
                case Draws::Text: DrawText(*static_cast<TextView*>(c), p); break;
                case Draws::Blur: {
                    auto* blur = static_cast<BlurEffect*>(c);
                    if (blur->enabled) out_.AddBlur(blur->strength);
                    break;
                }
                case Draws::Fade:
                case Draws::Nothing: break;
            }
        }
        const int children = node.ChildCount();
        for (int i = 0; i < children; ++i) Prefetch(node.Child(i));
        for (int i = 0; i < children; ++i) Node(*node.Child(i), p);
    }

private:
    static void Prefetch(const SceneNode* node) {
        const char* bytes = reinterpret_cast<const char*>(node);
        for (size_t offset = 0; offset < sizeof(SceneNode); offset += 64) __builtin_prefetch(bytes + offset);
    }

    // The node's drawn centre in pixels.
    Vec3 Centre(const Placement& p) const {
        return camera_.WorldToScreen(p.world * p.drawScale + p.drawShift);
    }

    // A rectangle centred on the node, size in node units; fill keeps its left part.
    void Rect(uint32_t texture, const Vec3& size, const Placement& p, float u0, float v0, float u1, float v1,
              uint32_t rgba, float fill = 1.0f) {
        const float w = size.x * p.worldScale.x * p.drawScale * ppu_;
        const float h = size.y * p.worldScale.y * p.drawScale * ppu_;
        if (w == 0 || h == 0 || !(fill > 0)) return;
        fill = std::min(fill, 1.0f);
        const Vec3 c = Centre(p);
        const float left = c.x - w * 0.5f, top = c.y - h * 0.5f, bottom = c.y + h * 0.5f;
        const float right = left + w * fill;
        const float ur = u0 + (u1 - u0) * fill;
        out_.AddQuad(texture, {left, top, u0, v0, rgba}, {right, top, ur, v0, rgba}, {right, bottom, ur, v1, rgba},
                     {left, bottom, u0, v1, rgba});
    }

    // A sliced sprite: its ends drawn at the picture's own scale, the middle stretched to
    // the rest of the rectangle. Ends bigger than the whole rectangle shrink together.
    void SlicedRect(const Sprite& s, const Vec3& size, const Placement& p, uint32_t rgba, float fill) {
        const float w = size.x * p.worldScale.x * p.drawScale * ppu_;
        const float h = size.y * p.worldScale.y * p.drawScale * ppu_;
        if (w == 0 || h == 0 || !(fill > 0) || s.pixelWidth <= 0 || s.pixelHeight <= 0) return;
        fill = std::min(fill, 1.0f);
        const int sliceLeft = std::max(0, s.sliceLeft), sliceRight = std::max(0, s.sliceRight);
        const int sliceTop = std::max(0, s.sliceTop), sliceBottom = std::max(0, s.sliceBottom);
        const int standsFor = s.fullHeight > 0 ? s.fullHeight : s.pixelHeight;
        const float pixelsPerTexel = std::fabs(h) / static_cast<float>(standsFor);
        const auto ends = [pixelsPerTexel](int first, int second, float room) {
            float a = first * pixelsPerTexel, b = second * pixelsPerTexel;
            if (a + b > room) {
                const float shrink = room / (a + b);
                a *= shrink;
                b *= shrink;
            }
            return std::pair<float, float>{a, b};
        };
        const auto [capLeft, capRight] = ends(sliceLeft, sliceRight, std::fabs(w));
        const auto [capTop, capBottom] = ends(sliceTop, sliceBottom, std::fabs(h));
        const float du = (s.u1 - s.u0) / static_cast<float>(s.pixelWidth);
        const float dv = (s.v1 - s.v0) / static_cast<float>(s.pixelHeight);
        const float signX = w < 0 ? -1.0f : 1.0f, signY = h < 0 ? -1.0f : 1.0f;
        const Vec3 c = Centre(p);
        const float left = c.x - w * 0.5f, top = c.y - h * 0.5f, bottom = c.y + h * 0.5f;
        const float xs[4] = {left, left + signX * capLeft, left + w - signX * capRight, left + w};
        const float us[4] = {s.u0, s.u0 + du * sliceLeft, s.u1 - du * sliceRight, s.u1};

        // Bands of rows: the whole height, or the top end, the middle and the bottom end. A
        // middle cut down to a few rows runs between the centres of its first and last, so
        // a gradient across it stretches evenly.
        struct Band {
            float y0, y1, v0, v1;
        };
        Band bands[3];
        int bandCount = 0;
        if (sliceTop == 0 && sliceBottom == 0) {
            bands[bandCount++] = {top, bottom, s.v0, s.v1};
        } else {
            const float yTop = top + signY * capTop, yBottom = bottom - signY * capBottom;
            const float vTop = s.v0 + dv * sliceTop, vBottom = s.v1 - dv * sliceBottom;
            bands[bandCount++] = {top, yTop, s.v0, vTop};
            bands[bandCount++] = {yTop, yBottom, vTop + dv * 0.5f, vBottom - dv * 0.5f};
            bands[bandCount++] = {yBottom, bottom, vBottom, s.v1};
        }

        // The fill keeps the part up to this distance from the left end.
        const float keep = std::fabs(w) * fill;
        for (int b = 0; b < bandCount; ++b) {
            const Band& band = bands[b];
            if (band.y0 == band.y1) continue;
            for (int i = 0; i < 3; ++i) {
                const float from = std::fabs(xs[i] - left), to = std::fabs(xs[i + 1] - left);
                if (to <= from || from >= keep) continue;
                const float cut = std::min(to, keep);
                const float x1 = left + signX * cut;
                const float u1 = us[i] + (us[i + 1] - us[i]) * (cut - from) / (to - from);
                out_.AddQuad(s.texture, {xs[i], band.y0, us[i], band.v0, rgba}, {x1, band.y0, u1, band.v0, rgba},
                             {x1, band.y1, u1, band.v1, rgba}, {xs[i], band.y1, us[i], band.v1, rgba});
            }
        }
    }

    void DrawImage(const ImageView& view, const Placement& p) {
        const float alpha = view.color.a * p.alpha;
        if (!(alpha > 0)) return;
        const uint32_t rgba = WithAlpha(view.color, p.alpha);
        if (const Sprite* s = view.sprite; s && s->Sliced())
            SlicedRect(*s, view.size, p, rgba, view.fillAmount);
        else if (s)
            Rect(s->texture, view.size, p, s->u0, s->v0, s->u1, s->v1, rgba, view.fillAmount);
        else
            Rect(White(), view.size, p, 0, 0, 1, 1, rgba, view.fillAmount);
    }

    void DrawMesh(const MeshView& view, const Placement& p) {
        const Material* m = view.material;
        if (!m || !(p.alpha > 0)) return;
        Rect(m->texture, view.size, p, m->u0, m->v0, m->u1, m->v1, WithAlpha(Color::White(), p.alpha));
    }

    void DrawText(const TextView& view, const Placement& p) {
        if (view.text.empty()) return;
        const float alpha = view.color.a * p.alpha;
        if (!(alpha > 0)) return;
        const Font& font = DefaultFont(engine_.Textures(), view.bold);
        if (!font.Loaded()) return;
        const float linePixels = view.fontSize * std::fabs(p.worldScale.y * p.drawScale) * ppu_;
        if (!(linePixels > 0)) return;
        const float k = linePixels / font.BakePixels();
        const Vec3 c = Centre(p);
        const float width = font.MeasureWidth(view.text) * k;
        float x = c.x;
        if (view.align == TextAlign::Center) x -= width * 0.5f;
        else if (view.align == TextAlign::Right) x -= width;
        // The line (ascent to descent) is centred on the node.
        const float baseline = c.y + (font.Ascent() + font.Descent()) * 0.5f * k;
        const uint32_t rgba = WithAlpha(view.color, p.alpha);
        std::vector<GlyphQuad>& glyphs = out_.scratch.glyphs;
        font.Layout(view.text, glyphs);
        for (const GlyphQuad& g : glyphs) {
            const float gx0 = x + g.x0 * k, gx1 = x + g.x1 * k;
            const float gy0 = baseline + g.y0 * k, gy1 = baseline + g.y1 * k;
            out_.AddQuad(font.Texture(), {gx0, gy0, g.u0, g.v0, rgba}, {gx1, gy0, g.u1, g.v0, rgba},
                         {gx1, gy1, g.u1, g.v1, rgba}, {gx0, gy1, g.u0, g.v1, rgba});
        }
    }

    uint32_t White() {
        if (white_ == 0) white_ = engine_.Textures().White();
        return white_;
    }

    Engine& engine_;
    DrawList& out_;
    const Camera& camera_;
    float ppu_;
    uint32_t white_ = 0;
};

}  // namespace

// ---- BuildDrawList

void BuildDrawList(Engine& engine, DrawList& out) {
    out.Clear();
    const Placement top{Vec3::Zero(), Vec3::One(), 1.0f, Vec3::Zero(), 1.0f};
    for (RenderSpace space : {RenderSpace::World, RenderSpace::Screen}) {
        Walker walker(engine, out, space == RenderSpace::World ? engine.WorldCamera() : engine.ScreenCamera());
        for (int i = 0; i < engine.RootCount(); ++i) {
            SceneNode* root = engine.Root(i);
            if (root && root->renderSpace == space) walker.Node(*root, top);
        }
    }
}

int BlurHalvingsFor(float strength, int width, int height) {
    const float radius = std::max(1.0f, BlurRadiusPixels(strength, width, height));
    // A round trip through a copy halved n times spreads a pixel with a deviation of about
    // 2^n / 2 pixels; three box passes of radius r spread it by about r + 1/2.
    const int levels = static_cast<int>(std::lround(std::log2(2 * radius + 1)));
    return std::clamp(levels, 1, 6);
}
