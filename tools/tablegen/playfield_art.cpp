// The printed playfield of the first table: an old sea chart with the lanes,
// arrows and lamp inserts printed where the scene puts them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assetgen/font_data.h"
#include "assetgen/image.h"
#include "tablegen/layout.h"
#include "tablegen/table1.h"

namespace tablegen {
namespace {

namespace L = layout;
using assetgen::image::coverage;
using assetgen::image::fbm;
using assetgen::image::Image;
using assetgen::image::mix;
using assetgen::image::polygonDistance;
using assetgen::image::Rgba;
using assetgen::image::segmentDistance;
using V = assetgen::image::Vec2;

// Paints the playfield picture in layers and returns it as PNG bytes. paintChart first sets every
// pixel to the sea chart; a Painter then blends shapes over it, each given in playfield units and
// turned into pixels by one shared scale. Painter's shapes all end in fill, which takes a bounding
// box and a signed distance that is negative inside. Later shapes cover earlier ones, so the order
// of calls in table1PlayfieldPng decides what stays visible. Most positions come from layout.h,
// and those follow a change there.
Rgba hex(unsigned rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, a};
}

// Paints in playfield units; the image's first row is the apron end (texture v = 0 at z = -5).
class Painter {
public:
    // One scale serves both axes, so the image has to be twice as high as it is wide, like the 5
    // by 10 unit playfield. At 512 pixels wide a unit is 102.4 pixels. The image is held by
    // reference and must outlive the painter.
    explicit Painter(Image& img) : img_(img), ppu_(float(img.width) / (2 * L::kHalfWidth)) {}

    // z is not flipped, since row 0 is the apron end: at 512 by 1024 the point (0, 0) lands on
    // pixel (256, 512).
    V toPx(P2 p) const { return {(p.x + L::kHalfWidth) * ppu_, (p.z + L::kHalfLength) * ppu_}; }
    float px(float units) const { return units * ppu_; }

    // Fills the region whose signed distance (in units) `sd` gives, with a smooth edge.
    template <class SD>
    void fill(P2 lo, P2 hi, const Rgba& c, SD sd) {
        // The box limits the work to nearby pixels, with 2 extra on each side for the soft edge,
        // and is clipped to the image. It also bounds the shape: a distance that stays negative
        // beyond the box is cut off there, which the apron band relies on for its sides.
        const V a = toPx(lo), b = toPx(hi);
        const int x0 = std::max(0, int(std::floor(std::min(a.x, b.x))) - 2);
        const int x1 = std::min(img_.width - 1, int(std::ceil(std::max(a.x, b.x))) + 2);
        const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y))) - 2);
        const int y1 = std::min(img_.height - 1, int(std::ceil(std::max(a.y, b.y))) + 2);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Samples at the pixel's centre, the inverse of toPx.
                const P2 p{(float(x) + 0.5f) / ppu_ - L::kHalfWidth, (float(y) + 0.5f) / ppu_ - L::kHalfLength};
                // The distance is scaled to pixels before coverage sees it, so the edge's softness
                // does not depend on the size of a unit.
                img_.blend(x, y, c, coverage(sd(p) * ppu_));
            }
    }
    void disc(P2 c, float r, const Rgba& col) {
        fill({c.x - r, c.z - r}, {c.x + r, c.z + r}, col, [&](P2 p) { return std::hypot(p.x - c.x, p.z - c.z) - r; });
    }
    void ring(P2 c, float r, float w, const Rgba& col) {
        // r is the middle of the band and w its full width, so the paint runs from r - w / 2 to r
        // + w / 2.
        fill({c.x - r - w, c.z - r - w}, {c.x + r + w, c.z + r + w}, col,
             [&](P2 p) { return std::fabs(std::hypot(p.x - c.x, p.z - c.z) - r) - w / 2; });
    }
    void line(P2 a, P2 b, float w, const Rgba& col) {
        // Distance to the segment less half the width gives round ends, which reach w / 2 past a
        // and b.
        fill({std::min(a.x, b.x) - w, std::min(a.z, b.z) - w}, {std::max(a.x, b.x) + w, std::max(a.z, b.z) + w}, col,
             [&](P2 p) { return segmentDistance({p.x, p.z}, {a.x, a.z}, {b.x, b.z}) - w / 2; });
    }
    void polygon(const std::vector<P2>& pts, const Rgba& col) {
        std::vector<V> poly;
        // Starts inside out, so the first point sets both corners.
        P2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (auto p : pts) {
            poly.push_back({p.x, p.z});
            lo = {std::min(lo.x, p.x), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.z, p.z)};
        }
        fill(lo, hi, col, [&](P2 p) { return polygonDistance({p.x, p.z}, poly); });
    }
    // An arrow centred on `c`, pointing `deg` degrees from up-the-table towards +x.
    void arrow(P2 c, float size, float deg, const Rgba& col) {
        const float a = deg * float(M_PI) / 180.0f;
        // f points along the arrow and s to its right: at 0 degrees they are (0, 1) and (1, 0), at
        // 90 degrees (1, 0) and (0, -1).
        const P2 f{std::sin(a), std::cos(a)}, s{std::cos(a), -std::sin(a)};
        auto at = [&](float u, float v) { return P2{c.x + f.x * u + s.x * v, c.z + f.z * u + s.z * v}; };
        // Runs from the tip down one side and back up the other. The arrow is 2 × size long and
        // 1.5 × size wide at the barbs, so size 0.2 gives 0.4 by 0.3 units.
        polygon({at(size, 0), at(-size * 0.2f, size * 0.75f), at(-size * 0.05f, size * 0.3f), at(-size, size * 0.3f),
                 at(-size, -size * 0.3f), at(-size * 0.05f, -size * 0.3f), at(-size * 0.2f, -size * 0.75f)},
                col);
    }

private:
    Image& img_;
    float ppu_;
};

void paintChart(Image& img) {
    const Rgba sea = hex(0x2F6F86), deep = hex(0x1C4257), sand = hex(0xD8BC84), sandDark = hex(0xB08D55);
    img.each([&](int x, int y, Rgba& c) {
        const float u = (float(x) + 0.5f) / float(img.width), v = (float(y) + 0.5f) / float(img.height);
        const float n = fbm(u, v, 4, 8, 11u, 5);
        // An island runs up the middle of the chart; the sea shows at the sides and the apron.
        const float dx = (u - 0.47f) * 2.0f, dy = (v - 0.52f) * 1.25f;
        // Positive is land, negative is sea, zero the shore. The noise moves the shore in and out:
        // at n = 0.5 it adds nothing, and at v = 0.52 land then runs from about u = 0.10 to 0.84.
        const float island = 0.78f - std::sqrt(dx * dx * 1.1f + dy * dy) + (n - 0.5f) * 0.35f;
        // Blends from water to land while island goes from 0 to 0.04, which keeps the shore sharp
        // without a hard step.
        const float coast = std::clamp(island * 25.0f, 0.0f, 1.0f);
        const Rgba water = mix(deep, sea, std::clamp(0.4f + n * 0.8f, 0.0f, 1.0f));
        const Rgba land = mix(sandDark, sand, std::clamp(0.3f + n, 0.0f, 1.0f));
        c = mix(water, land, coast);
        // Surf line along the coast.
        const float surf = std::exp(-std::pow(island * 60.0f, 2.0f));
        c = mix(c, hex(0xEFE6D0), surf * 0.6f);
    });
}

// Printed lettering in the display's dot style, centred on `c`, `pitch` units per dot.
void lettering(Painter& p, const std::string& text, P2 c, float pitch, const Rgba& ink) {
    // Each character advances 6 dots, and the gap after the last one is taken off so the text
    // centres properly. Ten characters at a pitch of 0.04 are 2.36 units wide.
    const float width = float(text.size()) * 6.0f * pitch - pitch;
    for (size_t i = 0; i < text.size(); ++i) {
        const assetgen::DotGlyph& g = assetgen::dotGlyph(text[i]);
        for (int row = 0; row < assetgen::kDotRows; ++row)
            for (int col = 0; col < assetgen::kDotCols; ++col) {
                if (g.rows[row][col] != '#') continue;
                const float x = c.x - width / 2 + (float(i) * 6.0f + float(col) + 0.5f) * pitch;
                const float z = c.z + (3.5f - float(row)) * pitch;  // first glyph row at the top
                // A radius of 0.45 pitch leaves a thin gap between neighbouring dots.
                p.disc({x, z}, pitch * 0.45f, ink);
            }
    }
}

}  // namespace

std::vector<uint8_t> table1PlayfieldPng(int width) {
    Image img(width, width * 2, hex(0x000000));
    paintChart(img);
    Painter p(img);
    const Rgba ink = hex(0x3A2412, 0.85), faint = hex(0x3A2412, 0.35), red = hex(0xA0241C, 0.9);
    const Rgba gold = hex(0xE8B83A, 0.95), cream = hex(0xF4ECD6, 0.95), black = hex(0x120C08, 0.95);

    // Chart grid lines.
    for (float x = -2.0f; x <= 2.0f; x += 1.0f) p.line({x, -5}, {x, 5}, 0.01f, faint);
    for (float z = -4.0f; z <= 4.0f; z += 1.0f) p.line({-2.5f, z}, {2.5f, z}, 0.01f, faint);

    // Shooter lane: dark planks.
    p.fill({L::kLaneWallX, -5}, {2.5f, L::kLaneTopZ}, hex(0x2A1A0E),
           [](P2 q) { return std::max(L::kLaneWallX - q.x, q.z - L::kLaneTopZ); });
    for (float z = -4.0f; z < L::kLaneTopZ - 0.5f; z += 0.6f) p.arrow({L::kLaneX, z}, 0.13f, 0, hex(0xE8B83A, 0.5));

    // Apron and drain: black band with a red stripe.
    p.fill({-2.5f, -5}, {L::kLaneWallX, -4.35f}, hex(0x140E0A), [](P2 q) { return q.z + 4.35f; });
    p.line({-2.5f, -4.35f}, {L::kLaneWallX, -4.35f}, 0.04f, red);

    // Top lanes: printed lane bands and rollover rings.
    const auto& g = L::topLaneGuides();
    for (size_t i = 0; i + 1 < g.size(); ++i) {
        const float cx = (g[i] + g[i + 1]) / 2;
        p.fill({g[i], L::kTopLaneBottomZ - 0.3f}, {g[i + 1], L::kTopLaneTopZ}, hex(0x6B1C14, 0.55),
               [&](P2 q) { return std::max(std::fabs(q.x - cx) - 0.22f, std::fabs(q.z - 3.7f) - 0.55f); });
        p.ring({cx, L::kTopRolloverZ}, 0.1f, 0.03f, gold);
        p.arrow({cx, L::kTopRolloverZ - 0.42f}, 0.1f, 180, cream);
    }
    // Inlanes and outlanes: lane bands.
    const auto lg = L::leftGuide();
    auto laneBand = [&](float x0, float x1, const Rgba& c) {
        const float cx = (x0 + x1) / 2, hw = std::fabs(x1 - x0) / 2 - 0.05f;
        p.fill({std::min(x0, x1), -2.9f}, {std::max(x0, x1), -1.3f}, c,
               [&](P2 q) { return std::max(std::fabs(q.x - cx) - hw, std::fabs(q.z + 2.1f) - 0.75f); });
    };
    laneBand(-L::kHalfWidth, lg[0].x, hex(0x7A1A14, 0.6));
    laneBand(lg[0].x, L::leftSling()[0].x, hex(0x1A4A6A, 0.6));
    laneBand(mirror(lg[0], L::kCentreX).x, L::kLaneWallX, hex(0x7A1A14, 0.6));
    laneBand(mirror(lg[0], L::kCentreX).x, mirror(L::leftSling()[0], L::kCentreX).x, hex(0x1A4A6A, 0.6));

    // Flipper-return area: a dark triangle under each slingshot.
    for (int side = 0; side < 2; ++side) {
        std::vector<P2> tri = L::leftSling();
        if (side) for (auto& q : tri) q = mirror(q, L::kCentreX);
        p.polygon(tri, hex(0x1E120A, 0.9));
    }

    // Compass rose in the middle, the skull above it, the treasure cross by the drop targets.
    const P2 compass{L::kCentreX, -0.55f};
    p.ring(compass, 0.5f, 0.025f, ink);
    p.ring(compass, 0.42f, 0.012f, ink);
    for (int k = 0; k < 8; ++k) {
        const float a = float(k) * float(M_PI) / 4.0f;
        const float len = (k % 2 == 0) ? 0.55f : 0.32f;
        const P2 tip{compass.x + std::sin(a) * len, compass.z + std::cos(a) * len};
        const P2 l{compass.x + std::sin(a + 0.35f) * 0.09f, compass.z + std::cos(a + 0.35f) * 0.09f};
        const P2 r{compass.x + std::sin(a - 0.35f) * 0.09f, compass.z + std::cos(a - 0.35f) * 0.09f};
        p.polygon({tip, l, compass}, k == 0 ? red : ink);
        p.polygon({tip, compass, r}, k == 0 ? hex(0xD04030, 0.9) : cream);
    }
    const P2 skull{-0.15f, 0.72f};
    p.disc(skull, 0.26f, cream);
    p.fill({skull.x - 0.16f, skull.z - 0.36f}, {skull.x + 0.16f, skull.z - 0.1f}, cream,
           [&](P2 q) { return std::max(std::fabs(q.x - skull.x) - 0.14f, std::fabs(q.z - (skull.z - 0.22f)) - 0.12f); });
    p.disc({skull.x - 0.1f, skull.z - 0.02f}, 0.075f, black);
    p.disc({skull.x + 0.1f, skull.z - 0.02f}, 0.075f, black);
    p.polygon({{skull.x, skull.z - 0.1f}, {skull.x - 0.04f, skull.z - 0.18f}, {skull.x + 0.04f, skull.z - 0.18f}}, black);
    for (int t = -2; t <= 2; ++t) p.line({skull.x + 0.05f * float(t), skull.z - 0.27f}, {skull.x + 0.05f * float(t), skull.z - 0.34f}, 0.015f, black);
    p.line({skull.x - 0.45f, skull.z - 0.6f}, {skull.x + 0.45f, skull.z + 0.2f}, 0.07f, cream);
    p.line({skull.x + 0.45f, skull.z - 0.6f}, {skull.x - 0.45f, skull.z + 0.2f}, 0.07f, cream);
    const P2 cross{1.05f, 0.35f};
    p.line({cross.x - 0.16f, cross.z - 0.16f}, {cross.x + 0.16f, cross.z + 0.16f}, 0.07f, red);
    p.line({cross.x - 0.16f, cross.z + 0.16f}, {cross.x + 0.16f, cross.z - 0.16f}, 0.07f, red);
    // The dotted trail from the orbit to the treasure.
    for (float t = 0.0f; t <= 1.0f; t += 0.07f) {
        const P2 a{L::kOrbitWallX + 0.2f, L::kOrbitBottomZ - 0.2f}, b{cross.x - 0.25f, cross.z - 0.1f};
        const P2 m{a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t - std::sin(t * float(M_PI)) * 0.45f};
        p.disc(m, 0.025f, ink);
    }

    // Bumper pads and lamp inserts: dark rings under every lamp of the scene.
    for (const auto& b : L::bumpers()) p.ring(b.at, L::kBumperRadius + 0.1f, 0.04f, gold);
    auto insert = [&](P2 c, float r) {
        p.disc(c, r + 0.03f, hex(0x140C06, 0.9));
        p.ring(c, r + 0.035f, 0.015f, gold);
    };
    insert(L::kExtraBallLamp, 0.11f);
    insert(L::kBallSaverLamp, 0.12f);
    for (auto m : L::multiplierLamps()) insert(m, 0.075f);
    for (const auto& a : L::arrows()) {
        p.arrow(a.at, 0.2f, a.degrees, hex(0x140C06, 0.85));
        insert(a.at, 0.07f);
    }
    insert({-1.55f, -2.35f}, 0.06f);
    insert(mirror({-1.55f, -2.35f}, L::kCentreX), 0.06f);
    insert({-2.25f, 0.6f}, 0.07f);
    for (auto t : L::targetLamps()) insert(t, 0.06f);
    // The kickout hole's lamp, and a gold ring round the saucer.
    insert(L::kKickoutLamp, 0.07f);
    p.ring(L::kKickoutHole, 0.22f, 0.03f, gold);
    // Shoot-again banner round the ball-saver lamp, and the table's name on the apron.
    p.ring(L::kBallSaverLamp, 0.24f, 0.03f, hex(0x30A0FF, 0.8));
    lettering(p, "SHOOT AGAIN", {L::kBallSaverLamp.x, L::kBallSaverLamp.z - 0.36f}, 0.022f, hex(0x8FD0FF, 0.9));
    lettering(p, "SKULL COVE", {L::kCentreX, -4.53f}, 0.04f, gold);
    lettering(p, "EXTRA BALL", {L::kExtraBallLamp.x, L::kExtraBallLamp.z - 0.22f}, 0.018f, cream);
    return img.png();
}

}  // namespace tablegen
