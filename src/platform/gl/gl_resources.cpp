/*
 * Creates, fills and deletes the OpenGL objects behind meshes, textures and off-screen colour
 * targets. GL names start at zero and are made at the first upload or resize, so an object that
 * was never used makes no GL call when it is destroyed. Once it has been used, a context must be
 * current for its destructor too. Uploading again refills the same GL objects, while a target that
 * changes size is released and built anew.
 */
#include "platform/gl/gl_resources.h"

#include <algorithm>
#include <cstddef>

namespace platform::gl {

GpuMesh::~GpuMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The index buffer binding is stored in the vertex array, and each attribute pointer remembers the
// buffer bound to GL_ARRAY_BUFFER when it is set. Both buffers are therefore bound after the array
// and before the attributes. The three names are overwritten, so they must not hold live objects.
void makeVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo, GLsizei stride,
                     std::initializer_list<FloatAttribute> attributes) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    GLuint index = 0;
    for (const FloatAttribute& a : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, a.components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(a.offset));
        ++index;
    }
    glBindVertexArray(0);
}

void GpuMesh::upload(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, bool dynamic) {
    if (!vao_)
        makeVertexArray(vao_, vbo_, ibo_, sizeof(Vertex),
                        {{3, offsetof(Vertex, position)}, {3, offsetof(Vertex, normal)}, {2, offsetof(Vertex, uv)},
                         {4, offsetof(Vertex, color)}});
    // Bound first so that the index buffer below attaches to this mesh's array and not to one left
    // bound elsewhere.
    glBindVertexArray(vao_);
    const GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 usage);
    count_ = static_cast<GLsizei>(indices.size());
    // One counter for all meshes, raised before use: revision 0 means never uploaded, and no two
    // uploads share a number.
    static uint64_t uploads = 0;  // drawing happens on one thread
    revision_ = ++uploads;
    glBindVertexArray(0);
}

void GpuMesh::draw(GLenum mode) const {
    if (!count_) return;
    glBindVertexArray(vao_);
    // The null pointer is a byte offset of 0 into the index buffer held by the vertex array.
    glDrawElements(mode, count_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

GpuTexture::~GpuTexture() {
    if (id_) glDeleteTextures(1, &id_);
}

void GpuTexture::upload(int width, int height, const uint8_t* rgba, bool repeat) {
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Has to follow each pixel upload, as the minifying filter below reads the smaller levels,
    // which would otherwise be missing or stale.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GpuTexture::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    for (GLuint& c : color_)
        if (c) glDeleteTextures(1, &c);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    // The old width and height stay, so a zero fbo_ is what tells resize to build again even at
    // the same size.
    fbo_ = depth_ = color_[0] = color_[1] = 0;
    colours_ = 0;
}

void RenderTarget::resize(int width, int height, bool withDepth, int colours) {
    colours = std::clamp(colours, 1, kMaxColours);
    if (width == width_ && height == height_ && colours == colours_ && fbo_) return;
    release();
    width_ = width;
    height_ = height;
    colours_ = colours;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    GLenum outputs[kMaxColours];
    for (int i = 0; i < colours; ++i) {
        glGenTextures(1, &color_[i]);
        glBindTexture(GL_TEXTURE_2D, color_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        outputs[i] = static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + i);
        glFramebufferTexture2D(GL_FRAMEBUFFER, outputs[i], GL_TEXTURE_2D, color_[i], 0);
    }
    // A new framebuffer draws to colour attachment 0 alone; without this list a second output
    // would be lost.
    glDrawBuffers(colours, outputs);
    if (withDepth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is context state, not part of the framebuffer, so it must be set at each switch
    // between targets of different sizes.
    glViewport(0, 0, width_, height_);
}

void RenderTarget::bindColor(int unit, int which) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, color_[std::clamp(which, 0, kMaxColours - 1)]);
}

}  // namespace platform::gl
