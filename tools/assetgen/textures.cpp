// Textures: ball skins (equirectangular, 2:1), lamp inserts and glow, bumper cap, rubber /
// metal / wood surfaces (tileable), the dot-matrix panel and its dot, toy outfits and a few
// interface pieces. Shapes are white-ish so the renderer can tint them lit or unlit.
#include <string>

#include "font_data.h"
#include "image.h"

namespace assetgen {
namespace {

using namespace image;

// Paints the textures from formulas: a builder allocates an Image, fills it through Image::each
// with a per-pixel lambda, and returns it. Flat shapes start from a signed distance, negative
// inside, which coverage() turns into an edge; surfaces start from seeded noise. generateTextures
// encodes the results with png() and hands them to Output, along with a JSON list of the ball
// skins, while generatePlayfield writes the board picture separately. The builders share no
// mutable state, so their order is free, but the ball images must stay in the order of
// ballSkinNames.
constexpr float kPi = 3.14159265358979323846f;

// ---- ball skins: u is longitude (0..1 around), v latitude from the north pole (0) to the south (1)

struct SphereDir {
    float lon, lat;  // radians
    float x, y, z;   // unit direction, y up
};
// Samples at pixel centres, so no row lands exactly on a pole or the equator. With h = 128, row 0
// gives a latitude of about 1.558 rather than pi/2, and row 63 gives about +0.012.
SphereDir sphereDir(int x, int y, int w, int h) {
    const float lon = (float(x) + 0.5f) / float(w) * 2 * kPi;
    const float lat = kPi / 2 - (float(y) + 0.5f) / float(h) * kPi;
    return {lon, lat, std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

// A polished sphere's reflection of a room: bright ceiling with two soft lights, dark floor.
float studio(const SphereDir& d, float u, float v) {
    // Blends floor into sky over 0.12 radians around the equator, so the horizon is soft instead
    // of a one-pixel step.
    const float horizon = smoothstep(-0.06f, 0.06f, d.lat);
    float sky = 0.62f + 0.3f * d.lat / (kPi / 2);
    for (const float lon : {1.1f, 3.9f}) {
        // Longitude wraps, so the shorter way round is taken. For the light at 3.9 and a pixel at
        // 0.1 the plain difference is 3.8, but the distance used is about 2.48; without this a
        // glow would be cut at the texture seam.
        float dl = std::fabs(d.lon - lon);
        dl = std::min(dl, 2 * kPi - dl);
        sky += 0.35f * std::exp(-(dl * dl) / 0.05f - (d.lat - 0.6f) * (d.lat - 0.6f) / 0.03f);
    }
    const float floor = 0.18f + 0.08f * fbm(u, v, 8, 4, 7);
    // The sky is capped at 1 because a lamp's centre overshoots: at latitude 0.6 it is about 0.73
    // + 0.35 = 1.08.
    return floor + (std::min(sky, 1.0f) - floor) * horizon;
}

// Plain polished metal with a faint grain: the renderer mirrors the room in
// it, which stays put while the ball rolls (a reflection painted on would turn
// with the ball).
Image ballMetal(Rgba tint, uint32_t seed) {
    Image img(256, 128);
    img.each([&](int x, int y, Rgba& p) {
        const float u = float(x) / float(img.width), v = float(y) / float(img.height);
        // The noise moves the brightness by only 5 percent, which keeps the tint even and leaves
        // the reflections to the renderer.
        const float l = 0.82f * (0.95f + 0.05f * tileNoise(u, v, 64, 32, seed));
        p = {tint.r * l, tint.g * l, tint.b * l, 1};
    });
    return img;
}

Image ballMarble() {
    Image img(256, 128);
    const Rgba deep{0.05f, 0.18f, 0.45f}, light{0.85f, 0.92f, 1.0f}, teal{0.1f, 0.55f, 0.6f};
    img.each([&](int x, int y, Rgba& p) {
        const float u = float(x) / float(img.width), v = float(y) / float(img.height);
        // Three whole sine periods fit around the ball, so the bands meet at the seam; a
        // fractional count would leave a visible join. The noise shifts the phase by up to several
        // radians, which bends the straight bands into veins.
        const float swirl = std::sin(u * 2 * kPi * 3 + fbm(u, v, 4, 2, 21, 5) * 9.0f);
        const float s = 0.5f + 0.5f * swirl;
        // With s from 0 to 1, below 0.2 is pure deep blue, 0.6 to 0.8 pure teal, and above 0.98
        // pure light, so the pale veins stay thin.
        p = mix(mix(deep, teal, smoothstep(0.2f, 0.6f, s)), light, smoothstep(0.8f, 0.98f, s));
        p.a = 1;
    });
    return img;
}

Image ballBeach() {
    // six coloured gores and white caps at the poles
    Image img(256, 128);
    const Rgba gores[6] = {{0.9f, 0.15f, 0.12f}, {1, 1, 1}, {0.1f, 0.35f, 0.85f}, {1, 1, 1}, {1.0f, 0.8f, 0.1f}, {1, 1, 1}};
    img.each([&](int x, int y, Rgba& p) {
        const SphereDir d = sphereDir(x, y, img.width, img.height);
        // Each gore spans 60 degrees, about 42.7 pixels; column 100 gives 2.34 and so gore 2. The
        // min keeps the index inside the six entries.
        const int g = std::min(5, int(float(x) / float(img.width) * 6));
        // The caps begin at about 72 degrees of latitude and cover the points where all the gores
        // converge.
        const float cap = smoothstep(1.25f, 1.28f, std::fabs(d.lat));
        p = mix(gores[g], Rgba{0.97f, 0.97f, 0.95f}, cap);
        p.a = 1;
    });
    return img;
}

Image ballEight() {
    // black ball with a white disc holding an "8", facing longitude 180 degrees
    Image img(256, 128);
    const DotGlyph& eight = dotGlyph('8');
    img.each([&](int x, int y, Rgba& p) {
        const SphereDir d = sphereDir(x, y, img.width, img.height);
        const float u = float(x) / float(img.width), v = float(y) / float(img.height);
        const float base = 0.04f + 0.03f * tileNoise(u, v, 32, 16, 3);
        p = {base, base, base * 1.1f, 1};
        const float cosAng = -d.x;  // centre of the disc at (-1, 0, 0)
        // Rounding can push the cosine slightly past 1, where acos returns NaN, hence the clamp.
        const float ang = std::acos(std::clamp(cosAng, -1.0f, 1.0f));
        const float disc = 1 - smoothstep(0.42f, 0.45f, ang);
        // Besides saving work, this return keeps the digit on one side. East and north are also
        // near zero at the opposite point (1, 0, 0), so without it a second "8" would appear
        // there.
        if (disc <= 0) return;
        p = mix(p, Rgba{0.95f, 0.95f, 0.92f, 1}, disc);
        // tangent coordinates on the disc: east along longitude, north along latitude
        const float east = d.z * -1.0f, north = d.y;  // small-angle frame around (-1, 0, 0)
        // Maps the tangent frame to the 5 by 7 glyph grid, each cell 0.06 square. The disc centre
        // gives gx = 2.5 and gy = 3.5, the middle cell; gy is flipped because glyph rows run
        // downward while north points up.
        const float gx = (east / 0.3f + 0.5f) * 5.0f, gy = (0.5f - north / 0.42f) * 7.0f;
        const int cx = int(std::floor(gx)), cy = int(std::floor(gy));
        // The range test must come before the lookup, since most of the disc lies outside the
        // glyph grid.
        if (cx >= 0 && cx < 5 && cy >= 0 && cy < 7 && eight.rows[cy][cx] == '#') p = {0.05f, 0.05f, 0.05f, 1};
    });
    return img;
}

Image ballRuby() {
    Image img(256, 128);
    img.each([&](int x, int y, Rgba& p) {
        const SphereDir d = sphereDir(x, y, img.width, img.height);
        const float u = float(x) / float(img.width), v = float(y) / float(img.height);
        // The product of sines is zero on 16 meridians and at every sixth of the height, and peaks
        // between them, which gives a grid of bright panes with dark joints. Whole periods in u
        // keep the seam closed.
        const float facet = std::fabs(std::sin(u * 2 * kPi * 8) * std::sin(v * kPi * 6));
        const float l = 0.35f + 0.45f * studio(d, u, v) + 0.2f * facet;
        const float sparkle = hash2(x, y, 77) > 0.995f ? 0.6f : 0.0f;
        // The sparkle goes equally into all three channels, so it reads as white. Only red needs
        // the cap: 0.75 + 0.6 would exceed 1, while green and blue peak near 0.65 and 0.72.
        p = {std::min(1.0f, 0.75f * l + sparkle), 0.05f * l + sparkle, 0.12f * l + sparkle, 1};
    });
    return img;
}

// ---- lamps: a white-ish insert with a brighter centre and a thin darker rim

Image lampShape(const std::vector<Vec2>& poly, float circleRadius = 0) {
    // A positive circleRadius selects a circle about the image centre and ignores poly, so the
    // polygon may then be empty; otherwise poly is in pixel coordinates of the 128 by 128 image.
    Image img(128, 128);
    img.each([&](int x, int y, Rgba& p) {
        const Vec2 q{float(x) + 0.5f, float(y) + 0.5f};
        const float dx = q.x - 64, dy = q.y - 64;
        const float sd = circleRadius > 0 ? std::sqrt(dx * dx + dy * dy) - circleRadius : polygonDistance(q, poly);
        const float a = coverage(sd);
        // Transparent pixels stay white, so texture filtering across the edge does not pull in a
        // dark fringe.
        if (a <= 0) { p = {1, 1, 1, 0}; return; }
        const float centre = 1 - std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 64.0f);
        float l = 0.82f + 0.18f * centre;
        l *= 1 - 0.18f * (1 - smoothstep(-5, -2, sd));  // rim
        p = {l, l, l * 0.98f, a};
    });
    return img;
}

// Alternates outer and inner radius over 2 × points vertices, starting straight up because y grows
// downward. Five points give ten vertices 36 degrees apart, the first at (c.x, c.y - outer).
std::vector<Vec2> starPolygon(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> poly;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = -kPi / 2 + float(i) * kPi / float(points);
        poly.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return poly;
}

// Walks the corners clockwise on screen from the top right, seven points per quarter arc at
// 15-degree steps; the straight sides arise from joining one arc's end to the next one's start. r
// must not exceed half the shorter side, or the corner centres cross over.
std::vector<Vec2> roundedRect(float x0, float y0, float x1, float y1, float r) {
    std::vector<Vec2> poly;
    const Vec2 corners[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 6; ++i) {
            const float a = -kPi / 2 + float(c) * kPi / 2 + float(i) * (kPi / 2) / 6;
            poly.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
        }
    return poly;
}

Image radialGlow(int size, float power) {
    Image img(size, size);
    const float c = float(size) / 2;
    img.each([&](int x, int y, Rgba& p) {
        const float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
        // The cap matters in the image corners, where r would reach about 1.41 and pow would get a
        // negative base, giving NaN for a fractional power. With power 2.2, halfway out has an
        // alpha of about 0.22.
        const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / c);
        p = {1, 1, 1, std::pow(1 - r, power)};
    });
    return img;
}

Image bumperCap() {
    Image img(256, 256);
    const std::vector<Vec2> star = starPolygon({128, 128}, 62, 27, 5);
    img.each([&](int x, int y, Rgba& p) {
        const float dx = float(x) + 0.5f - 128, dy = float(y) + 0.5f - 128;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = coverage(r - 124);
        // domed plastic: light from the upper left
        const float lightDir = (-dx - dy) / (r + 1e-3f) * std::min(1.0f, r / 124);
        float l = 0.78f + 0.12f * lightDir * (r / 124) - 0.1f * (r / 124) * (r / 124);
        // This replaces the dome shading rather than adding to it, so it has to follow the dome
        // formula. The groove then multiplies, and the star is blended last so its flat 0.98
        // covers the dome.
        if (r > 108) l = 0.6f + 0.2f * lightDir;                       // rim
        if (std::fabs(r - 84) < 2.5f) l *= 0.7f;                       // groove
        const float s = coverage(polygonDistance({float(x) + 0.5f, float(y) + 0.5f}, star));
        l = l + (0.98f - l) * s;
        p = {l, l, l, a};
    });
    return img;
}

// ---- surfaces, all tileable

Image rubber() {
    Image img(128, 128);
    img.each([&](int x, int y, Rgba& p) {
        // Dividing by the full width makes column 128 equivalent to column 0, which is what lets
        // periodic noise tile without a repeated column.
        const float u = float(x) / 128.0f, v = float(y) / 128.0f;
        const float n = fbm(u, v, 16, 16, 31, 3);
        const float l = 0.05f + 0.04f * n;
        p = {l, l, l * 1.05f, 1};
    });
    return img;
}

Image metal() {
    Image img(256, 256);
    img.each([&](int x, int y, Rgba& p) {
        const float u = float(x) / 256.0f, v = float(y) / 256.0f;
        // streaks along x: long cells across, fine cells down
        const float streak = 0.6f * tileNoise(u, v, 2, 256, 41) + 0.4f * tileNoise(u, v, 8, 128, 42);
        const float l = 0.62f + 0.16f * streak + 0.04f * fbm(u, v, 8, 8, 43, 2);
        p = {l, l * 1.01f, l * 1.04f, 1};
    });
    return img;
}

Image wood() {
    Image img(512, 512);
    const Rgba dark{0.36f, 0.2f, 0.09f}, light{0.62f, 0.42f, 0.22f};
    img.each([&](int x, int y, Rgba& p) {
        const float u = float(x) / 512.0f, v = float(y) / 512.0f;
        // The factor 14 must stay whole: at u = 1 the fractional part then matches u = 0 and the
        // rings tile.
        const float d = u * 14 + fbm(u, v, 4, 4, 51, 4) * 1.6f;  // rings across x, wobbling
        const float ring = d - std::floor(d);
        const float grain = tileNoise(u, v, 128, 4, 52);
        // The ring value is a sawtooth, so the wood darkens gradually from 0.55 to 0.95 and then
        // snaps back to light, leaving a sharp ring edge. The grain uses 128 cells across but 4
        // down, so its fibres run along y.
        const float t = smoothstep(0.55f, 0.95f, ring) * 0.7f + 0.3f * grain;
        p = mix(light, dark, t);
        p.a = 1;
    });
    return img;
}

// ---- dot-matrix display: 128 × 32 dots of 4 pixels in a 16-pixel bezel

constexpr int kDmdDotsX = 128, kDmdDotsY = 32, kDmdPitch = 4, kDmdBorder = 16;

Image dmdPanel() {
    // Comes to 544 by 160 pixels. Code that lays dots over this panel depends on the same pitch
    // and border.
    Image img(kDmdDotsX * kDmdPitch + 2 * kDmdBorder, kDmdDotsY * kDmdPitch + 2 * kDmdBorder);
    img.each([&](int x, int y, Rgba& p) {
        const int ix = x - kDmdBorder, iy = y - kDmdBorder;
        const bool inside = ix >= 0 && iy >= 0 && ix < kDmdDotsX * kDmdPitch && iy < kDmdDotsY * kDmdPitch;
        if (!inside) {
            // bezel: dark metal with a bevel catching light at the top
            const float edge = std::min({float(x), float(y), float(img.width - 1 - x), float(img.height - 1 - y)});
            // The outermost four pixels step through 0.22, 0.19, 0.16 and 0.13 before the flat
            // 0.1.
            const float bevel = edge < 4 ? 0.22f - 0.03f * edge : 0.1f;
            const float top = y < img.height / 2 ? 0.03f : 0.0f;
            p = {bevel + top, bevel + top, bevel + top + 0.01f, 1};
            return;
        }
        // Offsets from the cell centre are -1.5, -0.5, 0.5 or 1.5. The four inner pixels lie at
        // 0.71, inside the 1.4 radius, and the others at 1.58 or more, outside it; the factor 2
        // below sharpens the edge. The bezel return above keeps the remainders from going
        // negative.
        const float cx = float(ix % kDmdPitch) + 0.5f - kDmdPitch / 2.0f, cy = float(iy % kDmdPitch) + 0.5f - kDmdPitch / 2.0f;
        const float dot = coverage((std::sqrt(cx * cx + cy * cy) - 1.4f) * 2);
        p = mix(Rgba{0.02f, 0.015f, 0.01f, 1}, Rgba{0.13f, 0.06f, 0.02f, 1}, dot);
    });
    return img;
}

Image dmdDot() {
    Image img(32, 32);
    img.each([&](int x, int y, Rgba& p) {
        const float dx = float(x) + 0.5f - 16, dy = float(y) + 0.5f - 16;
        const float r = std::sqrt(dx * dx + dy * dy);
        // Alpha reaches zero at 15, one pixel short of the image's half width, so the soft edge is
        // never clipped by the border.
        p = {1, 1, 1, 1 - smoothstep(9, 15, r)};
    });
    return img;
}

// ---- toy outfits (cloth with weave)

Image outfit(int kind) {
    Image img(128, 128);
    img.each([&](int x, int y, Rgba& p) {
        const float u = float(x) / 128.0f, v = float(y) / 128.0f;
        // A checkerboard of 2 by 2 pixel threads: half stay at 0.92 and the other half are lifted
        // by noise.
        const float weave = 0.92f + 0.08f * (((x / 2 + y / 2) % 2) ? 1.0f : 0.0f) * tileNoise(u, v, 32, 32, 61);
        Rgba c;
        switch (kind) {
            case 0: {  // red coat with a gold button line
                c = {0.62f, 0.08f, 0.07f, 1};
                // Buttons repeat every 64 by 32 pixels with a radius of about 5.5, which puts two
                // columns of four on the cloth.
                const float bx = float(x % 64) - 32, by = float(y % 32) - 16;
                if (bx * bx + by * by < 30) c = {0.95f, 0.78f, 0.25f, 1};
                break;
            }
            case 1:  // sailor stripes
                c = (y / 16) % 2 ? Rgba{0.12f, 0.2f, 0.55f, 1} : Rgba{0.95f, 0.95f, 0.92f, 1};
                break;
            case 2:  // black with a gold sash
                c = {0.08f, 0.08f, 0.09f, 1};
                // The sum wraps at 128, the image size, so the diagonal band continues across the
                // tile edges. For example x = 10, y = 54 sums to 64, the middle of the sash.
                if (std::abs(((x + y) % 128) - 64) < 10) c = {0.85f, 0.65f, 0.2f, 1};
                break;
            // Takes kind 3 and every value not listed above.
            default:  // green check
                c = ((x / 16) + (y / 16)) % 2 ? Rgba{0.1f, 0.45f, 0.2f, 1} : Rgba{0.16f, 0.6f, 0.28f, 1};
                break;
        }
        p = scale(c, weave);
    });
    return img;
}

// ---- interface pieces

Image roundedBox(int w, int h, float radius, Rgba top, Rgba bottom, Rgba border, float borderPx) {
    Image img(w, h);
    // The outline is inset by half a pixel, so it runs through the centres of the outermost
    // pixels. The gradient below divides by h - 1, so h must be at least 2.
    const std::vector<Vec2> box = roundedRect(0.5f, 0.5f, float(w) - 0.5f, float(h) - 0.5f, radius);
    img.each([&](int x, int y, Rgba& p) {
        const float sd = polygonDistance({float(x) + 0.5f, float(y) + 0.5f}, box);
        const float a = coverage(sd);
        Rgba c = mix(top, bottom, float(y) / float(h - 1));
        // Negating the distance selects the band: with borderPx = 3, a pixel 1 inside gives -2 and
        // takes the border colour, while one 10 inside gives 7 and keeps the gradient.
        c = mix(c, border, coverage(-sd - borderPx));  // the band within borderPx of the edge
        // Multiplying, not assigning, preserves a translucent fill such as the panel's 0.88.
        c.a *= a;
        p = c;
    });
    return img;
}

Image coinIcon() {
    Image img(64, 64);
    const std::vector<Vec2> star = starPolygon({32, 32}, 15, 6.5f, 5);
    img.each([&](int x, int y, Rgba& p) {
        const float dx = float(x) + 0.5f - 32, dy = float(y) + 0.5f - 32;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float shade = 0.85f + 0.15f * (-dx - dy) / 45.0f;
        Rgba c = {1.0f * shade, 0.78f * shade, 0.2f * shade, coverage(r - 30)};
        if (r > 24) c = scale(c, 0.82f);
        // The star's points reach 15 pixels, well within the rim at 24, so the two brightness
        // changes never overlap.
        if (coverage(polygonDistance({float(x) + 0.5f, float(y) + 0.5f}, star)) > 0.5f) c = scale(c, 1.12f);
        p = c;
    });
    return img;
}

// ---- the first table's base: a pirate sea chart in a wooden frame

Image playfieldTable1() {
    Image img(512, 1024);
    const Rgba parchment{0.86f, 0.76f, 0.55f}, sea{0.35f, 0.55f, 0.62f}, land{0.7f, 0.58f, 0.36f}, ink{0.25f, 0.16f, 0.08f};
    // Built once before the pixel loop. The 512-pixel wood is repeated by the remainder below,
    // twice down the board's height.
    const Image frame = wood();
    const Vec2 rose{256, 640};
    const std::vector<Vec2> big = starPolygon(rose, 110, 22, 4), small = starPolygon(rose, 70, 16, 8);
    img.each([&](int x, int y, Rgba& p) {
        const float u = float(x) / 512.0f, v = float(y) / 1024.0f;
        if (x < 20 || y < 20 || x >= 492 || y >= 1004) {
            p = frame.at(x % frame.width, y % frame.height);
            return;
        }
        // Noise cell counts are doubled in v because the board is twice as tall as wide, which
        // keeps the blotches from being stretched.
        const float stain = fbm(u, v, 6, 12, 71, 5);
        const float island = fbm(u, v, 3, 6, 72, 5);
        Rgba c = mix(sea, parchment, 0.35f + 0.3f * stain);
        c = mix(c, land, smoothstep(0.6f, 0.62f, island));
        // Inks a narrow band around the 0.6 level where land begins, so the line follows the
        // shore; it must come after the land fill to stay visible.
        if (std::fabs(island - 0.6f) < 0.006f) c = ink;  // coast line
        // rhumb lines from the compass rose
        const float dx = float(x) - rose.x, dy = float(y) - rose.y;
        const float ang = std::atan2(dy, dx);
        // remainder gives the signed offset to the nearest of 16 directions, 22.5 degrees apart.
        // Multiplied by the distance it becomes pixels, so the lines keep an even width: 200
        // pixels out, 0.002 radians is 0.4 and inked, 0.004 is 0.8 and not.
        const float sector = std::fabs(std::remainder(ang, kPi / 8));
        if (sector * std::sqrt(dx * dx + dy * dy) < 0.6f) c = mix(c, ink, 0.35f);
        const float s1 = coverage(polygonDistance({float(x), float(y)}, big));
        const float s2 = coverage(polygonDistance({float(x), float(y)}, small));
        c = mix(c, Rgba{0.55f, 0.12f, 0.08f, 1}, s2 * 0.9f);
        // The four-point star goes over the red eight-point one. Opposite quadrants share a
        // colour, so each arm is split along its axis: the upper arm is parchment on its left half
        // and ink on its right.
        c = mix(c, ((x > rose.x) != (y > rose.y)) ? ink : parchment, s1);
        c.a = 1;
        p = c;
    });
    return img;
}

}  // namespace

const std::vector<std::string>& ballSkinNames() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> names{"steel", "gold", "marble", "beach", "eight", "ruby"};
    return names;
}

void generateTextures(Output& out) {
    // Must match ballSkinNames in order and count: the loop below runs over the names and indexes
    // this array, so an extra name would read past its end.
    const Image balls[] = {ballMetal({0.92f, 0.94f, 0.98f}, 1), ballMetal({1.0f, 0.78f, 0.32f}, 2), ballMarble(),
                           ballBeach(), ballEight(), ballRuby()};
    std::string list = "{\n  \"skins\": [";
    for (size_t i = 0; i < ballSkinNames().size(); ++i) {
        const std::string path = "textures/ball_" + ballSkinNames()[i] + ".png";
        out.write(path, balls[i].png());
        // The comma goes before every entry but the first, so the JSON array has no trailing one.
        list += std::string(i ? ", " : "") + "\"" + path + "\"";
    }
    out.write("textures/ball_skins.json", list + "]\n}\n");

    out.write("textures/lamp_round.png", lampShape({}, 58).png());
    out.write("textures/lamp_arrow.png",
              lampShape({{64, 6}, {120, 62}, {86, 62}, {86, 122}, {42, 122}, {42, 62}, {8, 62}}).png());
    // The centre sits 4 pixels low because a five-point star reaches further up than down: this
    // one spans about y = 6 to 118.
    out.write("textures/lamp_star.png", lampShape(starPolygon({64, 68}, 62, 25, 5)).png());
    out.write("textures/lamp_triangle.png", lampShape({{64, 8}, {122, 116}, {6, 116}}).png());
    out.write("textures/lamp_rect.png", lampShape(roundedRect(8, 34, 120, 94, 14)).png());
    out.write("textures/lamp_glow.png", radialGlow(128, 2.2f).png());

    out.write("textures/bumper_cap.png", bumperCap().png());
    out.write("textures/rubber.png", rubber().png());
    out.write("textures/metal.png", metal().png());
    out.write("textures/wood.png", wood().png());

    out.write("textures/dmd_panel.png", dmdPanel().png());
    out.write("textures/dmd_dot.png", dmdDot().png());

    for (int i = 0; i < 4; ++i) out.write("textures/toy_outfit_" + std::to_string(i) + ".png", outfit(i).png());

    out.write("textures/ui_button.png",
              roundedBox(128, 64, 16, {0.97f, 0.97f, 0.97f, 1}, {0.78f, 0.78f, 0.8f, 1}, {0.5f, 0.5f, 0.55f, 1}, 3).png());
    out.write("textures/ui_panel.png",
              roundedBox(64, 64, 12, {0.1f, 0.12f, 0.17f, 0.88f}, {0.06f, 0.07f, 0.1f, 0.88f}, {0.9f, 0.7f, 0.3f, 1}, 2).png());
    out.write("textures/coin_icon.png", coinIcon().png());
    // The menus' pirate look: parchment in a tarred frame, brass buttons.
    out.write("textures/ui_parchment.png",
              roundedBox(64, 64, 12, {0.95f, 0.87f, 0.68f, 0.97f}, {0.83f, 0.69f, 0.46f, 0.97f}, {0.36f, 0.2f, 0.07f, 1}, 3).png());
    out.write("textures/ui_brass.png",
              roundedBox(128, 64, 18, {1.0f, 0.86f, 0.5f, 1}, {0.8f, 0.56f, 0.2f, 1}, {0.3f, 0.17f, 0.05f, 1}, 3).png());
}

void generatePlayfield(Output& out) { out.write("textures/playfield_table1.png", playfieldTable1().png()); }

}  // namespace assetgen
