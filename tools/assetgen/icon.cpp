// The desktop icon: a steel ball rising between two flippers on a rounded
// night-blue playfield with a lit lamp ring, 256 pixels square.
#include <cmath>

#include "assetgen.h"
#include "image.h"

namespace assetgen {

using image::Image;
using image::Rgba;
using image::Vec2;

void generateIcon(Output& out) {
    constexpr int kSize = 256;
    Image img(kSize, kSize);
    const float s = static_cast<float>(kSize);
    auto roundedBox = [&](float x, float y, float half, float radius) {
        const float qx = std::fabs(x - s / 2) - (half - radius), qy = std::fabs(y - s / 2) - (half - radius);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
    img.each([&](int x, int y, Rgba&) {
        const float px = x + 0.5f, py = y + 0.5f;
        // The playfield: a rounded square, lighter towards the top.
        const float t = py / s;
        img.blend(x, y, image::mix(Rgba{0.16f, 0.22f, 0.52f, 1}, Rgba{0.04f, 0.05f, 0.16f, 1}, t),
                  image::coverage(roundedBox(px, py, s * 0.47f, s * 0.16f)));
        // A ring of lamps around the ball's path.
        const float ring = std::fabs(std::hypot(px - s * 0.5f, py - s * 0.42f) - s * 0.27f) - s * 0.018f;
        const float angle = std::atan2(py - s * 0.42f, px - s * 0.5f);
        const float lamp = 0.5f + 0.5f * std::cos(angle * 10.0f);
        img.blend(x, y, Rgba{1.0f, 0.72f, 0.18f, 0.35f + 0.65f * lamp}, image::coverage(ring) * lamp);
    });
    // Two flippers, their pivots low on each side.
    const std::vector<Vec2> left = {{s * 0.16f, s * 0.74f}, {s * 0.44f, s * 0.86f}, {s * 0.43f, s * 0.89f},
                                    {s * 0.14f, s * 0.80f}};
    std::vector<Vec2> right;
    right.reserve(left.size());
    for (const Vec2& p : left) right.push_back({s - p.x, p.y});
    img.each([&](int x, int y, Rgba&) {
        const Vec2 p{x + 0.5f, y + 0.5f};
        for (const std::vector<Vec2>* flipper : {&left, static_cast<const std::vector<Vec2>*>(&right)}) {
            const float d = image::polygonDistance(p, *flipper) - s * 0.012f;
            img.blend(x, y, Rgba{0.92f, 0.18f, 0.16f, 1}, image::coverage(d));
        }
        // The ball: steel, lit from the upper left.
        const float cx = s * 0.5f, cy = s * 0.42f, r = s * 0.17f;
        const float dx = p.x - cx, dy = p.y - cy, d = std::hypot(dx, dy);
        if (d < r + 1.0f) {
            const float light = std::clamp(1.0f - std::hypot(dx + r * 0.4f, dy + r * 0.45f) / (r * 1.35f), 0.0f, 1.0f);
            const float shade = 0.35f + 0.65f * light * light;
            img.blend(x, y, Rgba{0.62f * shade + 0.3f * light, 0.66f * shade + 0.3f * light, 0.72f * shade + 0.28f * light, 1},
                      image::coverage(d - r));
        }
    });
    out.write("icons/pinball_256.png", img.png());
}

}  // namespace assetgen
