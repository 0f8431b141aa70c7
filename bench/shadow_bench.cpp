// One drawn frame of a table-sized scene at 1280×720: a tilted playfield, 60
// posts and walls, two balls, a sun and two lamps, with and without shadows
// and at two shadow-map sizes. Needs a display (Xvfb); skipped without one.
// On llvmpipe this is CPU time, so it shows what the shadow pass costs.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/gl/gl_renderer.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/world.h"

using namespace platform;

namespace {

// Builds the scene from the playfield outwards: posts and balls are placed through the field's own
// transform, so its tilt and scale have to be set before any of them.
void buildTable(Engine& engine) {
    World& w = engine.world();
    SceneObject* cam = w.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition(Vec3(0, 7, -9));
    cam->setLocalEulerAngles(Vec3(38, 0, 0));
    cam->addComponent<Camera>()->fieldOfView = 50.0f;

    SceneObject* field = w.createObject("Playfield");
    field->setLocalEulerAngles(Vec3(-6, 0, 0));
    field->setLocalScale(Vec3(6, 0.2f, 10));
    auto* fr = field->addComponent<MeshRenderer>();
    fr->setPrimitive(MeshPrimitive::Cube);
    fr->setSharedMaterial(Material::create(Color(0.2f, 0.35f, 0.7f, 1)));
    // Takes x and z as fractions of the field, from -0.5 to 0.5, with y = 0.5 on the cube's top
    // face. At a scale of 6 by 10, x = 0.4 lies 2.4 units from the centre line. The w of 1 makes
    // the field's position count.
    auto onTop = [&](float x, float z) { return Vec3(field->localToWorld() * Vec4(x, 0.5f, z, 1)); };

    auto post = Material::create(Color(0.9f, 0.3f, 0.2f, 1));
    for (int i = 0; i < 60; ++i) {
        SceneObject* o = w.createObject("Post");
        // Ten columns from x = -0.4 to 0.4 and six rows from z = -0.3 to 0.3; post 59 is column 9,
        // row 5. The lift follows the field's up direction, not the world's, because the field is
        // tilted.
        o->setPosition(onTop(-0.4f + 0.8f * static_cast<float>(i % 10) / 9.0f, -0.3f + 0.12f * static_cast<float>(i / 10)) +
                       field->up() * 0.2f);
        o->setRotation(field->rotation());
        o->setLocalScale(Vec3(0.25f, 0.2f, 0.25f));
        auto* r = o->addComponent<MeshRenderer>();
        r->setPrimitive(i % 3 == 0 ? MeshPrimitive::Cube : MeshPrimitive::Cylinder);
        r->setSharedMaterial(post);
    }
    auto chrome = Material::create(Color(0.85f, 0.85f, 0.9f, 1));
    for (float x : {-0.1f, 0.15f}) {
        SceneObject* b = w.createObject("Ball");
        // Scale 0.27 gives a radius of 0.135, the same as the lift, so the ball rests on the
        // surface. At z = -0.4 both balls lie one unit in front of the nearest row of posts.
        b->setPosition(onTop(x, -0.4f) + field->up() * 0.135f);
        b->setLocalScale(Vec3(0.27f));
        auto* r = b->addComponent<MeshRenderer>();
        r->setPrimitive(MeshPrimitive::Sphere);
        r->contactShadow = true;
        r->setSharedMaterial(chrome);
    }
    SceneObject* sun = w.createObject("Sun");
    sun->setLocalEulerAngles(Vec3(55, 30, 0));
    auto* l = sun->addComponent<Light>();
    l->type = LightType::Directional;
    // Set in every run. The benchmark's argument changes the renderer's setting instead, so the
    // scene is identical with shadows on and off.
    l->shadows = true;
    for (float x : {-2.0f, 2.0f}) {
        SceneObject* o = w.createObject("Lamp");
        o->setPosition(Vec3(x, 1.5f, 0));
        o->addComponent<Light>()->range = 6.0f;
    }
}

// args: shadows on (1) or off (0), shadow-map size
void BM_DrawFrameWithShadows(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (Xvfb)");
        return;
    }
    std::string err;
    auto window = sdl::Window::open({.title = "bench", .width = 1280, .height = 720, .vsync = false, .hidden = true}, err);
    if (!window) {
        state.SkipWithError(err.c_str());
        return;
    }
    Engine engine;
    {
        // The inner scope destroys the renderer before the engine and the window, while the
        // window's GL context still exists for its clean-up.
        gl::GlRenderer renderer;
        if (!renderer.init(err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        renderer.setViewport(window->drawableWidth(), window->drawableHeight());
        engine.input().setScreenSize(window->drawableWidth(), window->drawableHeight());
        // Both settings are in place before the first draw, so the untimed frame already prepares
        // what the timed ones use.
        renderer.settings().shadows = state.range(0) != 0;
        renderer.settings().shadowMapSize = static_cast<int>(state.range(1));
        buildTable(engine);
        // The first draw carries one-time work. Waiting for it to finish keeps that out of the
        // first timed iteration.
        renderer.draw(engine);
        glFinish();
        for (auto _ : state) {
            renderer.draw(engine);
            glFinish();  // the frame is done, not only queued
        }
        state.counters["casters"] = renderer.stats().shadowCasters;
    }
}
// The run without shadows is the baseline. Going from 1024 to 2048 quadruples the map's texels.
// Real time is used because llvmpipe rasterises on worker threads, which the calling thread's CPU
// time would miss.
BENCHMARK(BM_DrawFrameWithShadows)->Args({0, 2048})->Args({1, 1024})->Args({1, 2048})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
