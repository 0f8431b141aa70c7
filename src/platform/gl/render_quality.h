// How much the renderer draws for a window of a given size: the sizes of its
// off-screen targets, and the settings of each graphics quality.
//
// The 3D scene is drawn at `sceneScale` of the window and stretched onto it
// (the interface is always drawn at the window's own size); the glow is
// blurred at a fraction of the scene target; with `shadowMapSize` 0 the
// shadow map follows the scene target (its longer side, down to a power of
// two), so a small window pays for a small map.
#pragma once

#include "platform/application.h"
#include "platform/gl/gl_renderer.h"

namespace platform::gl {

struct TargetSizes {
    int sceneWidth = 0, sceneHeight = 0;  // colour + glow + depth
    int glowWidth = 0, glowHeight = 0;    // 0 × 0 with the glow off
    int shadowMap = 0;                    // texels along a side; 0 with shadows off
};

TargetSizes targetSizes(int windowWidth, int windowHeight, const RenderSettings& settings);

// `base` with the choices of `quality` applied: High draws everything at the
// window's size, Medium the scene at three quarters, Low at half without the
// shadow map and the glow.
RenderSettings settingsForQuality(const RenderSettings& base, Application::GraphicsQuality quality);

}  // namespace platform::gl
