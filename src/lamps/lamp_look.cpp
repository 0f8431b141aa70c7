/*
 * Renderer and light are handled here as plain components, so callers need no drawing types. A
 * check for the renderer header selects one of two sets of functions: one that works on real
 * components, or one that finds nothing, writes nothing and reports black.
 */
#include "lamps/lamp_look.h"

#include "platform/scene_object.h"

#if __has_include("platform/render/renderer.h")
// Decided while compiling, by whether the header can be found.
#define LAMPS_HAVE_RENDER 1
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#endif

namespace lamps::look {

#ifdef LAMPS_HAVE_RENDER

platform::Component* findRenderer(const platform::SceneObject& object) {
    return object.getComponent<platform::Renderer>();
}

platform::Component* findLight(const platform::SceneObject& object) { return object.getComponent<platform::Light>(); }

void setEmission(platform::Component* renderer, const platform::Color& colour) {
    // The cast yields null for a null pointer and for any other component type, so both are
    // ignored.
    if (auto* r = dynamic_cast<platform::Renderer*>(renderer))
        r->material()->setColor(platform::Material::kEmissionColor, colour);
}

platform::Color emission(platform::Component* renderer) {
    auto* r = dynamic_cast<platform::Renderer*>(renderer);
    // A missing renderer or material reads as opaque black, the same answer as in a build without
    // rendering.
    if (!r || !r->sharedMaterial()) return platform::Color(0.0f, 0.0f, 0.0f, 1.0f);
    return r->sharedMaterial()->emissionColor();
}

#else

// Without the drawing components the look has nowhere to go.
platform::Component* findRenderer(const platform::SceneObject&) { return nullptr; }
platform::Component* findLight(const platform::SceneObject&) { return nullptr; }
void setEmission(platform::Component*, const platform::Color&) {}
platform::Color emission(platform::Component*) { return platform::Color(0.0f, 0.0f, 0.0f, 1.0f); }

#endif

// This needs only the component's enabled switch, so one version serves both builds.
void switchLight(platform::Component* light, bool on) {
    if (light) light->setEnabled(on);
}

}  // namespace lamps::look
