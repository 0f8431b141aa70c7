/*
 * Keeps each renderer's material slots and chooses the mesh a MeshRenderer draws, then registers
 * the scene fields of the mesh and sprite renderers. Materials start out shared and are cloned on
 * the first request for an own copy, with instanced_ recording which slots are already cloned.
 * Both vectors must keep the same length, because the methods index them together.
 */
#include "platform/render/renderer.h"

#include "platform/render/renderer_fields.h"
#include "platform/render/texture.h"

namespace platform {

template <>
struct EnumNames<MeshPrimitive> {
    static std::vector<std::pair<const char*, MeshPrimitive>> list() {
        return {{"none", MeshPrimitive::None},         {"cube", MeshPrimitive::Cube},
                {"sphere", MeshPrimitive::Sphere},     {"cylinder", MeshPrimitive::Cylinder},
                {"capsule", MeshPrimitive::Capsule},   {"plane", MeshPrimitive::Plane},
                {"quad", MeshPrimitive::Quad}};
    }
};

// Touches only the first slot. Clearing its flag makes the next material() call clone the new
// material instead of editing the shared one.
void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials_.empty()) {
        sharedMaterials_.push_back(std::move(m));
        instanced_.push_back(false);
    } else {
        sharedMaterials_.front() = std::move(m);
        instanced_.front() = false;
    }
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    sharedMaterials_ = std::move(m);
    instanced_.assign(sharedMaterials_.size(), false);
}

// The slot owns the returned material, so the pointer may dangle once a setter replaces that slot.
Material* Renderer::material() {
    if (sharedMaterials_.empty()) {
        sharedMaterials_.push_back(Material::create());
        instanced_.push_back(true);
    } else if (!instanced_.front()) {
        sharedMaterials_.front() = sharedMaterials_.front() ? sharedMaterials_.front()->clone() : Material::create();
        instanced_.front() = true;
    }
    return sharedMaterials_.front().get();
}

// An empty list stays empty here, whereas material() would add a slot. Slots already cloned are
// skipped, so pointers handed out earlier stay valid.
const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < sharedMaterials_.size(); ++i) {
        if (instanced_[i]) continue;
        sharedMaterials_[i] = sharedMaterials_[i] ? sharedMaterials_[i]->clone() : Material::create();
        instanced_[i] = true;
    }
    return sharedMaterials_;
}

std::shared_ptr<const MeshData> MeshRenderer::mesh() const { return mesh_ ? mesh_ : primitiveMesh(primitive_); }

// Passing null leaves neither data nor primitive, so mesh() then returns nullptr.
void MeshRenderer::setMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    primitive_ = MeshPrimitive::None;
}

void MeshRenderer::setPrimitive(MeshPrimitive kind) {
    primitive_ = kind;
    // mesh() prefers mesh_, so data left here would hide the primitive.
    mesh_ = nullptr;
}

PLATFORM_REGISTER(MeshRenderer) {
    RendererFields::add(b);
    b.property("mesh", FieldCodec<MeshPrimitive>::typeName(), [](MeshRenderer& r, const nlohmann::json& j, LoadContext& ctx) {
        MeshPrimitive p = MeshPrimitive::None;
        FieldCodec<MeshPrimitive>::read(j, p, ctx);
        r.setPrimitive(p);
    });
    b.field("contactShadow", &MeshRenderer::contactShadow);
}

PLATFORM_REGISTER(SpriteRenderer) {
    RendererFields::add(b);
    b.field("sprite", &SpriteRenderer::sprite);
    b.field("color", &SpriteRenderer::color);
    b.field("flipX", &SpriteRenderer::flipX);
    b.field("flipY", &SpriteRenderer::flipY);
    b.field("size", &SpriteRenderer::size);
    b.field("pivot", &SpriteRenderer::pivot);
}

}  // namespace platform
