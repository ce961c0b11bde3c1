#include "platform/render/rasterizer.h"

// Index
//   Sampling   bilinear or nearest texel reads, clamped to the edge
//   Blending   straight-alpha "over" into the 8-bit image
//   Triangles  edge functions over the clipped bounding box, top-left fill rule
//   Blur       three box passes each way on premultiplied colour (close to a gaussian)

#include <algorithm>
#include <cmath>

#include "platform/render/texture.h"

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Unpack(uint32_t c) {
    constexpr float k = 1.0f / 255.0f;
    return {(c & 0xff) * k, ((c >> 8) & 0xff) * k, ((c >> 16) & 0xff) * k, ((c >> 24) & 0xff) * k};
}

// ---- Sampling

Rgba Texel(const Image& img, int x, int y) {
    x = std::clamp(x, 0, img.width - 1);
    y = std::clamp(y, 0, img.height - 1);
    const uint8_t* p = img.At(x, y);
    constexpr float k = 1.0f / 255.0f;
    return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
}

// Keeps a texel coordinate within a texel of the image (and a NaN at the edge), so the
// conversion to int is always defined.
float Bound(float v, float size) {
    if (!(v >= -1.0f)) return -1.0f;
    return v <= size + 1.0f ? v : size + 1.0f;
}

Rgba Sample(const Texture& tex, float u, float v) {
    const Image& img = tex.image;
    const float fx = Bound(u * img.width, static_cast<float>(img.width));
    const float fy = Bound(v * img.height, static_cast<float>(img.height));
    if (!tex.smooth) return Texel(img, static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
    // Weights on premultiplied colour, so transparent texels do not darken the edges.
    const float sx = fx - 0.5f, sy = fy - 0.5f;
    const float x0f = std::floor(sx), y0f = std::floor(sy);
    const float tx = sx - x0f, ty = sy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    const Rgba t[4] = {Texel(img, x0, y0), Texel(img, x0 + 1, y0), Texel(img, x0, y0 + 1), Texel(img, x0 + 1, y0 + 1)};
    const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    Rgba out{0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const float wa = w[i] * t[i].a;
        out.r += t[i].r * wa;
        out.g += t[i].g * wa;
        out.b += t[i].b * wa;
        out.a += wa;
    }
    if (out.a > 1e-6f) {
        out.r /= out.a;
        out.g /= out.a;
        out.b /= out.a;
    }
    return out;
}

// ---- Blending

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void BlendOver(uint8_t* d, const Rgba& s) {
    if (s.a <= 0) return;
    constexpr float k = 1.0f / 255.0f;
    const float da = d[3] * k;
    const float oa = s.a + da * (1 - s.a);
    const float keep = da * (1 - s.a);
    d[0] = ToByte((s.r * s.a + d[0] * k * keep) / oa);
    d[1] = ToByte((s.g * s.a + d[1] * k * keep) / oa);
    d[2] = ToByte((s.b * s.a + d[2] * k * keep) / oa);
    d[3] = ToByte(oa);
}

// ---- Triangles

// Twice the signed area of (a, b, p). Worked out with the two ends in one fixed order, so
// the triangles on either side of an edge get exactly opposite values for a pixel: with
// rounding, a pixel centre on the edge could otherwise fall outside both.
float Edge(const DrawVertex& a, const DrawVertex& b, float px, float py) {
    const bool inOrder = a.y < b.y || (a.y == b.y && a.x < b.x);
    const DrawVertex& p = inOrder ? a : b;
    const DrawVertex& q = inOrder ? b : a;
    const float e = (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x);
    return inOrder ? e : -e;
}

// Pixels exactly on an edge belong to one triangle only, so the two halves of a quad do
// not blend their shared diagonal twice.
bool OwnsEdge(const DrawVertex& a, const DrawVertex& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return dy > 0 || (dy == 0 && dx < 0);
}

void DrawTriangle(Image& img, const Texture& tex, DrawVertex a, DrawVertex b, DrawVertex c) {
    for (const DrawVertex* p : {&a, &b, &c})
        if (!std::isfinite(p->x) || !std::isfinite(p->y)) return;
    float area = Edge(a, b, c.x, c.y);
    if (!(std::fabs(area) > 1e-12f) || !std::isfinite(area)) return;  // degenerate
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // Clamped in float first: far-off vertices must not overflow the pixel range.
    const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    const int x0 = static_cast<int>(std::floor(std::clamp(minX - 0.5f, 0.0f, w)));
    const int y0 = static_cast<int>(std::floor(std::clamp(minY - 0.5f, 0.0f, h)));
    const int x1 = std::min(img.width - 1, static_cast<int>(std::ceil(std::clamp(maxX, -1.0f, w))));
    const int y1 = std::min(img.height - 1, static_cast<int>(std::ceil(std::clamp(maxY, -1.0f, h))));
    if (x0 > x1 || y0 > y1) return;

    const bool ownA = OwnsEdge(b, c), ownB = OwnsEdge(c, a), ownC = OwnsEdge(a, b);
    const bool flat = a.rgba == b.rgba && a.rgba == c.rgba;
    const Rgba ca = Unpack(a.rgba), cb = Unpack(b.rgba), cc = Unpack(c.rgba);
    const float inv = 1.0f / area;

    for (int y = y0; y <= y1; ++y) {
        const float py = y + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f;
            const float wa = Edge(b, c, px, py), wb = Edge(c, a, px, py), wc = Edge(a, b, px, py);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            if ((wa == 0 && !ownA) || (wb == 0 && !ownB) || (wc == 0 && !ownC)) continue;
            const float la = wa * inv, lb = wb * inv, lc = wc * inv;
            const float u = a.u * la + b.u * lb + c.u * lc;
            const float v = a.v * la + b.v * lb + c.v * lc;
            Rgba s = Sample(tex, u, v);
            const Rgba m = flat ? ca
                                : Rgba{ca.r * la + cb.r * lb + cc.r * lc, ca.g * la + cb.g * lb + cc.g * lc,
                                       ca.b * la + cb.b * lb + cc.b * lc, ca.a * la + cb.a * lb + cc.a * lc};
            s.r *= m.r;
            s.g *= m.g;
            s.b *= m.b;
            s.a *= m.a;
            BlendOver(img.At(x, y), s);
        }
    }
}

void DrawTriangles(Image& img, const DrawList& list, const DrawCommand& cmd, const Texture& tex) {
    const size_t total = list.indices.size();
    if (cmd.firstIndex >= total) return;
    const size_t end = std::min<size_t>(total, size_t{cmd.firstIndex} + cmd.indexCount);
    for (size_t i = cmd.firstIndex; i + 3 <= end; i += 3) {
        const uint32_t ia = list.indices[i], ib = list.indices[i + 1], ic = list.indices[i + 2];
        if (ia >= list.vertices.size() || ib >= list.vertices.size() || ic >= list.vertices.size()) continue;
        DrawTriangle(img, tex, list.vertices[ia], list.vertices[ib], list.vertices[ic]);
    }
}

// ---- Blur

// One running-sum box pass over n samples spaced by stride, edges clamped.
void BoxPass(float* data, float* scratch, int n, int stride, int radius) {
    const float inv = 1.0f / (2 * radius + 1);
    for (int ch = 0; ch < 4; ++ch) {
        auto at = [&](int i) { return data[static_cast<size_t>(std::clamp(i, 0, n - 1)) * stride + ch]; };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(i);
        for (int i = 0; i < n; ++i) {
            scratch[i] = sum * inv;
            sum += at(i + radius + 1) - at(i - radius);
        }
        for (int i = 0; i < n; ++i) data[static_cast<size_t>(i) * stride + ch] = scratch[i];
    }
}

void Blur(Image& img, float strength) {
    if (!(strength > 0) || img.Empty()) return;
    const int radius = std::max(1, static_cast<int>(std::lround(BlurRadiusPixels(strength, img.width, img.height))));
    const size_t count = static_cast<size_t>(img.width) * img.height;
    std::vector<float> buf(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &img.pixels[i * 4];
        const float a = p[3] / 255.0f;
        buf[i * 4 + 0] = p[0] / 255.0f * a;
        buf[i * 4 + 1] = p[1] / 255.0f * a;
        buf[i * 4 + 2] = p[2] / 255.0f * a;
        buf[i * 4 + 3] = a;
    }
    std::vector<float> scratch(std::max(img.width, img.height));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < img.height; ++y)
            BoxPass(&buf[static_cast<size_t>(y) * img.width * 4], scratch.data(), img.width, 4, radius);
        for (int x = 0; x < img.width; ++x)
            BoxPass(&buf[static_cast<size_t>(x) * 4], scratch.data(), img.height, img.width * 4, radius);
    }
    for (size_t i = 0; i < count; ++i) {
        const float a = buf[i * 4 + 3];
        uint8_t* p = &img.pixels[i * 4];
        const float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        p[0] = ToByte(buf[i * 4 + 0] * inv);
        p[1] = ToByte(buf[i * 4 + 1] * inv);
        p[2] = ToByte(buf[i * 4 + 2] * inv);
        p[3] = ToByte(a);
    }
}

}  // namespace

Image Rasterize(const DrawList& list, const TextureRegistry& textures, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    Image img(width, height, list.clearColor);
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind == DrawCommand::Kind::BlurBackdrop) {
            Blur(img, cmd.blurStrength);
            continue;
        }
        const Texture* tex = textures.Find(cmd.texture);
        if (!tex || !tex->HasPixels()) continue;
        DrawTriangles(img, list, cmd, *tex);
    }
    return img;
}
