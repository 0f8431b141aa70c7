// GPU-side meshes, textures and off-screen targets.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/math.h"

namespace platform::gl {

// One float vertex attribute: `components` floats at `offset` bytes into a vertex.
struct FloatAttribute {
    GLint components;
    size_t offset;
};

// Makes a vertex array over new vertex and index buffers whose vertices of
// `stride` bytes hold `attributes` as attributes 0, 1, ... in order.
void makeVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo, GLsizei stride,
                     std::initializer_list<FloatAttribute> attributes);

// Interleaved position, normal, uv; drawn as indexed triangles (or lines/strips).
struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
};

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Uploads (or re-uploads) the data; `dynamic` for data that changes every frame.
    void upload(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, bool dynamic = false);
    void draw(GLenum mode = GL_TRIANGLES) const;
    bool empty() const { return count_ == 0; }
    // Changes with every upload, across all meshes: tells one geometry from
    // another even when a mesh object is freed and another takes its place.
    uint64_t revision() const { return revision_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0;
    uint64_t revision_ = 0;
};

class GpuTexture {
public:
    GpuTexture() = default;
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // RGBA8 pixels, top row first; mipmapped, repeating.
    void upload(int width, int height, const uint8_t* rgba, bool repeat = true);
    void bind(int unit) const;
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

// A colour target (RGBA16F) with an optional depth buffer.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    static constexpr int kMaxColours = 2;
    // Half-float colour textures (1 or 2, drawn to as outputs 0 and 1) and,
    // with `withDepth`, a depth buffer; nothing is done when the size is the same.
    void resize(int width, int height, bool withDepth, int colours = 1);
    // As the target, with the viewport over all of it.
    void bind() const;
    void bindColor(int unit, int which = 0) const;
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return fbo_; }

private:
    void release();
    GLuint fbo_ = 0, depth_ = 0;
    GLuint color_[kMaxColours] = {0, 0};
    int colours_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace platform::gl
