// A hidden window with the GL renderer and a main camera, for tests that draw
// a small scene and read its pixels back. Skipped without a display (Xvfb).
//
// A fixture derives from it, names the window in its constructor and, in its
// own SetUp, calls GlViewTest::SetUp() first and stops if that skipped or failed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/gl/gl_renderer.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/sdl/sdl_window.h"
#include "platform/world.h"
#include "support/pixels.h"

namespace testing_support {

class GlViewTest : public ::testing::Test {
protected:
    GlViewTest(const char* title, int width, int height) : title_(title), wantWidth_(width), wantHeight_(height) {}

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (start Xvfb and set DISPLAY)";
        std::string err;
        window = platform::sdl::Window::open(
            {.title = title_, .width = wantWidth_, .height = wantHeight_, .vsync = false, .hidden = true}, err);
        ASSERT_TRUE(window) << err;
        renderer = std::make_unique<platform::gl::GlRenderer>();
        ASSERT_TRUE(renderer->init(err)) << err;
        width = window->drawableWidth();
        height = window->drawableHeight();
        renderer->setViewport(width, height);
        engine.input().setScreenSize(width, height);
        platform::SceneObject* camObj = engine.world().createObject("Main Camera");
        camObj->setTag("MainCamera");
        cam = camObj->addComponent<platform::Camera>();
    }
    // Whether SetUp left the view ready (a derived SetUp stops when not).
    bool viewReady() const { return !IsSkipped() && !HasFailure() && renderer; }

    void TearDown() override {
        renderer.reset();  // GL objects go while the context lives
        window.reset();
        // Video stays initialised: shutting it down unloads the GL driver,
        // which orphans the driver's own allocations and trips the leak checker.
    }

    void frame() {
        renderer->draw(engine);
        pixels = window->readPixels(width, height);
    }
    // The pixel under a screen point (pixels from the bottom-left).
    Rgb at(float sx, float sy) const { return pixelAt(pixels, width, height, sx, sy); }
    Rgb atWorld(const platform::Vec3& w) const {
        const platform::Vec3 s = cam->worldToScreenPoint(w);
        return at(s.x, s.y);
    }

    platform::Engine engine;
    std::unique_ptr<platform::sdl::Window> window;
    std::unique_ptr<platform::gl::GlRenderer> renderer;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    platform::Camera* cam = nullptr;

private:
    const char* title_;
    int wantWidth_, wantHeight_;
};

}  // namespace testing_support
