// Scene-data field for the renderer that shows a lamp's look. Renderers have
// no class of their own in the registry (only mesh and sprite renderers do),
// so the reference takes whichever renderer the named object carries.
#pragma once

#include <string>

#include "platform/class_builder.h"
#include "platform/object_ref.h"
#include "platform/render/renderer.h"

namespace lamps::look {

template <class T, class B>
void rendererField(platform::ClassBuilder<T>& b, std::string name, platform::Ref<platform::Renderer> B::*member) {
    platform::FieldInfo f;
    f.name = std::move(name);
    f.typeName = "reference to a renderer";
    f.read = [member](platform::Component& c, const nlohmann::json& j, platform::LoadContext& ctx) {
        auto& target = static_cast<T&>(c).*member;
        ctx.resolveObject(j, [&target](platform::SceneObject* o) {
            if (!o) {
                target = nullptr;
                return std::string();
            }
            auto* found = o->getComponent<platform::Renderer>();
            if (!found) return "object '" + o->name() + "' has no renderer";
            target = found;
            return std::string();
        });
    };
    f.write = [](const platform::Component&, nlohmann::json& j) { j = nullptr; };
    b.info().addField(std::move(f));
}

}  // namespace lamps::look
