// GPU-side meshes, textures and off-screen targets.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace platform::gl {

// Enables float vertex attribute `index` with `components` floats at `offset`
// bytes into each vertex of `stride` bytes (in the bound vertex array and buffer).
void floatAttribute(GLuint index, GLint components, GLsizei stride, size_t offset);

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

    void resize(int width, int height, bool withDepth);
    void bind() const;
    void bindColor(int unit) const;
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return fbo_; }

private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace platform::gl
