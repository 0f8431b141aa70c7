/*
 * Derives off-screen target sizes from a window size and settings, and settings from a quality
 * level. The two meet in `shadowMapSize`: settingsForQuality zeroes it, and targetSizes then sizes
 * the map from the scaled scene.
 */
#include "platform/gl/render_quality.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

namespace {

int scaled(int pixels, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
}

int floorPowerOfTwo(int n) {
    int p = 1;
    while (p * 2 <= n) p *= 2;
    return p;
}

}  // namespace

TargetSizes targetSizes(int windowWidth, int windowHeight, const RenderSettings& s) {
    TargetSizes t;
    const float scale = std::clamp(s.sceneScale, 0.25f, 1.0f);
    // A window side of zero or less counts as one pixel, so the scene target is at least 1 × 1.
    t.sceneWidth = scaled(std::max(1, windowWidth), scale);
    t.sceneHeight = scaled(std::max(1, windowHeight), scale);
    if (s.bloom && s.bloomStrength > 0.0f) {
        const int div = std::clamp(s.glowDivisor, 1, 16);
        t.glowWidth = std::max(1, t.sceneWidth / div);
        t.glowHeight = std::max(1, t.sceneHeight / div);
    }
    if (s.shadows) {
        // A 1280 × 720 window at scale 0.75 gives a 960 × 540 scene, so the map is 512 texels
        // wide.
        const int fromWindow = floorPowerOfTwo(std::max(t.sceneWidth, t.sceneHeight));
        t.shadowMap = std::clamp(s.shadowMapSize > 0 ? s.shadowMapSize : fromWindow, 256, 4096);
    }
    return t;
}

RenderSettings settingsForQuality(const RenderSettings& base, Application::GraphicsQuality quality) {
    using Q = Application::GraphicsQuality;
    RenderSettings r = base;
    r.shadowMapSize = 0;
    switch (quality) {
    case Q::High:
        r.sceneScale = 1.0f;
        break;
    case Q::Medium:
        r.sceneScale = 0.75f;
        break;
    case Q::Low:
        r.sceneScale = 0.5f;
        r.bloom = false;
        r.shadows = false;
        break;
    }
    return r;
}

}  // namespace platform::gl
