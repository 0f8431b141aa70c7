// Draws the world into the current GL context: the scene through the main
// camera, then the interface, then the frame-time overlay.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"

namespace platform::gl {

class GlRenderer : public FrameRenderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Builds shaders and buffers; false with `error` set when the driver refuses.
    bool init(std::string& error);
    void setViewport(int width, int height);
    void draw(Engine& engine) override;

    void setOverlay(bool on) { overlay_ = on; }
    bool overlay() const { return overlay_; }
    // Frame time of the last frame, shown by the overlay (seconds).
    void setFrameTime(float seconds) { frameTime_ = seconds; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_ = 1280, height_ = 720;
    bool overlay_ = false;
    float frameTime_ = 0.0f;
};

}  // namespace platform::gl
