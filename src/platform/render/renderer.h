// Things the renderer draws, as scene data it reads each frame. A renderer
// draws while it is enabled and its object is active in the hierarchy.
#pragma once

#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

class Texture;

// Common part of every drawn component: its materials and shadow flags.
// Materials are shared until material() or materials() is called, which gives
// this renderer its own copies (once; later calls return the same copies).
class Renderer : public Behaviour {
public:
    // The first material, shared with every renderer that names it (nullptr when none).
    Material* sharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_.front().get(); }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return sharedMaterials_; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // This renderer's own copy of the first material, made on the first call
    // (an empty white material when it had none).
    Material* material();
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();
    // The first material is this renderer's own copy.
    bool hasMaterialInstance() const { return !instanced_.empty() && instanced_.front(); }

    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  // among transparent things and sprites, higher draws later (on top)

protected:
    std::vector<std::shared_ptr<Material>> sharedMaterials_;
    std::vector<bool> instanced_;  // per slot: sharedMaterials_[i] is our own copy
};

// A mesh drawn with one material per sub-mesh.
class MeshRenderer : public Renderer {
    PLATFORM_CLASS(MeshRenderer)
public:
    // The mesh drawn: the primitive's data unless setMesh gave other data.
    std::shared_ptr<const MeshData> mesh() const;
    void setMesh(std::shared_ptr<const MeshData> mesh);
    void setPrimitive(MeshPrimitive kind);
    MeshPrimitive primitive() const { return primitive_; }

    bool contactShadow = false;  // a soft dark disc on the surface below it (for a round mesh only)

private:
    MeshPrimitive primitive_ = MeshPrimitive::None;
    std::shared_ptr<const MeshData> mesh_;
};

// A flat textured rectangle in the object's x-y plane, centred on it, facing −z.
class SpriteRenderer : public Renderer {
    PLATFORM_CLASS(SpriteRenderer)
public:
    std::shared_ptr<Texture> sprite;  // none: a plain rectangle of `color`
    Color color{1.0f};                // multiplies the sprite (alpha included)
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1.0f};                  // world units before the object's scale
    Vec2 pivot{0.5f};                 // point of the rectangle at the object's origin, 0..1
};

}  // namespace platform
