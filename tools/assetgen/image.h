// Small image kit for the textures: a float RGBA canvas, tileable value noise and shape
// distances with edge smoothing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assetgen.h"

namespace assetgen::image {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba mix(const Rgba& x, const Rgba& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Rgba scale(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct Image {
    int width, height;
    std::vector<Rgba> px;
    Image(int w, int h, Rgba fill = {0, 0, 0, 0}) : width(w), height(h), px(size_t(w) * size_t(h), fill) {}
    Rgba& at(int x, int y) { return px[size_t(y) * size_t(width) + size_t(x)]; }
    const Rgba& at(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
    // Paints `c` over the pixel with coverage `cover` (straight alpha "over").
    void blend(int x, int y, const Rgba& c, float cover) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        Rgba& d = at(x, y);
        const float sa = std::clamp(c.a * cover, 0.0f, 1.0f);
        const float oa = sa + d.a * (1 - sa);
        if (oa <= 0) { d = {0, 0, 0, 0}; return; }
        d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
        d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
        d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
        d.a = oa;
    }
    template <class F>
    void each(F f) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) f(x, y, at(x, y));
    }
    std::vector<uint8_t> png() const {
        std::vector<uint8_t> rgba(px.size() * 4);
        auto q = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (size_t i = 0; i < px.size(); ++i) {
            rgba[4 * i] = q(px[i].r);
            rgba[4 * i + 1] = q(px[i].g);
            rgba[4 * i + 2] = q(px[i].b);
            rgba[4 * i + 3] = q(px[i].a);
        }
        return encodePng(width, height, rgba);
    }
};

// Lattice hash in [0, 1): random access, so noise can wrap at any period.
inline float hash2(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h >> 8) * (1.0f / 16777216.0f);
}

// Value noise on a lattice of `px` × `py` cells over the unit square, wrapping at its edges.
inline float tileNoise(float u, float v, int px, int py, uint32_t seed) {
    const float x = u * float(px), y = v * float(py);
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    const float tx = smoothstep(0, 1, x - fx), ty = smoothstep(0, 1, y - fy);
    const float a = hash2(wrap(ix, px), wrap(iy, py), seed), b = hash2(wrap(ix + 1, px), wrap(iy, py), seed);
    const float c = hash2(wrap(ix, px), wrap(iy + 1, py), seed), d = hash2(wrap(ix + 1, px), wrap(iy + 1, py), seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Fractal sum of tileNoise octaves, about in [0, 1].
inline float fbm(float u, float v, int px, int py, uint32_t seed, int octaves = 4) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * tileNoise(u, v, px, py, seed + uint32_t(o) * 101u);
        norm += amp;
        amp *= 0.5f;
        px *= 2;
        py *= 2;
    }
    return sum / norm;
}

struct Vec2 {
    float x, y;
};

inline float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = p.x - (a.x + dx * t), ey = p.y - (a.y + dy * t);
    return std::sqrt(ex * ex + ey * ey);
}

// Signed distance to a closed polygon: negative inside.
inline float polygonDistance(Vec2 p, const std::vector<Vec2>& poly) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        d = std::min(d, segmentDistance(p, poly[j], poly[i]));
        const Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
}

// Coverage of a shape edge from its signed distance in pixels (one-pixel smooth edge).
inline float coverage(float signedPx) { return std::clamp(0.5f - signedPx, 0.0f, 1.0f); }

}  // namespace assetgen::image
