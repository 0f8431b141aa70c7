// Scene-data fields shared by every renderer class. Include only in the
// renderer classes' source files, next to PLATFORM_REGISTER.
#pragma once

#include <string>
#include <vector>

#include "platform/class_builder.h"
#include "platform/render/renderer.h"

namespace platform {

// Registers the material and shadow fields for a renderer class T, which must derive from
// Renderer. Both material entries read into a local value and go through the setters, which keep
// the own-copy flags in step with the slots.
struct RendererFields {
    template <class T>
    static void add(ClassBuilder<T>& b) {
        b.property("materials", "list of " + FieldCodec<std::shared_ptr<Material>>::typeName(),
                   [](T& r, const nlohmann::json& j, LoadContext& ctx) {
                       std::vector<std::shared_ptr<Material>> m;
                       FieldCodec<std::vector<std::shared_ptr<Material>>>::read(j, m, ctx);
                       r.setSharedMaterials(std::move(m));
                   });
        // Sets the first slot only: applied after a three-entry "materials" list it replaces entry
        // 0 and keeps the other two, while applied before, it is overwritten by the list.
        b.property("material", FieldCodec<std::shared_ptr<Material>>::typeName(),
                   [](T& r, const nlohmann::json& j, LoadContext& ctx) {
                       std::shared_ptr<Material> m;
                       FieldCodec<std::shared_ptr<Material>>::read(j, m, ctx);
                       r.setSharedMaterial(std::move(m));
                   });
        b.field("castShadows", &Renderer::castShadows);
        b.field("receiveShadows", &Renderer::receiveShadows);
        b.field("sortingOrder", &Renderer::sortingOrder);
    }
};

}  // namespace platform
