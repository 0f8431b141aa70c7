/*
 * Checks the size arithmetic first as a plain calculation and then through a renderer drawing into
 * a window. The first two tests need no window: they pass a window size and settings to
 * targetSizes and compare the numbers returned. The fixture then builds a lamp against a plain
 * sky, and its test draws that scene once per quality. After each frame it compares the renderer's
 * sizes with the same calculation and reads back pixels, so both a wrong size and a badly
 * stretched picture fail.
 */
#include <gtest/gtest.h>

#include "support/gl_view.h"
#include "support/pixels.h"

#include "platform/gl/render_quality.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace {

using platform::Color;
using platform::Material;
using platform::MeshPrimitive;
using platform::MeshRenderer;
using platform::Vec3;
using platform::gl::RenderSettings;
using platform::gl::TargetSizes;
using Q = platform::Application::GraphicsQuality;

// What each quality allocates follows the window: a bigger window, bigger
// targets; a lower quality, smaller ones, down to no glow and no shadow map.
TEST(RenderQuality, TargetSizesFollowTheWindowAndTheQuality) {
    struct Case {
        int w, h;
        Q quality;
        TargetSizes expected;
    };
    // Expected holds scene width and height, glow width and height, then the shadow map's side.
    // Medium at 1280x720 draws the scene at three quarters, 960x540, and the glow at a quarter of
    // that, 240x135.
    const Case cases[] = {
        {1280, 720, Q::High, {1280, 720, 320, 180, 1024}},
        {1280, 720, Q::Medium, {960, 540, 240, 135, 512}},
        {1280, 720, Q::Low, {640, 360, 0, 0, 0}},
        {640, 480, Q::High, {640, 480, 160, 120, 512}},
        {640, 480, Q::Medium, {480, 360, 120, 90, 256}},
        {640, 480, Q::Low, {320, 240, 0, 0, 0}},
        {2560, 1440, Q::High, {2560, 1440, 640, 360, 2048}},
        {64, 64, Q::Medium, {48, 48, 12, 12, 256}},  // the map never drops below a usable size
    };
    // Each row derives its settings from this unchanged base, so the order of the rows does not
    // matter.
    const RenderSettings base;
    for (const Case& c : cases) {
        const TargetSizes t = platform::gl::targetSizes(c.w, c.h, platform::gl::settingsForQuality(base, c.quality));
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " quality " +
                                 std::to_string(static_cast<int>(c.quality));
        EXPECT_EQ(t.sceneWidth, c.expected.sceneWidth) << what;
        EXPECT_EQ(t.sceneHeight, c.expected.sceneHeight) << what;
        EXPECT_EQ(t.glowWidth, c.expected.glowWidth) << what;
        EXPECT_EQ(t.glowHeight, c.expected.glowHeight) << what;
        EXPECT_EQ(t.shadowMap, c.expected.shadowMap) << what;
    }
}

TEST(RenderQuality, AGivenShadowMapSizeAndScaleAreHeldToTheirRange) {
    RenderSettings s;
    s.shadowMapSize = 100000;
    s.sceneScale = 3.0f;
    TargetSizes t = platform::gl::targetSizes(800, 600, s);
    EXPECT_EQ(t.shadowMap, 4096);
    EXPECT_EQ(t.sceneWidth, 800) << "the scene is never drawn larger than the window";
    // A scale of zero is raised to a quarter: 800 becomes 200. With the divisor held at 1, the
    // glow is as wide as the scene.
    s.sceneScale = 0.0f;
    s.glowDivisor = 0;
    t = platform::gl::targetSizes(800, 600, s);
    EXPECT_EQ(t.sceneWidth, 200);
    EXPECT_EQ(t.glowWidth, 200) << "a divisor below 1 counts as 1";
    // An empty or negative window still yields targets of at least one pixel each way.
    t = platform::gl::targetSizes(0, -5, s);
    EXPECT_GE(t.sceneWidth, 1);
    EXPECT_GE(t.sceneHeight, 1);
}

// The same small scene at each quality: the renderer's targets take the sizes
// above, and the picture still fills the window with the same things where
// they were (sky in the corners, the bright lamp in the middle).
class RenderQualityView : public testing_support::GlViewTest {
protected:
    RenderQualityView() : GlViewTest("quality test", 320, 240) {}
    void SetUp() override {
        GlViewTest::SetUp();
        if (!viewReady()) return;
        cam->object().setPosition(Vec3(0, 2, -6));
        cam->object().setLocalEulerAngles(Vec3(15, 0, 0));
        cam->backgroundColor = Color(0.1f, 0.2f, 0.6f, 1.0f);
        platform::SceneObject* ball = engine.world().createObject("Lamp");
        ball->setPosition(Vec3(0, 1, 0));
        auto* lamp = ball->addComponent<MeshRenderer>();
        lamp->setPrimitive(MeshPrimitive::Sphere);
        lamp->setSharedMaterial(Material::create(Color(0.2f, 0.2f, 0.2f, 1.0f)));
        lamp->material()->setColor(Material::kEmissionColor, Color(1.0f, 0.85f, 0.3f, 1.0f));
        engine.world().createObject("Bulb")->addComponent<platform::Light>();
    }
};

TEST_F(RenderQualityView, EveryQualityFillsTheWindowWithTheSamePicture) {
    if (!viewReady()) return;
    // Copied before the loop overwrites the renderer's settings, so Medium and Low start from the
    // original values and not from the previous quality's.
    const RenderSettings base = renderer->settings();
    for (Q q : {Q::High, Q::Medium, Q::Low}) {
        renderer->settings() = platform::gl::settingsForQuality(base, q);
        frame();
        // Read after frame(), so these are the sizes in use for the picture tested below.
        const TargetSizes t = renderer->targetSizes();
        const TargetSizes expected = platform::gl::targetSizes(width, height, renderer->settings());
        EXPECT_EQ(t.sceneWidth, expected.sceneWidth);
        EXPECT_EQ(t.sceneHeight, expected.sceneHeight);
        EXPECT_LE(t.sceneWidth, width);
        const std::string what = "quality " + std::to_string(static_cast<int>(q));
        // Projected to window pixels, so the same point is expected at each quality, however small
        // the scene target.
        const platform::Vec3 s = cam->worldToScreenPoint(Vec3(0, 1, 0));
        const testing_support::Rgb centre = at(s.x, s.y);
        EXPECT_GE(centre.r, 220) << what << ": the lamp is where it was";
        // Samples 3 pixels in from both sides, near the top. Blue must be within 4 of 153 and red
        // within 4 of 25.5.
        for (float x : {3.0f, static_cast<float>(width) - 3.0f}) {
            const testing_support::Rgb sky = at(x, static_cast<float>(height) - 3.0f);
            EXPECT_NEAR(sky.b, 0.6f * 255.0f, 4) << what << ": the stretched scene reaches the window's corners";
            EXPECT_NEAR(sky.r, 0.1f * 255.0f, 4) << what;
        }
    }
}

}  // namespace
