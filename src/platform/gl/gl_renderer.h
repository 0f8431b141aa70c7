// Draws the world into the current GL context: every active camera by depth,
// then the frame-time overlay.
//
// Per camera: opaque meshes lit by the enabled lights (Blinn-Phong, material
// colour × main texture + emission), then transparent meshes, sprites, trails
// and particles back to front. The scene is drawn into a floating-point target
// with the emission kept apart; the emission is blurred into a glow (bloom,
// at a quarter of the size) and added when the frame is put on screen.
//
// Cost (Mesa's software rasteriser is the slowest target): mesh renderers
// wholly outside a camera's view are left out, opaque parts are grouped by
// program, material and mesh, each surface gets a program built for just the
// features it uses, and the built-in curved shapes are drawn with fewer facets
// where they are only a few pixels across.
//
// Shadows: before the cameras, the mesh renderers that cast shadows are drawn
// into a depth map seen from one directional light (see gl_shadows.h), fitted
// to the main camera's view of the scene (closed meshes without their back
// faces, which leaves the map the same); surfaces that receive shadows look
// it up with a filtered (PCF) test. Mesh renderers marked `contactShadow` get
// a soft disc on the surface below them.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"

namespace platform {
class Camera;
}

namespace platform::gl {

struct TargetSizes;

struct RenderSettings {
    Color ambient{0.22f, 0.22f, 0.25f, 1.0f};  // light everywhere, on lit surfaces
    bool bloom = true;
    float bloomStrength = 1.2f;  // times the blurred emission added on top
    int bloomPasses = 1;         // blur passes at the glow's size (each a horizontal and a vertical pass)
    int glowDivisor = 4;         // the glow is blurred at the scene target's size divided by this
    float sceneScale = 1.0f;     // the 3D scene is drawn at this share of the window (0.25..1) and stretched onto it
    int maxLights = 8;           // lights per frame (directional first, then nearest the camera); at most 8

    bool shadows = true;              // the shadow map and the contact discs
    int shadowMapSize = 1024;         // texels along a side, 256..4096; 0: from the scene target's size
    bool shadowsFromMainLight = true; // with no directional light marked `shadows`, the brightest one casts
    float shadowStrength = 0.85f;     // share of the light a shadow takes away, 0..1
    float shadowNormalBias = 1.5f;    // map texels a lookup moves out along the surface normal (against acne)
    float shadowDepthBias = 0.5f;     // map texels of depth a lookup is moved towards the light
    bool keepStillShadows = true;     // casters that stand still are drawn into a kept layer once, not every frame
    bool contactShadows = true;       // the soft discs under mesh renderers marked `contactShadow`
    float contactShadowStrength = 0.65f;  // darkening at the centre of a disc under a mesh at rest on a surface
    float contactShadowReach = 4.0f;      // mesh radii above the surface at which the disc has faded out
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int lights = 0;
    int meshesUploaded = 0;  // meshes sent to the GPU this frame (cached ones are not)
    int shadowCasters = 0;   // mesh renderers drawn into the shadow map
    int shadowCastersKept = 0;  // renderer parts in the kept layer of the map (not drawn again this frame)
    int culled = 0;          // mesh renderers left out of a camera's pass as wholly outside its view
    int contactShadows = 0;  // contact discs placed
};

class GlRenderer : public FrameRenderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Builds shaders and buffers; false with `error` set when the driver refuses.
    bool init(std::string& error);
    // Builds every surface program now rather than when a surface first needs
    // it (init builds the commonest); false with `error` at the first refusal.
    bool buildAllPrograms(std::string& error);
    // The driver's name for the renderer ("llvmpipe (LLVM ...)", say).
    std::string driverName() const;
    // The size of the default framebuffer in pixels.
    void setViewport(int width, int height);
    void draw(Engine& engine) override;

    RenderSettings& settings() { return settings_; }
    // The off-screen targets' sizes for the current window and settings (see render_quality.h).
    TargetSizes targetSizes() const;
    const RenderStats& stats() const { return stats_; }

    void setOverlay(bool on) { overlay_ = on; }
    // Off: the canvases are not drawn (pictures of the 3D view alone).
    void setInterface(bool on) { interface_ = on; }
    bool overlay() const { return overlay_; }
    // Frame time of the last frame, shown by the overlay (seconds).
    void setFrameTime(float seconds) { frameTime_ = seconds; }

private:
    struct Impl;
    struct Frame;  // what one frame draws, gathered from the world

    // The passes of a frame, in order.
    void drawShadowMap(Frame& frame);
    void drawScene(const Frame& frame);  // every camera, with drawCamera
    void drawCamera(const Frame& frame, const Camera& camera);
    void drawGlow();
    void drawInterface(Engine& engine);

    std::unique_ptr<Impl> impl_;
    RenderSettings settings_;
    RenderStats stats_;
    int width_ = 1280, height_ = 720;
    bool overlay_ = false;
    bool interface_ = true;
    float frameTime_ = 0.0f;
};

}  // namespace platform::gl
