// The coin mini-game's sprites: a turning island of deck planks, the little
// pirate who jumps on it, the barrels and the hut it carries, the night sky
// behind, and the buttons. Drawn as signed-distance shapes with smooth edges.
#include <cmath>
#include <string>

#include "assetgen.h"
#include "image.h"

namespace assetgen {
namespace {

using namespace image;

// Draws the mini-game's sprites pixel by pixel and writes each as a PNG. Every sprite function
// fills its own Image, which starts transparent, and works from distances in pixels that are
// negative inside a shape; coverage turns them into a soft edge. Some sprites choose one final
// colour per pixel and set its alpha, others blend shape over shape, so there the order of the
// calls decides what lies in front. Nothing is shared between sprites and the noise seeds are
// fixed, so a rerun draws the same pictures.
constexpr float kPiF = 3.14159265f;

// Negative inside, zero on the rim. A point 61 pixels from the centre of a circle of radius 60
// gives 1, which coverage turns into 0.
float circleDist(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// The disc: round deck planks with a rope rim and a hub, so its turning shows.
Image disc() {
    const int n = 512;
    Image img(n, n);
    const float c = n * 0.5f, r = n * 0.5f - 2;
    img.each([&](int x, int y, Rgba& p) {
        const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
        const float d = circleDist(fx, fy, c, c, r);
        // Coverage is already 0 from half a pixel outside, so stopping here loses nothing and
        // leaves the pixel transparent.
        if (d > 1) return;
        const float ang = std::atan2(fy - c, fx - c), rad = std::hypot(fx - c, fy - c);
        // eight planks as wedges, grain along the radius
        const float wedge = std::fmod((ang + kPiF) / (2 * kPiF) * 8.0f, 1.0f);
        // Turns the wedge fraction into arc length to the nearest plank edge, so the dark seam
        // stays about four pixels wide at every radius instead of fanning out.
        const float seam = std::min(wedge, 1 - wedge) * rad * 2 * kPiF / 8;
        // The wedge fraction restarts at each plank, so all eight carry the same grain.
        const float grain = fbm(rad / float(n), wedge * 0.25f, 8, 4, 17u);
        Rgba wood{0.55f + 0.15f * grain, 0.34f + 0.1f * grain, 0.17f + 0.05f * grain, 1};
        if (seam < 2.0f) wood = scale(wood, 0.55f);
        // Rim and hub come after the planks because each overwrites the colour chosen before it.
        // The rope's 90 is a whole number, so the twist meets itself where the angle jumps from pi
        // to -pi.
        if (rad > r - 22) {
            // the rope rim, twisted
            const float twist = 0.5f + 0.5f * std::sin(ang * 90 + rad * 0.6f);
            wood = {0.82f - 0.2f * twist, 0.7f - 0.2f * twist, 0.45f - 0.15f * twist, 1};
        }
        if (rad < 40) wood = rad < 30 ? Rgba{0.75f, 0.62f, 0.2f, 1} : Rgba{0.3f, 0.2f, 0.1f, 1};
        p = wood;
        // Only alpha fades at the edge; the colour stays at full strength, so no dark fringe
        // appears when the sprite is drawn over something.
        p.a = coverage(d);
    });
    return img;
}

// The pirate: boots, striped shirt, head with a red bandana and an eye patch.
Image pirate() {
    const int w = 128, h = 192;
    Image img(w, h);
    // Blends one single-coloured shape over what is already there, so the calls below run from
    // back to front.
    auto paint = [&](auto dist, Rgba col) {
        img.each([&](int x, int y, Rgba&) {
            const float d = dist(float(x) + 0.5f, float(h - 1 - y) + 0.5f);  // y up
            img.blend(x, y, col, coverage(d));
        });
    };
    // The larger of the two axis distances is the distance to a box: this boot spans x 34 to 58
    // and y 0 to 24.
    paint([](float x, float y) { return std::max(std::fabs(x - 46) - 12, std::fabs(y - 12) - 12); }, {0.1f, 0.08f, 0.07f, 1});
    paint([](float x, float y) { return std::max(std::fabs(x - 82) - 12, std::fabs(y - 12) - 12); }, {0.1f, 0.08f, 0.07f, 1});
    paint([](float x, float y) { return std::max(std::fabs(x - 64) - 30, std::fabs(y - 36) - 14); }, {0.2f, 0.25f, 0.45f, 1});
    // The shirt has its own loop because paint takes one colour per shape. Taking 6 off the
    // distance grows the box to x 24 to 104 and y 42 to 122, overlapping the trousers and the
    // head.
    img.each([&](int x, int y, Rgba&) {
        const float fx = float(x) + 0.5f, fy = float(h - 1 - y) + 0.5f;
        const float d = std::max(std::fabs(fx - 64) - 34, std::fabs(fy - 82) - 34) - 6;
        // Bands ten pixels high: heights 50 to 60 give 5, odd, so red; 60 to 70 give 6, so light.
        const bool stripe = int(fy / 10) % 2 == 0;
        img.blend(x, y, stripe ? Rgba{0.92f, 0.9f, 0.85f, 1} : Rgba{0.75f, 0.12f, 0.12f, 1}, coverage(d));
    });
    paint([](float x, float y) { return circleDist(x, y, 64, 146, 32); }, {0.95f, 0.78f, 0.62f, 1});
    // The maximum keeps only what both shapes share: the part of the circle above height 160. Its
    // radius of 34 against the head's 32 lets the cloth stand out a little.
    paint([](float x, float y) { return std::max(circleDist(x, y, 64, 150, 34), 160 - y); }, {0.8f, 0.1f, 0.1f, 1});
    paint([](float x, float y) { return circleDist(x, y, 76, 144, 7); }, {0.05f, 0.05f, 0.05f, 1});
    paint([](float x, float y) { return segmentDistance({x, y}, {50, 158}, {84, 138}) - 2; }, {0.05f, 0.05f, 0.05f, 1});
    paint([](float x, float y) { return circleDist(x, y, 52, 144, 4); }, {0.1f, 0.1f, 0.2f, 1});
    paint([](float x, float y) { return segmentDistance({x, y}, {54, 128}, {74, 128}) - 2; }, {0.45f, 0.15f, 0.1f, 1});
    return img;
}

// A barrel: staves, two iron hoops.
Image barrel() {
    const int n = 128;
    Image img(n, n);
    img.each([&](int x, int y, Rgba& p) {
        const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
        // Half the width: 48 at the top and bottom of the image, 58 halfway down.
        const float bulge = 48 + 10 * std::sin(fy / float(n) * kPiF);
        const float d = std::max(std::fabs(fx - 64) - bulge, std::fabs(fy - 64) - 60);
        if (d > 1) return;
        const float stave = std::fmod(fx / 16.0f, 1.0f);
        Rgba c{0.5f, 0.3f, 0.14f, 1};
        // A stave is 16 pixels wide and 0.08 of it is 1.28 pixels, so just one pixel column per
        // stave turns dark.
        if (stave < 0.08f) c = scale(c, 0.6f);
        if (std::fabs(fy - 30) < 6 || std::fabs(fy - 98) < 6) c = {0.3f, 0.3f, 0.33f, 1};
        // Shading comes after staves and hoops so that both look round: full brightness in the
        // middle, 0.7 at the sides.
        c = scale(c, 0.7f + 0.3f * std::cos((fx - 64) / bulge * kPiF * 0.5f));
        p = c;
        p.a = coverage(d);
    });
    return img;
}

// The hut: plank walls, a thatched roof, a lit window.
Image hut() {
    const int n = 192;
    Image img(n, n);
    img.each([&](int x, int y, Rgba& p) {
        const float fx = float(x) + 0.5f, fy = float(n - 1 - y) + 0.5f;
        const float walls = std::max(std::fabs(fx - 96) - 70, std::fabs(fy - 55) - 55);
        // The eaves run from x 6 to 186 while the walls span 26 to 166, so the roof hangs over by
        // 20 pixels on each side.
        const std::vector<Vec2> roof{{6, 100}, {186, 100}, {96, 186}};
        const float r = polygonDistance({fx, fy}, roof);
        if (r < 1) {
            const float straw = 0.5f + 0.5f * std::sin(fx * 0.9f + fy * 0.2f);
            p = {0.75f - 0.15f * straw, 0.6f - 0.15f * straw, 0.25f, coverage(r)};
        } else if (walls < 1) {
            Rgba c{0.45f, 0.28f, 0.15f, 1};
            if (std::fmod(fy, 18.0f) < 2) c = scale(c, 0.6f);
            // Window and door replace the colour after the plank seams are drawn, so no seam
            // crosses them.
            if (std::fabs(fx - 130) < 16 && std::fabs(fy - 60) < 16) c = {1.0f, 0.85f, 0.35f, 1};
            if (std::fabs(fx - 66) < 16 && fy < 70) c = {0.25f, 0.15f, 0.08f, 1};
            p = c;
            p.a = coverage(walls);
        }
    });
    return img;
}

// Night sky over the sea: a gradient, a moon and stars.
Image sky() {
    const int w = 512, h = 256;
    Image img(w, h);
    img.each([&](int x, int y, Rgba& p) {
        const float v = float(y) / float(h);  // 0 at the top
        p = mix(Rgba{0.03f, 0.05f, 0.16f, 1}, Rgba{0.12f, 0.22f, 0.42f, 1}, v);
        // The hash is spread over 0 to 1, so about three pixels in a thousand become stars. The
        // limit on v keeps them well above the sea.
        if (hash2(x, y, 5u) > 0.997f && v < 0.7f) p = {0.9f, 0.9f, 1.0f, 1};
        const float moon = circleDist(float(x), float(y), 420, 60, 26);
        // Mixed in after the stars, so the moon hides those behind it.
        if (moon < 1) p = mix(p, Rgba{0.98f, 0.95f, 0.8f, 1}, coverage(moon));
        // The sea starts at row 205. The wave moves the mix between 0.2 and 0.8, so some of the
        // sky's gradient still shows through.
        if (v > 0.8f) p = mix(p, Rgba{0.05f, 0.15f, 0.3f, 1}, 0.5f + 0.3f * std::sin(float(x) * 0.1f + v * 40));
    });
    return img;
}

// A round button face with a light rim.
Image button(Rgba face) {
    const int n = 128;
    Image img(n, n);
    img.each([&](int x, int y, Rgba& p) {
        const float d = circleDist(float(x) + 0.5f, float(y) + 0.5f, 64, 64, 60);
        if (d > 1) return;
        // The outer six pixels form the rim; inside it the face darkens towards 60 percent at the
        // bottom.
        p = d > -6 ? Rgba{0.95f, 0.9f, 0.7f, 1} : mix(face, scale(face, 0.6f), float(y) / float(n));
        p.a = coverage(d);
    });
    return img;
}

// The music switch: a note on a round face, struck through when the music is off.
Image musicSwitch(bool on) {
    const int n = 128;
    Image img = button(on ? Rgba{0.2f, 0.45f, 0.7f, 1} : Rgba{0.4f, 0.4f, 0.45f, 1});
    const Rgba ink{0.97f, 0.95f, 0.85f, 1};
    img.each([&](int x, int y, Rgba&) {
        const float fx = float(x) + 0.5f, fy = float(n - 1 - y) + 0.5f;  // y up
        // Taking the minimum joins heads, stems and beam into one shape, blended once, so no edges
        // show where they overlap.
        float d = std::min(circleDist(fx, fy, 50, 42, 13), circleDist(fx, fy, 84, 50, 13));
        d = std::min(d, segmentDistance({fx, fy}, {62, 44}, {62, 96}) - 3.5f);
        d = std::min(d, segmentDistance({fx, fy}, {96, 52}, {96, 104}) - 3.5f);
        d = std::min(d, segmentDistance({fx, fy}, {62, 96}, {96, 104}) - 6.0f);
        img.blend(x, y, ink, coverage(d));
        // Drawn after the note so that it lies on top. Its round ends just reach the rim's inner
        // edge.
        if (!on) img.blend(x, y, {0.85f, 0.15f, 0.1f, 1}, coverage(segmentDistance({fx, fy}, {30, 30}, {98, 98}) - 6.0f));
    });
    return img;
}

}  // namespace

void generateMinigameArt(Output& out) {
    out.write("textures/minigame_disc.png", disc().png());
    out.write("textures/minigame_pirate.png", pirate().png());
    out.write("textures/minigame_barrel.png", barrel().png());
    out.write("textures/minigame_hut.png", hut().png());
    out.write("textures/minigame_sky.png", sky().png());
    out.write("textures/minigame_button_start.png", button({0.2f, 0.6f, 0.25f, 1}).png());
    out.write("textures/minigame_button_jump.png", button({0.8f, 0.5f, 0.1f, 1}).png());
    out.write("textures/minigame_music_on.png", musicSwitch(true).png());
    out.write("textures/minigame_music_off.png", musicSwitch(false).png());
}

}  // namespace assetgen
