// Drawing cost: one frame of a table-sized scene (300 lit objects, a few
// lights, glowing lamps) at 1280x720 through the GL renderer. Needs a display
// (Xvfb gives Mesa's llvmpipe, which rasterises on the CPU).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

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
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/world.h"

using namespace platform;

namespace {

// Returns the parts that move while the table is played (balls, bats):
// a few of the 300, as on a real table; every one with `allMove`.
std::vector<SceneObject*> buildTable(World& world, bool allMove) {
    SceneObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition(Vec3(0, 9, -6));
    cam->setLocalEulerAngles(Vec3(55, 0, 0));
    cam->addComponent<Camera>()->fieldOfView = 50.0f;

    SceneObject* sun = world.createObject("Sun");
    sun->setLocalEulerAngles(Vec3(60, 20, 0));
    sun->addComponent<Light>()->type = LightType::Directional;
    for (int i = 0; i < 3; ++i) {
        SceneObject* bulb = world.createObject("Bulb");
        bulb->setPosition(Vec3(-2.0f + 2.0f * static_cast<float>(i), 1.5f, 2.0f));
        bulb->addComponent<Light>()->type = LightType::Point;
    }

    SceneObject* floor = world.createObject("Playfield");
    floor->setLocalScale(Vec3(0.5f, 1.0f, 1.0f));
    auto* fr = floor->addComponent<MeshRenderer>();
    fr->setPrimitive(MeshPrimitive::Plane);
    fr->setSharedMaterial(Material::create(Color(0.2f, 0.35f, 0.5f, 1.0f)));

    auto post = Material::create(Color(0.8f, 0.8f, 0.85f, 1.0f));
    auto lampOff = Material::create(Color(0.3f, 0.1f, 0.05f, 1.0f));
    std::vector<SceneObject*> moving;
    for (int i = 0; i < 300; ++i) {
        SceneObject* o = world.createObject("Part");
        const float x = -2.3f + 4.6f * static_cast<float>(i % 20) / 19.0f;
        const float z = -4.6f + 9.2f * static_cast<float>(i / 20) / 14.0f;
        o->setPosition(Vec3(x, 0.1f, z));
        o->setLocalScale(Vec3(0.15f));
        auto* r = o->addComponent<MeshRenderer>();
        r->setPrimitive(i % 3 == 0 ? MeshPrimitive::Sphere : i % 3 == 1 ? MeshPrimitive::Cylinder : MeshPrimitive::Cube);
        r->setSharedMaterial(i % 5 == 0 ? lampOff : post);
        if (i % 10 == 0) r->material()->setColor(Material::kEmissionColor, Color(1.0f, 0.5f, 0.1f, 1.0f));
        if (allMove || i % 60 == 7) moving.push_back(o);
    }
    return moving;
}

void drawFrames(benchmark::State& state, bool allMove) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (start Xvfb and set DISPLAY)");
        return;
    }
    std::string err;
    auto window = sdl::Window::open({.title = "render bench", .width = 1280, .height = 720, .vsync = false, .hidden = true}, err);
    if (!window) {
        state.SkipWithError(err.c_str());
        return;
    }
    auto renderer = std::make_unique<gl::GlRenderer>();
    if (!renderer->init(err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    Engine engine;
    renderer->setViewport(window->drawableWidth(), window->drawableHeight());
    engine.input().setScreenSize(window->drawableWidth(), window->drawableHeight());
    const std::vector<SceneObject*> moving = buildTable(engine.world(), allMove);
    engine.runFrame(1.0f / 60.0f);  // starts, uploads

    int frame = 0;
    auto play = [&] {
        ++frame;
        for (size_t k = 0; k < moving.size(); ++k) {
            SceneObject* o = moving[k];
            const float t = 0.05f * static_cast<float>(frame + 13 * static_cast<int>(k));
            o->setPosition(o->position() + Vec3(0.02f * std::sin(t), 0.0f, 0.02f * std::cos(t)));
            o->setLocalEulerAngles(Vec3(0.0f, 40.0f * std::sin(t), 0.0f));
        }
        renderer->draw(engine);
    };
    // A second of play first: what is measured is a frame of a table in play,
    // not the first frames after loading.
    for (int i = 0; i < 60; ++i) play();
    glFinish();

    for (auto _ : state) {
        play();
        glFinish();  // the rasteriser's work is part of the frame
    }
    state.counters["draw_calls"] = static_cast<double>(renderer->stats().drawCalls);
    state.counters["shadow_parts_kept"] = static_cast<double>(renderer->stats().shadowCastersKept);
    renderer.reset();
}
// Five of the 300 move, as balls and bats do.
void BM_DrawFrameOf300Objects(benchmark::State& state) { drawFrames(state, false); }
BENCHMARK(BM_DrawFrameOf300Objects)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every one moves: no shadow is kept from frame to frame (the worst frame).
void BM_DrawFrameOf300ObjectsAllMoving(benchmark::State& state) { drawFrames(state, true); }
BENCHMARK(BM_DrawFrameOf300ObjectsAllMoving)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
