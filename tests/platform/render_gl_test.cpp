// The GL renderer draws a small fixture scene (a lit plane, an emissive sphere)
// into a hidden window; the pixels read back show the clear colour, the
// lighting, the emission and its glow where they belong. Needs a display
// (Xvfb) and is skipped without one.
#include <gtest/gtest.h>

#include "support/gl_view.h"
#include "support/pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/gl/gl_renderer.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/world.h"

using namespace platform;

namespace {

using testing_support::Rgb;

class GlRenderTest : public testing_support::GlViewTest {
protected:
    GlRenderTest() : GlViewTest("render test", 320, 240) {}
    void SetUp() override {
        GlViewTest::SetUp();
        if (!viewReady()) return;
        renderer->settings().ambient = Color(0.22f, 0.22f, 0.22f, 1.0f);
        World& world = engine.world();
        cam->object().setPosition(Vec3(0, 2, -6));
        cam->object().setLocalEulerAngles(Vec3(15, 0, 0));
        cam->backgroundColor = Color(0.1f, 0.2f, 0.6f, 1.0f);

        SceneObject* floor = world.createObject("Floor");
        auto* floorRenderer = floor->addComponent<MeshRenderer>();
        floorRenderer->setPrimitive(MeshPrimitive::Plane);
        floorRenderer->setSharedMaterial(Material::create(Color(0.6f, 0.6f, 0.6f, 1.0f)));

        SceneObject* ball = world.createObject("Lamp");
        ball->setPosition(Vec3(0, 1, 0));
        lamp = ball->addComponent<MeshRenderer>();
        lamp->setPrimitive(MeshPrimitive::Sphere);
        lamp->setSharedMaterial(Material::create(Color(0.2f, 0.2f, 0.2f, 1.0f)));
        lamp->material()->setColor(Material::kEmissionColor, Color(1.0f, 0.85f, 0.3f, 1.0f));

        SceneObject* bulb = world.createObject("Bulb");
        bulb->setPosition(Vec3(-1, 4, -3));
        light = bulb->addComponent<Light>();
        light->range = 15.0f;
        light->intensity = 1.5f;
    }
    static void expectColour(const Rgb& p, const Color& c, int tol, const std::string& what) {
        EXPECT_NEAR(p.r, c.r * 255.0f, tol) << what;
        EXPECT_NEAR(p.g, c.g * 255.0f, tol) << what;
        EXPECT_NEAR(p.b, c.b * 255.0f, tol) << what;
    }

    MeshRenderer* lamp = nullptr;
    Light* light = nullptr;
};

TEST_F(GlRenderTest, EmissiveSphereIsBrightAndClearColourShowsWhereNothingIs) {
    frame();
    const Rgb centre = atWorld(Vec3(0, 1, 0));
    EXPECT_GE(centre.r, 240) << "emission is added on top of the lit colour";
    EXPECT_GE(centre.g, 200);
    EXPECT_GT(centre.r, centre.b + 60) << "warm, as its emission";

    expectColour(at(4.0f, static_cast<float>(height) - 4.0f), cam->backgroundColor, 3, "sky in the top-left corner");
    expectColour(at(static_cast<float>(width) - 4.0f, static_cast<float>(height) - 4.0f), cam->backgroundColor, 3,
                 "sky in the top-right corner");

    const Rgb floor = atWorld(Vec3(-1.5f, 0, -2));
    EXPECT_NEAR(floor.r, floor.g, 4) << "a grey floor stays grey";
    EXPECT_NEAR(floor.g, floor.b, 4);
    EXPECT_GT(floor.r, 0.6f * 0.22f * 255.0f + 20.0f) << "lit by the point light, not only the ambient light";
}

// A surface's program is built for just the features it uses, the first time
// it is drawn: every combination must compile, not only those a scene uses.
TEST_F(GlRenderTest, EverySurfaceProgramBuilds) {
    std::string err;
    EXPECT_TRUE(renderer->buildAllPrograms(err)) << err;
}

TEST_F(GlRenderTest, LightSwitchDarkensTheFloor) {
    frame();
    const Rgb lit = atWorld(Vec3(-1.5f, 0, -2));
    light->setEnabled(false);
    frame();
    const Rgb dark = atWorld(Vec3(-1.5f, 0, -2));
    EXPECT_LT(dark.r + 20, lit.r);
    EXPECT_NEAR(dark.r, 0.6f * 0.22f * 255.0f, 6) << "ambient only";
}

// A chrome ball under no light but the ambient: the half turned up mirrors
// the lit ceiling, the half turned down the dim floor; matte paint of the same
// colour shows neither.
TEST_F(GlRenderTest, PolishedMetalMirrorsTheRoomAboveAndBelow) {
    light->setEnabled(false);
    Material* m = lamp->material();
    m->setColor(Material::kEmissionColor, Color(0.0f, 0.0f, 0.0f, 1.0f));
    m->setColor(Material::kColor, Color(0.8f, 0.8f, 0.8f, 1.0f));
    const Vec3 upper(0, 1.35f, -0.35f), lower(0, 0.65f, -0.35f);  // on the sphere, facing the camera
    m->setFloat(Material::kMetallic, 1.0f);
    m->setFloat(Material::kGlossiness, 1.0f);
    frame();
    const Rgb chromeTop = atWorld(upper), chromeBottom = atWorld(lower);
    m->setFloat(Material::kMetallic, 0.0f);
    m->setFloat(Material::kGlossiness, 0.0f);
    frame();
    const Rgb matteTop = atWorld(upper), matteBottom = atWorld(lower);
    EXPECT_NEAR(matteTop.sum(), matteBottom.sum(), 6) << "ambient light alone is even";
    EXPECT_GT(chromeTop.sum(), chromeBottom.sum() + 150) << "ceiling above, floor below";
    EXPECT_GT(chromeTop.sum(), matteTop.sum() + 100) << "the ceiling's light";
}

TEST_F(GlRenderTest, EmissionGlowsBeyondTheSilhouette) {
    // A point on the floor a few pixels right of the sphere's edge.
    const Vec3 c = cam->worldToScreenPoint(Vec3(0, 1, 0));
    const Vec3 edge = cam->worldToScreenPoint(Vec3(0, 1, 0) + cam->object().right() * 0.5f);
    const float beside = c.x + (edge.x - c.x) + 4.0f;
    frame();
    const Rgb glowing = at(beside, c.y);
    const Rgb centreOn = at(c.x, c.y);
    lamp->material()->setColor(Material::kEmissionColor, Color(0, 0, 0, 1));  // the lamp goes out
    frame();
    const Rgb unlit = at(beside, c.y);
    const Rgb centreOff = at(c.x, c.y);
    EXPECT_GT(glowing.r, unlit.r + 10) << "glow spills past the edge";
    EXPECT_LT(centreOff.r, 140) << "without emission the dark sphere is only lit";
    EXPECT_GT(centreOn.r, centreOff.r + 100);
}

TEST_F(GlRenderTest, MeshesUploadOnceAndCamerasDrawByDepthIntoTheirRects) {
    frame();
    EXPECT_EQ(renderer->stats().meshesUploaded, 2) << "plane and sphere";
    EXPECT_EQ(renderer->stats().cameras, 1);
    frame();
    EXPECT_EQ(renderer->stats().meshesUploaded, 0) << "cached by mesh data";

    // A second camera over the right half, drawn after the main one.
    SceneObject* o = engine.world().createObject("Inset");
    o->setPosition(Vec3(0, 50, 0));  // looking away from everything
    auto* inset = o->addComponent<Camera>();
    inset->rect = Vec4(0.5f, 0.0f, 0.5f, 1.0f);
    inset->depth = 1.0f;
    inset->backgroundColor = Color(0.8f, 0.1f, 0.1f, 1.0f);
    frame();
    EXPECT_EQ(renderer->stats().cameras, 2);
    expectColour(at(static_cast<float>(width) - 4.0f, static_cast<float>(height) - 4.0f), inset->backgroundColor, 3,
                 "right half: the inset camera");
    expectColour(at(4.0f, static_cast<float>(height) - 4.0f), cam->backgroundColor, 3, "left half: the main camera");
    inset->depth = -1.0f;  // now drawn first: the main camera covers it
    frame();
    expectColour(at(static_cast<float>(width) - 4.0f, static_cast<float>(height) - 4.0f), cam->backgroundColor, 3,
                 "drawn over by the deeper camera");
}

TEST_F(GlRenderTest, SpriteShowsItsColourAndADisabledRendererNothing) {
    SceneObject* o = engine.world().createObject("Sprite");
    o->setPosition(cam->viewportToWorldPoint(Vec3(0.15f, 0.85f, 5.0f)));
    o->setRotation(cam->object().rotation());
    auto* sprite = o->addComponent<SpriteRenderer>();
    sprite->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    frame();
    const Vec3 s = cam->worldToScreenPoint(o->position());
    expectColour(at(s.x, s.y), Color(1, 0, 0, 1), 3, "sprite");
    sprite->setEnabled(false);
    frame();
    expectColour(at(s.x, s.y), cam->backgroundColor, 3, "disabled sprite");
}

TEST_F(GlRenderTest, TrailsAndParticlesShowAgainstTheSky) {
    // A trail swept across the upper left of the view, and a burst of still particles to the right.
    SceneObject* head = engine.world().createObject("Head");
    auto* trail = head->addComponent<TrailRenderer>();
    trail->startWidth = trail->endWidth = 0.6f;
    trail->startColor = trail->endColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    for (float vx = 0.1f; vx <= 0.4f; vx += 0.05f) {
        head->setPosition(cam->viewportToWorldPoint(Vec3(vx, 0.85f, 8.0f)));
        engine.runFrame(1.0f / 60.0f);
    }
    SceneObject* fx = engine.world().createObject("Sparks");
    fx->setPosition(cam->viewportToWorldPoint(Vec3(0.8f, 0.85f, 8.0f)));
    auto* sparks = fx->addComponent<ParticleSystem>();
    sparks->startSpeed = 0.0f;
    sparks->startSize = 1.5f;
    sparks->startColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    sparks->fadeOut = false;
    sparks->play();
    frame();
    const Vec3 mid = cam->viewportToScreenPoint(Vec3(0.25f, 0.85f, 0.0f));
    const Rgb ribbon = at(mid.x, mid.y);
    EXPECT_GT(ribbon.g, 200) << "the trail's colour";
    EXPECT_LT(ribbon.b, 100);
    const Vec3 spot = cam->viewportToScreenPoint(Vec3(0.8f, 0.85f, 0.0f));
    const Rgb burst = at(spot.x, spot.y);
    EXPECT_GT(burst.r, 200) << "the particles' colour";
    expectColour(at(4.0f, static_cast<float>(height) - 4.0f), cam->backgroundColor, 3, "sky elsewhere");

    sparks->stop(true);
    trail->clear();
    frame();
    expectColour(at(spot.x, spot.y), cam->backgroundColor, 3, "cleared particles");
    expectColour(at(mid.x, mid.y), cam->backgroundColor, 3, "cleared trail");
}

TEST_F(GlRenderTest, ShadowMapComesFromAMarkedOrTheMainDirectionalLight) {
    // The fixture has only a point light: no shadow map, whatever the settings.
    frame();
    EXPECT_EQ(renderer->stats().shadowCasters, 0);
    SceneObject* o = engine.world().createObject("Sun");
    o->setLocalEulerAngles(Vec3(60, 20, 0));
    auto* sun = o->addComponent<Light>();
    sun->type = LightType::Directional;
    struct Case {
        bool marked, fromMain, lampCasts;
        int casters;
    } cases[] = {
        {false, true, true, 2},   // the main light casts: floor and lamp
        {false, false, true, 0},  // only marked lights cast
        {true, false, true, 2},
        {true, false, false, 1},  // the lamp does not cast
    };
    for (const Case& c : cases) {
        sun->shadows = c.marked;
        renderer->settings().shadowsFromMainLight = c.fromMain;
        lamp->castShadows = c.lampCasts;
        frame();
        EXPECT_EQ(renderer->stats().shadowCasters, c.casters) << c.marked << c.fromMain << c.lampCasts;
    }
    renderer->settings().shadows = false;
    frame();
    EXPECT_EQ(renderer->stats().shadowCasters, 0) << "switched off";
    renderer->settings().shadows = true;
    renderer->settings().shadowMapSize = 1024;  // a new size takes effect on the next frame
    frame();
    EXPECT_EQ(renderer->stats().shadowCasters, 1);
    EXPECT_GE(atWorld(Vec3(0, 1, 0)).r, 240) << "the emissive lamp still draws";
}

TEST_F(GlRenderTest, OffScreenMeshesAreLeftOutButStillCastShadowsIntoTheView) {
    SceneObject* o = engine.world().createObject("Sun");
    o->setLocalEulerAngles(Vec3(60, 0, 0));  // shines down and towards +z, away from the camera
    o->addComponent<Light>()->type = LightType::Directional;
    frame();
    const int drawn = renderer->stats().drawCalls, casters = renderer->stats().shadowCasters;
    EXPECT_EQ(renderer->stats().culled, 0);

    // Behind the camera: neither in the view nor in the light's box over the scene.
    SceneObject* behind = engine.world().createObject("Behind");
    behind->setPosition(Vec3(0, 2, -20));
    auto* br = behind->addComponent<MeshRenderer>();
    br->setPrimitive(MeshPrimitive::Cube);
    br->castShadows = false;
    frame();
    EXPECT_EQ(renderer->stats().culled, 1);
    EXPECT_EQ(renderer->stats().drawCalls, drawn) << "nothing more is drawn";

    // High above the view, its shadow falls on the floor the camera sees.
    SceneObject* above = engine.world().createObject("Above");
    above->setPosition(Vec3(-2, 9, -3.5f));
    above->setLocalScale(Vec3(1.5f));
    auto* ar = above->addComponent<MeshRenderer>();
    ar->setPrimitive(MeshPrimitive::Cube);
    ASSERT_GT(cam->worldToViewportPoint(Vec3(-2, 8.25f, -3.5f)).y, 1.0f) << "above the top of the view";
    const Vec3 shadowed(-2, 0, -3.5f + 9.0f / std::tan(glm::radians(60.0f)));
    const Rgb before = atWorld(shadowed);
    frame();
    EXPECT_EQ(renderer->stats().culled, 2);
    EXPECT_EQ(renderer->stats().shadowCasters, casters + 1) << "it still casts";
    EXPECT_LT(atWorld(shadowed).r + 15, before.r) << "its shadow lies on the floor";
}

TEST_F(GlRenderTest, FrameTimeOverlayWritesTextInTheTopLeftCorner) {
    // Light text on a dark box where the overlay goes; the sky there without it.
    auto inkInCorner = [&] {
        int ink = 0;
        for (float y = static_cast<float>(height) - 40.0f; y < static_cast<float>(height) - 4.0f; y += 1.0f)
            for (float x = 4.0f; x < 120.0f; x += 1.0f) {
                const Rgb p = at(x, y);
                if (p.r > 150 && p.g > 150 && p.b > 150) ++ink;
            }
        return ink;
    };
    renderer->setOverlay(true);
    renderer->setFrameTime(1.0f / 60.0f);
    frame();
    EXPECT_GT(inkInCorner(), 20);
    renderer->setOverlay(false);
    frame();
    EXPECT_EQ(inkInCorner(), 0);
}

}  // namespace
