// Scene-data field for the renderer that shows a lamp's look. Renderers have
// no class of their own in the registry (only mesh and sprite renderers do),
// so the reference takes whichever renderer the named object carries.
#pragma once

#include <string>

#include "lamps/reference_field.h"
#include "platform/class_builder.h"
#include "platform/object_ref.h"
#include "platform/render/renderer.h"

namespace lamps::look {

template <class T, class B>
void rendererField(platform::ClassBuilder<T>& b, std::string name, platform::Ref<platform::Renderer> B::*member) {
    foundReferenceField(b, std::move(name), member, "reference to a renderer", "renderer",
                        [](platform::SceneObject& o) { return o.getComponent<platform::Renderer>(); });
}

}  // namespace lamps::look
