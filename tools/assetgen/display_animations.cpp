// Display animations: the frames the missions' dot-matrix animations show, one
// picture per frame. Each is a grid of dots (lit orange, dim, or dark) drawn
// from a small pirate picture above a word, the way a dot-matrix display would.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "display_animations.h"
#include "font_data.h"
#include "image.h"

namespace assetgen {
namespace {

using namespace image;

constexpr float kPi = 3.14159265358979323846f;
constexpr int kPitch = 4;  // pixels per dot

// One frame as dot brightness, 0 dark .. 1 fully lit.
struct Dots {
    std::vector<float> v = std::vector<float>(size_t(kDisplayDotsX) * kDisplayDotsY, 0.0f);
    void set(int x, int y, float b) {
        if (x < 0 || y < 0 || x >= kDisplayDotsX || y >= kDisplayDotsY) return;
        float& d = v[size_t(y) * kDisplayDotsX + size_t(x)];
        d = std::max(d, b);
    }
    float at(int x, int y) const { return v[size_t(y) * kDisplayDotsX + size_t(x)]; }
    // Every dot whose centre lies inside the shape.
    void fill(const std::function<bool(float, float)>& inside, float b = 1.0f) {
        for (int y = 0; y < kDisplayDotsY; ++y)
            for (int x = 0; x < kDisplayDotsX; ++x)
                if (inside(float(x), float(y))) set(x, y, b);
    }
    void disc(float cx, float cy, float r, float b = 1.0f) {
        fill([&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, b);
    }
    void ring(float cx, float cy, float r0, float r1, float b = 1.0f) {
        fill([&](float x, float y) {
            const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            return d >= r0 && d <= r1;
        }, b);
    }
    void box(int x0, int y0, int x1, int y1, float b = 1.0f) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, b);
    }
    void line(float x0, float y0, float x1, float y1, float w, float b = 1.0f) {
        fill([&](float x, float y) {
            const float dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
            const float t = l2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / l2, 0.0f, 1.0f) : 0.0f;
            const float px = x0 + t * dx - x, py = y0 + t * dy - y;
            return px * px + py * py <= w * w;
        }, b);
    }
    void clear(std::function<bool(float, float)> inside) {
        for (int y = 0; y < kDisplayDotsY; ++y)
            for (int x = 0; x < kDisplayDotsX; ++x)
                if (inside(float(x), float(y))) v[size_t(y) * kDisplayDotsX + size_t(x)] = 0;
    }
    // Text in the dot font, `scale` dots per font dot, centred on column `cx`, top at row `top`.
    void text(const std::string& s, int cx, int top, int scale, float b = 1.0f) {
        const int advance = (kDotCols + 1) * scale;
        int x = cx - (int(s.size()) * advance - scale) / 2;
        for (char c : s) {
            const DotGlyph& g = dotGlyph(c);
            for (int r = 0; r < kDotRows; ++r)
                for (int k = 0; k < kDotCols; ++k)
                    if (g.rows[r][k] == '#') box(x + k * scale, top + r * scale, x + k * scale + scale - 1, top + r * scale + scale - 1, b);
            x += advance;
        }
    }
};

// The word under the picture: large when it fits, small otherwise.
void word(Dots& d, const std::string& s, float b = 1.0f) {
    const int scale = int(s.size()) * (kDotCols + 1) * 2 <= kDisplayDotsX ? 2 : 1;
    d.text(s, kDisplayDotsX / 2, scale == 2 ? 46 : 52, scale, b);
}

// ---- pictures, one per mission; `f` is the frame number 0 .. kDisplayFrames-1

constexpr int kCx = kDisplayDotsX / 2;

void skull(Dots& d, float cx, float cy, float s) {
    d.disc(cx, cy, 11 * s);
    d.box(int(cx - 6 * s), int(cy + 8 * s), int(cx + 6 * s), int(cy + 14 * s));
    d.clear([&](float x, float y) {
        const float ex = std::fabs(x - cx) - 5 * s, ey = y - cy + 1 * s;
        return ex * ex + ey * ey <= 9 * s * s || (std::fabs(x - cx) <= 1.2f * s && y > cy + 4 * s && y < cy + 7 * s) ||
               (y > cy + 10 * s && y < cy + 14 * s && int(x) % 3 == 0);
    });
}

void dropTargets(Dots& d, int f) {
    // Three targets in a row; one more drops into the playfield each frame.
    for (int i = 0; i < 3; ++i) {
        const int x = kCx - 30 + i * 22;
        const bool down = i < f;
        if (down) d.box(x, 36, x + 14, 39, 0.35f);
        else d.box(x, 8, x + 14, 38);
    }
    d.box(kCx - 40, 40, kCx + 40, 41, 0.5f);
}

void litWord(Dots& d, int f) {
    // The top lanes spell RUM: a letter lights with each lane, then it flashes.
    const std::string w = "RUM";
    for (int i = 0; i < 3; ++i) {
        const bool lit = f == 3 || i < f;
        d.text(std::string(1, w[size_t(i)]), kCx - 26 + i * 26, 6, 4, lit ? 1.0f : 0.22f);
    }
}

void bumpers(Dots& d, int f) {
    skull(d, kCx, 19, 1.2f);
    const float r = 16.0f + 4.0f * float(f);
    for (int k = 0; k < 12; ++k) {
        const float a = float(k) * kPi / 6 + 0.2f * float(f);
        d.line(kCx + std::cos(a) * r, 21 + std::sin(a) * r * 0.8f, kCx + std::cos(a) * (r + 5), 21 + std::sin(a) * (r + 5) * 0.8f,
               0.6f, 0.7f);
    }
}

void spinner(Dots& d, int f) {
    // A ship's wheel turning.
    const float cx = kCx, cy = 21, a0 = float(f) * kPi / 16;
    d.ring(cx, cy, 13, 15.5f);
    d.disc(cx, cy, 4);
    for (int k = 0; k < 8; ++k) {
        const float a = a0 + float(k) * kPi / 4;
        d.line(cx, cy, cx + std::cos(a) * 20, cy + std::sin(a) * 20, 1.0f);
        d.disc(cx + std::cos(a) * 20, cy + std::sin(a) * 20, 1.8f);
    }
}

void hole(Dots& d, int f) {
    // A coin falls into an open chest.
    d.box(kCx - 20, 26, kCx + 20, 42);
    d.clear([&](float x, float y) { return x > kCx - 18 && x < kCx + 18 && y > 28 && y < 40; });
    d.box(kCx - 18, 30, kCx + 18, 31, 0.6f);
    d.box(kCx - 3, 32, kCx + 3, 36);
    d.line(kCx - 20, 26, kCx - 26, 12, 1.0f);
    d.line(kCx + 20, 26, kCx + 26, 12, 1.0f);
    d.line(kCx - 26, 12, kCx + 26, 12, 1.0f);
    const float y = 2.0f + 7.0f * float(f);
    d.ring(kCx, y, 2.5f, 4.2f);
}

void hurry(Dots& d, int f) {
    // An hourglass: the sand runs from the top bulb into the bottom one.
    const float cx = kCx, top = 3, mid = 22, bot = 41;
    d.line(cx - 13, top, cx + 13, top, 0.9f);
    d.line(cx - 13, bot, cx + 13, bot, 0.9f);
    d.line(cx - 12, top, cx + 12, bot, 0.7f);
    d.line(cx + 12, top, cx - 12, bot, 0.7f);
    const float level = float(f) / 3.0f;
    d.fill([&](float x, float y) {
        // Sand stays inside the glass: the bulbs end at its top and bottom rims.
        if (y <= top || y >= bot) return false;
        const float half = std::fabs(y - mid) / (mid - top) * 12 - 1.5f;
        if (std::fabs(x - cx) > half) return false;
        if (y < mid) return y > top + 2 + (mid - top - 2) * level;
        return y > bot - 1 - (bot - mid - 1) * level;
    }, 0.8f);
    if (f < 3) d.line(cx, mid, cx, bot - 2, 0.4f, 0.8f);
}

void multiball(Dots& d, int f) {
    // A cannon fires three balls, one after another.
    d.line(12, 36, 30, 26, 4.0f);
    d.disc(16, 38, 4.5f);
    for (int i = 0; i < 3; ++i) {
        const float t = float(f - i) / 3.0f + 0.25f;
        if (t <= 0) continue;
        const float x = 30 + t * 62, y = 26 - std::sin(t * kPi) * 20;
        d.disc(x, y, 4.0f);
    }
    if (f > 0) d.ring(33, 24, 3, 5.5f, 0.5f);
}

void skillshot(Dots& d, int f) {
    // Crosshairs close on the treasure's cross.
    const float cx = kCx, cy = 21, r = 20.0f - 3.0f * float(f);
    d.ring(cx, cy, r - 1.2f, r);
    d.line(cx - r - 4, cy, cx - r + 5, cy, 0.6f);
    d.line(cx + r - 5, cy, cx + r + 4, cy, 0.6f);
    d.line(cx, cy - r - 4, cx, cy - r + 5, 0.6f);
    d.line(cx, cy + r - 5, cx, cy + r + 4, 0.6f);
    d.line(cx - 5, cy - 5, cx + 5, cy + 5, 1.0f, f == 3 ? 1.0f : 0.6f);
    d.line(cx - 5, cy + 5, cx + 5, cy - 5, 1.0f, f == 3 ? 1.0f : 0.6f);
}

void kickback(Dots& d, int f) {
    // An anchor hauled up, with an arrow pointing back into play.
    const float y = 20.0f - 4.0f * float(f);
    d.line(kCx, y - 10, kCx, y + 14, 1.2f);
    d.ring(kCx, y - 13, 2, 3.5f);
    d.line(kCx - 8, y - 5, kCx + 8, y - 5, 1.0f);
    d.fill([&](float x, float yy) {
        const float dx = x - kCx, dy = yy - (y + 6);
        const float r = std::sqrt(dx * dx + dy * dy);
        return dy > 0 && r > 9 && r < 11;
    });
    for (int k = 0; k < 3; ++k) {
        const int ax = 12 + ((k * 8 + f * 4) % 24);
        d.line(float(ax), 34, float(ax) + 5, 29, 0.7f, 0.6f);
        d.line(float(ax) + 5, 29, float(ax) + 10, 34, 0.7f, 0.6f);
    }
}

// The picture's frame as an image: every dot a round spot on the dark glass.
Image render(const Dots& d) {
    Image img(kDisplayDotsX * kPitch, kDisplayDotsY * kPitch);
    const Rgba glass{0.02f, 0.015f, 0.01f, 1}, dim{0.13f, 0.06f, 0.02f, 1}, lit{1.0f, 0.55f, 0.12f, 1};
    img.each([&](int x, int y, Rgba& p) {
        const float b = d.at(x / kPitch, y / kPitch);
        const float cx = float(x % kPitch) + 0.5f - kPitch / 2.0f, cy = float(y % kPitch) + 0.5f - kPitch / 2.0f;
        const float dot = std::clamp((1.5f - std::sqrt(cx * cx + cy * cy)) * 2.0f, 0.0f, 1.0f);
        p = mix(glass, mix(dim, lit, b), dot);
    });
    return img;
}

}  // namespace

const std::vector<DisplayAnimation>& displayAnimations() {
    static const std::vector<DisplayAnimation> list = {
        {"drop_targets", "BOARD 'EM"}, {"lit_word", "RUM LANES"}, {"bumpers", "BUMPERS"},
        {"spinner", "SPINNER"},        {"hole", "TREASURE"},     {"hurry", "HURRY UP"},
        {"multiball", "MULTIBALL"},    {"skillshot", "SKILL SHOT"}, {"kickback", "KICKBACK"},
    };
    return list;
}

std::string displayFramePath(const std::string& name, int frame) {
    return "textures/dmd_anim_" + name + "_" + std::to_string(frame) + ".png";
}

void generateDisplayAnimations(Output& out) {
    using Picture = void (*)(Dots&, int);
    const Picture pictures[] = {dropTargets, litWord, bumpers, spinner, hole, hurry, multiball, skillshot, kickback};
    const auto& list = displayAnimations();
    for (size_t i = 0; i < list.size(); ++i)
        for (int f = 0; f < kDisplayFrames; ++f) {
            Dots d;
            pictures[i](d, f);
            // The word blinks on the last frame, as a display calls for attention.
            word(d, list[i].word, f == kDisplayFrames - 1 ? 0.45f : 1.0f);
            out.write(displayFramePath(list[i].name, f), render(d).png());
        }
}

}  // namespace assetgen
