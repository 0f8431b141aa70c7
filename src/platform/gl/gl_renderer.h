// Draws the world into the current GL context: every active camera by depth,
// then the frame-time overlay.
//
// Per camera: opaque meshes lit by the enabled lights (Blinn-Phong, material
// colour × main texture + emission), then transparent meshes, sprites, trails
// and particles back to front. The scene is drawn into a floating-point target
// with the emission kept apart; the emission is blurred into a glow (bloom)
// and added when the frame is put on screen.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"

namespace platform::gl {

struct RenderSettings {
    Color ambient{0.22f, 0.22f, 0.25f, 1.0f};  // light everywhere, on lit surfaces
    bool bloom = true;
    float bloomStrength = 1.2f;  // times the blurred emission added on top
    int bloomPasses = 3;         // blur passes (each a horizontal and a vertical pass)
    int maxLights = 8;           // lights per frame (directional first, then nearest the camera); at most 8
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int lights = 0;
    int meshesUploaded = 0;  // meshes sent to the GPU this frame (cached ones are not)
};

class GlRenderer : public FrameRenderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Builds shaders and buffers; false with `error` set when the driver refuses.
    bool init(std::string& error);
    // The size of the default framebuffer in pixels.
    void setViewport(int width, int height);
    void draw(Engine& engine) override;

    RenderSettings& settings() { return settings_; }
    const RenderStats& stats() const { return stats_; }

    void setOverlay(bool on) { overlay_ = on; }
    bool overlay() const { return overlay_; }
    // Frame time of the last frame, shown by the overlay (seconds).
    void setFrameTime(float seconds) { frameTime_ = seconds; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderSettings settings_;
    RenderStats stats_;
    int width_ = 1280, height_ = 720;
    bool overlay_ = false;
    float frameTime_ = 0.0f;
};

}  // namespace platform::gl
