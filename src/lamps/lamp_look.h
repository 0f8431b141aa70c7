// The few places where lamps touch the engine's drawing: the renderer whose
// material glows, the light switched with it, and the scene-data fields that
// name them. Kept apart so that the lamp rules read without the drawing API.
#pragma once

#include <string>

#include "platform/class_builder.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace lamps::look {

// The object's renderer (mesh or sprite), nullptr when it has none.
platform::Component* findRenderer(const platform::SceneObject& object);
// The object's light, nullptr when it has none.
platform::Component* findLight(const platform::SceneObject& object);

// Writes "_EmissionColor" on the renderer's own material copy, so lamps that
// share a material in the scene data never change each other.
void setEmission(platform::Component* renderer, const platform::Color& colour);
// The emission colour the renderer's material shows now (black when none).
platform::Color emission(platform::Component* renderer);
// Enables or disables a light component.
void switchLight(platform::Component* light, bool on);

// A scene-data field holding a renderer or light reference ({"ref": "id"} or
// null): `pick` chooses the component on the referenced object.
template <class T, class B>
void componentField(platform::ClassBuilder<T>& b, std::string name, std::string what,
                    platform::Ref<platform::Component> B::*member,
                    platform::Component* (*pick)(const platform::SceneObject&)) {
    platform::FieldInfo f;
    f.name = std::move(name);
    f.typeName = "reference to " + what;
    f.read = [member, pick, what](platform::Component& c, const nlohmann::json& j, platform::LoadContext& ctx) {
        auto& target = static_cast<T&>(c).*member;
        ctx.resolveObject(j, [&target, pick, what](platform::SceneObject* o) {
            if (!o) {
                target = nullptr;
                return std::string();
            }
            platform::Component* found = pick(*o);
            if (!found) return "object '" + o->name() + "' has no " + what;
            target = found;
            return std::string();
        });
    };
    f.write = [](const platform::Component&, nlohmann::json& j) { j = nullptr; };
    b.info().addField(std::move(f));
}

}  // namespace lamps::look
