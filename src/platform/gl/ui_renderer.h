// Draws the interface over the 3D view, in the current GL framebuffer:
// every active root canvas by sorting order, its elements in hierarchy order,
// each faded by the groups above it. Images are tinted sprites (or plain
// rectangles) with their fill; buttons tint their image by state (disabled,
// pressed, selected); labels are set in the interface font, and dot-matrix
// labels are drawn as a lit display of round dots on a dark panel (one quad
// a display, its dots drawn by the shader from a texel a dot). Quads go
// into one stream per frame, drawn in runs that share a texture, with
// premultiplied alpha throughout.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/font.h"
#include "platform/gl/gl_resources.h"
#include "platform/gl/gl_shader.h"
#include "platform/math.h"

namespace platform {
class AssetStore;
class Canvas;
class Image;
class SceneObject;
class Text;
class World;
}  // namespace platform

namespace platform::gl {

class UiRenderer {
public:
    // Where the fonts live in the asset store.
    static constexpr const char* kFontPath = "fonts/ui_font.json";
    static constexpr const char* kDotFontPath = "fonts/dmd_5x7.json";

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Builds the shader and buffers (needs the GL context current); false with
    // `error` set when the driver refuses.
    bool init(std::string& error);
    // Loads both fonts; draw() does it on first use from the world's engine, so
    // calling it is only needed to learn about a failure early.
    bool loadFonts(AssetStore& assets, std::string& error);

    // Draws every canvas of `world` into a viewport of this many pixels.
    void draw(World& world, int widthPixels, int heightPixels);
    // Text lines in the top-left corner over everything, on a dark backing
    // (frame-time overlay); `sizePixels` is the line height.
    void drawOverlay(const std::vector<std::string>& lines, int widthPixels, int heightPixels, float sizePixels = 18.0f);

    // Quads and draw calls of the last draw or overlay (for benchmarks and tests).
    size_t lastQuadCount() const { return lastQuads_; }
    size_t lastDrawCalls() const { return lastDrawCalls_; }

private:
    struct Vertex {
        Vec2 position;  // pixels, origin bottom-left
        Vec2 uv;
        Vec4 color;     // straight alpha; the shader premultiplies
        Vec4 params;    // x: 0 textured, 1 dot-matrix panel; y, z: unlit and lit dot radii; w: glow
    };
    struct Batch {
        GLuint texture = 0;
        size_t firstIndex = 0, indexCount = 0;
    };

    void begin(int widthPixels, int heightPixels);
    void flush();
    void useTexture(GLuint texture);
    void quad(const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax, const Color& color, const Vec4& params = {});
    void rect(Vec2 min, Vec2 max, const Color& color);

    void drawCanvas(Canvas& canvas, int widthPixels, int heightPixels);
    void drawImage(const Image& image, const SceneObject& object, Vec2 min, Vec2 max, float alpha);
    void drawText(const Text& text, Vec2 min, Vec2 max, float scale, float alpha);
    void drawDotMatrix(const Text& text, Vec2 min, Vec2 max, float scale, float alpha);
    GLuint spriteTexture(const std::string& file);
    // A texture of the frame's next display (one texel a dot), filled with `rgba`.
    GLuint panelTexture(int cols, int rows, const uint8_t* rgba);

    Shader shader_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GpuTexture white_, fontTexture_;
    std::shared_ptr<BitmapFont> font_;
    std::shared_ptr<DotFont> dotFont_;
    bool fontsTried_ = false;
    std::unordered_map<std::string, std::unique_ptr<GpuTexture>> sprites_;  // by file; nullptr: unreadable

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    std::vector<GLuint> panelTextures_;  // reused from frame to frame
    size_t panelsUsed_ = 0;
    std::vector<uint8_t> panelTexels_;
    GLuint texture_ = 0;
    int width_ = 0, height_ = 0;
    size_t lastQuads_ = 0, lastDrawCalls_ = 0;
};

}  // namespace platform::gl
