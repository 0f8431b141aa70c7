/*
 * Records the interface as textured triangles in window pixels, y upwards, and sends them to GL in
 * one go. A pass opens with begin, which empties the lists; the drawing methods then append
 * vertices and indices, useTexture starts a new batch when the texture changes, and flush uploads
 * the lists and draws the batches in recorded order, so later pieces cover earlier ones. draw
 * walks the canvases of a world this way, while drawOverlay runs a pass of its own over the same
 * lists, so neither may be called inside the other. Both do nothing until init has made the vertex
 * array, and fonts are loaded by the first draw.
 */
#include "platform/gl/ui_renderer.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/asset_store.h"
#include "platform/engine.h"
#include "platform/gl/shader_sources.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace platform::gl {
namespace {

// The dots' look: unlit dots fill this much of their cell's width, lit ones
// this much of their two-cell-wide quad (their halo filling the rest).
constexpr float kUnlitDotRadius = 0.78f;
constexpr float kLitDotRadius = 0.4f;
constexpr float kLitDotGlow = 0.35f;

// Button states tint the button's own image.
const Color kDisabledTint{0.6f, 0.6f, 0.6f, 0.5f};
// Tints multiply the image colour channel by channel, so 1.0 leaves a channel alone and an alpha
// below 1 also makes the image more transparent.
const Color kPressedTint{0.7f, 0.7f, 0.7f, 1.0f};
const Color kSelectedTint{1.0f, 0.86f, 0.5f, 1.0f};

// The display: amber dots, dim unlit dots, an almost black glass in a dark bezel.
const Color kDisplayAmber{1.0f, 0.55f, 0.12f, 1.0f};
const Color kUnlitDot{0.2f, 0.085f, 0.03f, 1.0f};
const Color kDisplayGlass{0.025f, 0.018f, 0.012f, 1.0f};
const Color kDisplayBezel{0.09f, 0.09f, 0.1f, 1.0f};

// A label left in plain white lights in the display's own amber; any other
// colour (the label's or from markup) lights as given.
Color dotColor(const Color& c) {
    // The threshold sits just under 1 to allow for rounding. The label's alpha is kept, so a faded
    // white label becomes equally faded amber.
    if (c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f) return Color(kDisplayAmber.r, kDisplayAmber.g, kDisplayAmber.b, c.a);
    return c;
}

// Multiplies colour by alpha to suit the GL_ONE, GL_ONE_MINUS_SRC_ALPHA blend in flush; without
// it, half-transparent edges would come out too bright. Adding 127 rounds to nearest: 200 at alpha
// 128 gives (25600 + 127) / 255 = 100.
std::vector<uint8_t> premultiplied(const uint8_t* rgba, size_t pixels) {
    std::vector<uint8_t> out(rgba, rgba + pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned a = out[i * 4 + 3];
        for (size_t k = 0; k < 3; ++k) out[i * 4 + k] = static_cast<uint8_t>((out[i * 4 + k] * a + 127) / 255);
    }
    return out;
}

// The screen rectangle a fill leaves, plus for a radial fill the outline of the
// shown wedge (clockwise from twelve o'clock).
std::vector<Vec2> radialOutline(Vec2 min, Vec2 max, float amount) {
    // Rays are cast from the centre at the start, at each corner passed and at the end of the
    // sweep, and stopped at the rectangle's edge. For a square and an amount of 0.25 the sweep is
    // 90 degrees and the angles are 0, 45 and 90: top middle, top right corner, right middle.
    const Vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const float kTwoPi = 6.28318530718f;
    const float sweep = clamp01(amount) * kTwoPi;
    // Angles measured clockwise from straight up; the corners lie at these.
    std::vector<float> angles{0.0f};
    // The top right corner's angle from straight up. The other three follow by symmetry and are
    // listed in rising order, which the outline needs to run clockwise without crossing itself.
    const float a = std::atan2(half.x, half.y);
    for (const float corner : {a, kTwoPi * 0.5f - a, kTwoPi * 0.5f + a, kTwoPi - a})
        if (corner < sweep) angles.push_back(corner);
    // The corner test above is strict, so a sweep that ends exactly on a corner gets that point
    // once, from here.
    angles.push_back(sweep);
    std::vector<Vec2> points;
    for (const float t : angles) {
        const Vec2 dir(std::sin(t), std::cos(t));
        // Distance along the ray to the left or right side; the huge value stands for a ray that
        // runs parallel to it and avoids dividing by zero. The smaller of the two distances is
        // where the ray leaves the rectangle.
        const float kx = std::fabs(dir.x) > 1e-6f ? half.x / std::fabs(dir.x) : 1e30f;
        const float ky = std::fabs(dir.y) > 1e-6f ? half.y / std::fabs(dir.y) : 1e30f;
        points.push_back(c + dir * std::min(kx, ky));
    }
    return points;
}

}  // namespace

UiRenderer::UiRenderer() = default;

// Deletes GL objects, so the context they were made in must still be current.
UiRenderer::~UiRenderer() {
    if (!panelTextures_.empty()) glDeleteTextures(static_cast<GLsizei>(panelTextures_.size()), panelTextures_.data());
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init(std::string& error) {
    if (!shader_.build(shaders::kInterfaceVert, shaders::kInterfaceFrag, error)) {
        error = "interface shader: " + error;
        return false;
    }
    // Made once, so a repeated init rebuilds the shader but keeps the buffers. The attribute list
    // must match the layout of Vertex and the inputs of the interface shader.
    if (!vao_)
        makeVertexArray(vao_, vbo_, ibo_, sizeof(Vertex),
                        {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)}, {4, offsetof(Vertex, color)},
                         {4, offsetof(Vertex, params)}});
    // One white texel stands in wherever there is no picture, so plain rectangles share the shader
    // and the batching of textured ones.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_.upload(1, 1, white, false);
    return true;
}

bool UiRenderer::loadFonts(AssetStore& assets, std::string& error) {
    // Set before loading, so that a failure is reported by the first draw and not tried again in
    // each frame.
    fontsTried_ = true;
    auto font = assets.get<BitmapFont>(kFontPath, error);
    if (!font) return false;
    auto dots = assets.get<DotFont>(kDotFontPath, error);
    if (!dots) return false;
    // Stored once both have loaded, so a failure of either leaves the members as they were.
    font_ = std::move(font);
    dotFont_ = std::move(dots);
    const auto pixels =
        premultiplied(font_->atlasRgba.data(), static_cast<size_t>(font_->atlasWidth) * static_cast<size_t>(font_->atlasHeight));
    fontTexture_.upload(font_->atlasWidth, font_->atlasHeight, pixels.data(), false);
    return true;
}

// Loads a sprite at its first use and keeps it under its path; a file changed on disk afterwards
// is not read again.
GLuint UiRenderer::spriteTexture(const std::string& file) {
    auto it = sprites_.find(file);
    if (it == sprites_.end()) {
        std::unique_ptr<GpuTexture> tex;
        int w = 0, h = 0, channels = 0;
        if (stbi_uc* px = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
            const auto pixels = premultiplied(px, static_cast<size_t>(w) * static_cast<size_t>(h));
            stbi_image_free(px);
            tex = std::make_unique<GpuTexture>();
            tex->upload(w, h, pixels.data(), false);
        } else {
            log::warning("ui", file + ": cannot read the sprite; drawn as a plain rectangle");
        }
        // A failed load is stored too, as a null texture, so the file is tried and warned about
        // once and the white texel is used from then on.
        it = sprites_.emplace(file, std::move(tex)).first;
    }
    return it->second ? it->second->id() : white_.id();
}

// ---------------------------------------------------------------- batching

void UiRenderer::begin(int widthPixels, int heightPixels) {
    width_ = widthPixels;
    height_ = heightPixels;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    texture_ = 0;
    // Panel textures are handed out again from the first. Draws already issued by an earlier flush
    // are unaffected, since GL carries out commands in order.
    panelsUsed_ = 0;
}

// Neighbouring quads with the same texture share a batch, but batches are not sorted, as that
// would change what covers what: rectangle, rectangle, text, rectangle makes three batches.
void UiRenderer::useTexture(GLuint texture) {
    if (!batches_.empty() && batches_.back().texture == texture) return;
    // The last batch has received no indices yet, so its start is still right and it can simply
    // take the new texture.
    if (!batches_.empty() && batches_.back().indexCount == 0) {
        batches_.back().texture = texture;
        return;
    }
    batches_.push_back(Batch{texture, indices_.size(), 0});
}

// Goes into the current batch, so the caller must choose its texture first; white is picked here
// just for a pass that has no batch yet.
void UiRenderer::quad(const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax, const Color& color,
                      const Vec4& params) {
    if (batches_.empty()) useTexture(white_.id());
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    // Corners run bottom-left, bottom-right, top-right, top-left; texture rows run top-down.
    vertices_.push_back({corners[0], {uvMin.x, uvMax.y}, color, params});
    vertices_.push_back({corners[1], {uvMax.x, uvMax.y}, color, params});
    vertices_.push_back({corners[2], {uvMax.x, uvMin.y}, color, params});
    vertices_.push_back({corners[3], {uvMin.x, uvMin.y}, color, params});
    // Two triangles sharing the diagonal from bottom-left to top-right: with base 4 the indices
    // are 4, 5, 6 and 4, 6, 7.
    for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batches_.back().indexCount += 6;
}

void UiRenderer::rect(Vec2 min, Vec2 max, const Color& color) {
    useTexture(white_.id());
    quad({min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)}, Vec2(0.0f), Vec2(1.0f), color);
}

void UiRenderer::flush() {
    // Six indices count as one quad, so the wedge of a radial fill enters the figure as half a
    // quad per triangle, rounded down over the whole pass.
    lastQuads_ = indices_.size() / 6;
    lastDrawCalls_ = 0;
    if (indices_.empty()) return;

    // Saved so that the scene's settings survive the interface.
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                    blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST),
                    srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    GLint blendFunc[4] = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendFunc[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendFunc[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendFunc[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendFunc[3]);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // With this off, colours are blended and written as given, without conversion to sRGB on the
    // way into the framebuffer.
    glDisable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width_, height_);

    shader_.use();
    shader_.set("uScreen", Vec2(static_cast<float>(width_), static_cast<float>(height_)));
    shader_.set("uTexture", 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // The index buffer binding is part of the vertex array's state, so the vertex array has to be
    // bound before this.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        // A texture may have been chosen with nothing drawn after it, as when all glyphs of a
        // label are fully transparent.
        if (!b.indexCount) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // The offset is in bytes: a batch starting at index 12 begins 48 bytes into the buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.firstIndex * sizeof(uint32_t)));
        ++lastDrawCalls_;
    }
    glBindVertexArray(0);

    // Four of these were switched off above and blending was switched on, so each needs restoring
    // in one direction only.
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (!blend) glDisable(GL_BLEND);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);
    glBlendFuncSeparate(static_cast<GLenum>(blendFunc[0]), static_cast<GLenum>(blendFunc[1]),
                        static_cast<GLenum>(blendFunc[2]), static_cast<GLenum>(blendFunc[3]));
}

// ---------------------------------------------------------------- the interface

void UiRenderer::draw(World& world, int widthPixels, int heightPixels) {
    // Cleared before the early return, so a skipped frame reports zero instead of the previous
    // frame's figures.
    lastQuads_ = lastDrawCalls_ = 0;
    if (!vao_ || widthPixels <= 0 || heightPixels <= 0) return;
    if (!fontsTried_) {
        std::string error;
        // A failure here costs the labels alone; images are still drawn.
        if (!loadFonts(world.engine().assets(), error)) log::warning("ui", "labels are not drawn: " + error);
    }
    const std::vector<Canvas*> canvases = rootCanvases(world);
    begin(widthPixels, heightPixels);
    for (Canvas* c : canvases) drawCanvas(*c, widthPixels, heightPixels);
    flush();
}

void UiRenderer::drawCanvas(Canvas& canvas, int widthPixels, int heightPixels) {
    const float scale = canvas.scaleFor(widthPixels, heightPixels);
    Rect whole;
    // The window's size in canvas units, where scale is pixels per unit: 1920 by 1080 at a scale
    // of 1.5 is 1280 by 720. Rectangles are laid out in these units and turned into pixels just
    // before drawing.
    whole.size = Vec2(static_cast<float>(widthPixels), static_cast<float>(heightPixels)) / scale;

    // Depth first, with an object's own components before its children, so children appear on top.
    // The lambda receives itself as self because it cannot refer to its own name while being
    // defined.
    auto visit = [&](auto& self, SceneObject& o, const Rect& parent, bool isRoot) -> void {
        // Leaves out the whole subtree, not just this object.
        if (!o.activeInHierarchy() || o.isPendingDestroy()) return;
        // An object without a RectTransform passes its parent's rectangle on unchanged; the root
        // takes the whole window.
        Rect r = parent;
        if (!isRoot)
            if (const RectTransform* t = o.getComponent<RectTransform>()) r = t->rectIn(parent);
        const float alpha = CanvasGroup::groupAlpha(o);
        // Skips just this object's drawing; children are still visited and get their own group
        // alpha.
        if (alpha > 0.0f) {
            const Vec2 min = r.min * scale, max = r.max() * scale;
            for (const auto& c : o.components()) {
                if (!c->enabled()) continue;
                if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                    drawImage(*image, o, min, max, alpha);
                } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                    if (text->dotMatrix) drawDotMatrix(*text, min, max, scale, alpha);
                    else drawText(*text, min, max, scale, alpha);
                }
            }
        }
        // By index: nothing here changes the hierarchy.
        const auto& children = o.children();
        for (size_t i = 0; i < children.size(); ++i) self(self, *children[i], r, false);
    };
    visit(visit, canvas.object(), whole, true);
}

void UiRenderer::drawImage(const Image& image, const SceneObject& object, Vec2 min, Vec2 max, float alpha) {
    Color color = image.color;
    for (const Selectable* s : object.getComponents<Selectable>()) {
        // The first enabled selectable decides the tint and ends the loop. Disabled wins over
        // pressed, and pressed over selected.
        if (!s->enabled()) continue;
        const auto* button = dynamic_cast<const Button*>(s);
        if (!s->isInteractable()) color *= kDisabledTint;
        else if (button && button->pressed()) color *= kPressedTint;
        else if (s->isSelected()) color *= kSelectedTint;
        break;
    }
    color.a *= alpha;
    // Also keeps empty rectangles away from the radial case, which divides by the size.
    if (color.a <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    useTexture(image.sprite ? spriteTexture(image.sprite->file) : white_.id());

    const float f = clamp01(image.fillAmount);
    switch (image.fill) {
        case ImageFill::None:
            quad({min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)}, Vec2(0.0f), Vec2(1.0f), color);
            break;
        case ImageFill::Horizontal: {  // from the left
            if (f <= 0.0f) return;
            // Crops the picture instead of squeezing it: from 100 to 300 pixels at 0.25, the quad
            // ends at 150 and u stops at 0.25.
            const float x = min.x + (max.x - min.x) * f;
            quad({min, Vec2(x, min.y), Vec2(x, max.y), Vec2(min.x, max.y)}, Vec2(0.0f), Vec2(f, 1.0f), color);
            break;
        }
        case ImageFill::Vertical: {  // from the bottom
            if (f <= 0.0f) return;
            const float y = min.y + (max.y - min.y) * f;
            // Texture rows run top-down, so the bottom quarter of the picture is v from 0.75 to 1.
            quad({min, Vec2(max.x, min.y), Vec2(max.x, y), Vec2(min.x, y)}, Vec2(0.0f, 1.0f - f), Vec2(1.0f), color);
            break;
        }
        case ImageFill::Radial: {  // clockwise from twelve o'clock
            if (f <= 0.0f) return;
            const std::vector<Vec2> outline = radialOutline(min, max, f);
            const Vec2 size = max - min;
            auto uvOf = [&](Vec2 p) { return Vec2((p.x - min.x) / size.x, 1.0f - (p.y - min.y) / size.y); };
            const Vec2 c = (min + max) * 0.5f;
            // A fan of triangles around the centre, appended without quad, so the batch's index
            // count has to be kept up by hand. The useTexture call above guarantees that there is
            // a batch. Three outline points give two triangles, hence six indices.
            const uint32_t base = static_cast<uint32_t>(vertices_.size());
            vertices_.push_back({c, uvOf(c), color, Vec4(0.0f)});
            for (const Vec2& p : outline) vertices_.push_back({p, uvOf(p), color, Vec4(0.0f)});
            const uint32_t n = static_cast<uint32_t>(outline.size());
            for (uint32_t i = 1; i < n; ++i) {
                indices_.push_back(base);
                indices_.push_back(base + i);
                indices_.push_back(base + i + 1);
            }
            batches_.back().indexCount += 3 * (outline.size() - 1);
            break;
        }
    }
}

void UiRenderer::drawText(const Text& text, Vec2 min, Vec2 max, float scale, float alpha) {
    if (!font_ || text.text.empty()) return;
    Rect r;
    // Back to canvas units for the layout, so that line breaks do not depend on the window's
    // scale; the corners are scaled up again below.
    r.min = min / scale;
    r.size = (max - min) / scale;
    const std::vector<GlyphQuad> glyphs = layoutText(text.runs(), *font_, r, text.alignment);
    if (glyphs.empty()) return;
    useTexture(fontTexture_.id());
    for (const GlyphQuad& g : glyphs) {
        Color c = g.color;
        c.a *= alpha;
        if (c.a <= 0.0f) continue;
        quad({g.corners[0] * scale, g.corners[1] * scale, g.corners[2] * scale, g.corners[3] * scale}, g.uvMin,
             g.uvMax, c);
    }
}

void UiRenderer::drawDotMatrix(const Text& text, Vec2 min, Vec2 max, float scale, float alpha) {
    if (!dotFont_ || max.x <= min.x || max.y <= min.y) return;
    Rect r;
    r.min = min / scale;
    r.size = (max - min) / scale;
    const DotMatrixLayout d = layoutDotMatrix(text.runs(), *dotFont_, r, text.alignment, text.fontSize);
    const float pitch = d.pitch * scale;
    auto faded = [&](Color c) {
        c.a *= alpha;
        return c;
    };
    // The bezel fills the label's rectangle; the glass holds the whole grid.
    rect(min, max, faded(kDisplayBezel));
    // The layout's origin is the grid's top left corner, so the rows are subtracted to reach the
    // bottom. An origin at 100 with scale 2, 16 rows and a pitch of 6 pixels gives 200 - 96 = 104.
    const Vec2 gridMin(d.origin.x * scale, d.origin.y * scale - static_cast<float>(d.rows) * pitch);
    const Vec2 gridMax(gridMin.x + static_cast<float>(d.cols) * pitch, d.origin.y * scale);
    rect(gridMin - Vec2(pitch * 0.5f), gridMax + Vec2(pitch * 0.5f), faded(kDisplayGlass));
    if (pitch < 1.0f) return;  // dots below a pixel would only shimmer

    // One texel a dot: what is lit, in which colour.
    panelTexels_.assign(static_cast<size_t>(d.cols) * static_cast<size_t>(d.rows) * 4, 0);
    for (const auto& dotAt : d.lit) {
        // Dots outside the grid are dropped; writing them would land in another row or beyond the
        // buffer.
        if (dotAt.col < 0 || dotAt.row < 0 || dotAt.col >= d.cols || dotAt.row >= d.rows) continue;
        const Color c = faded(dotColor(dotAt.color));
        uint8_t* t = &panelTexels_[(static_cast<size_t>(dotAt.row) * static_cast<size_t>(d.cols) +
                                    static_cast<size_t>(dotAt.col)) * 4];
        t[0] = static_cast<uint8_t>(std::lround(clamp01(c.r) * 255.0f));
        t[1] = static_cast<uint8_t>(std::lround(clamp01(c.g) * 255.0f));
        t[2] = static_cast<uint8_t>(std::lround(clamp01(c.b) * 255.0f));
        // Lit dots take alpha 1 to 255, leaving 0 to mean unlit even when the label has faded out:
        // 0.5 becomes 1 + 127 = 128. Unlike sprites, the colour is not multiplied by alpha here.
        t[3] = static_cast<uint8_t>(1 + std::lround(clamp01(c.a) * 254.0f));
    }
    useTexture(panelTexture(d.cols, d.rows, panelTexels_.data()));
    const Vec2 a = gridMin - Vec2(pitch * 0.5f), b = gridMax + Vec2(pitch * 0.5f);
    const float cols = static_cast<float>(d.cols), rows = static_cast<float>(d.rows);
    // Texture coordinates count dots instead of running from 0 to 1. The quad is half a pitch
    // larger on each side, so 128 columns span 129 pitches and run from -0.5 to 128.5, one unit
    // per dot.
    quad({a, Vec2(b.x, a.y), b, Vec2(a.x, b.y)}, Vec2(-0.5f), Vec2(cols + 0.5f, rows + 0.5f), faded(kUnlitDot),
         Vec4(1.0f, kUnlitDotRadius, kLitDotRadius, kLitDotGlow));
}

// Drawing waits until flush, after all panels are uploaded, so each display in a pass needs its
// own texture; sharing one would show the last display's dots everywhere. The pool grows to the
// largest number used in a pass.
GLuint UiRenderer::panelTexture(int cols, int rows, const uint8_t* rgba) {
    if (panelsUsed_ == panelTextures_.size()) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // Nearest filtering keeps neighbouring dots, and the alpha that marks them as lit, from
        // blending.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        panelTextures_.push_back(id);
    }
    const GLuint id = panelTextures_[panelsUsed_++];
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Allocates anew each time, since the display that had this slot in the last pass may have had
    // another size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cols, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

void UiRenderer::drawOverlay(const std::vector<std::string>& lines, int widthPixels, int heightPixels,
                             float sizePixels) {
    lastQuads_ = lastDrawCalls_ = 0;
    // Fonts are not loaded here, so nothing appears until they have been loaded, normally by draw.
    if (!vao_ || !font_ || lines.empty() || widthPixels <= 0 || heightPixels <= 0) return;
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    const int size = std::max(1, static_cast<int>(std::lround(sizePixels)));
    const RichText text = parseRichText(joined, TextStyle{Color(0.9f, 1.0f, 0.9f, 1.0f), size, false, false}, false);
    const Vec2 extent = measureText(text, *font_);
    const float margin = std::round(sizePixels * 0.4f);
    const float top = static_cast<float>(heightPixels);
    Rect r;
    // Works in pixels, with the text two margins from the window's edges and the background one.
    // For height 1080, size 20 and text 60 high, the margin is 8, the text starts at 1004 and the
    // background spans 996 to 1072.
    r.min = Vec2(margin * 2.0f, top - margin * 2.0f - extent.y);
    r.size = extent;
    begin(widthPixels, heightPixels);
    rect(Vec2(margin, r.min.y - margin), Vec2(r.max().x + margin, top - margin), Color(0.0f, 0.0f, 0.0f, 0.6f));
    useTexture(fontTexture_.id());
    for (const GlyphQuad& g : layoutText(text, *font_, r, TextAlignment::UpperLeft))
        quad(g.corners, g.uvMin, g.uvMax, g.color);
    flush();
}

}  // namespace platform::gl
