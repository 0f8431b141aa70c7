#include "platform/gl/gl_renderer.h"

#include <epoxy/gl.h>

namespace platform::gl {

struct GlRenderer::Impl {};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string&) { return true; }

void GlRenderer::setViewport(int width, int height) {
    width_ = width;
    height_ = height;
}

void GlRenderer::draw(Engine&) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glClearColor(0.05f, 0.06f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace platform::gl
