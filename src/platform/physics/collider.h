// Collision volumes. A collider under a RigidBody (on the body's object or a
// descendant) becomes part of that body's shape; any other collider is static,
// and follows its object when code moves it. Triggers report overlaps instead
// of colliding. Object scale applies to every shape.
//
// Fields are scene data; change them at run time through the setters, which
// rebuild what depends on them.
#pragma once

#include <memory>
#include <string>

#include "platform/class_registry.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics/physics_detail.h"

class btCollisionShape;
class btCollisionObject;
class btTriangleMesh;

namespace platform {

struct MeshData;
class RigidBody;

// Surface response. Two touching colliders use the mean of their values.
struct PhysicsMaterial {
    float friction = 0.6f;    // Coulomb friction coefficient
    float bounciness = 0.0f;  // restitution, 0 (dead) .. 1 (elastic)
    bool operator==(const PhysicsMaterial&) const = default;
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& m) { material_ = m; }
    const Vec3& center() const { return center_; }  // local offset of the shape
    void setCenter(const Vec3& c);

    // The body whose shape includes this collider; nullptr for a static or
    // free-standing trigger collider, and while out of the world.
    RigidBody* attachedRigidBody() const { return body_; }
    bool inWorld() const { return inWorld_; }
    // Changes each time the collider enters the world.
    uint32_t physicsId() const { return id_; }

    void onEnable() override;
    void onDisable() override;

protected:
    // The shape about its own centre (center excluded), for this world-space
    // scale; `convexOnly` when it becomes part of a moving body.
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool convexOnly) = 0;
    // Call after a change of size: the shape is made again.
    void shapeChanged();

    bool isTrigger_ = false;
    PhysicsMaterial material_;
    Vec3 center_{0.0f};

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    btCollisionShape* shape(bool convexOnly);  // built on demand for the object's current scale

    std::unique_ptr<btCollisionShape> shape_;
    Vec3 shapeScale_{1.0f};
    bool shapeConvexOnly_ = false;
    std::unique_ptr<btCollisionObject> own_;  // when not part of a body
    physics_detail::Handle handle_;
    physics_detail::PoseWatch watch_;
    RigidBody* body_ = nullptr;
    uint32_t id_ = 0;
    bool inWorld_ = false;
};

// A box of `size` (full extents).
class BoxCollider : public Collider {
    PLATFORM_CLASS(BoxCollider)
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool convexOnly) override;

private:
    Vec3 size_{1.0f};
};

class SphereCollider : public Collider {
    PLATFORM_CLASS(SphereCollider)
public:
    float radius() const { return radius_; }
    void setRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool convexOnly) override;

private:
    float radius_ = 0.5f;
};

// Capsule and cylinder: `direction` 0, 1, 2 is the local x, y, z axis;
// `height` is the full length (a capsule's includes both caps).
class RoundCollider : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void setRadius(float r);
    void setHeight(float h);
    void setDirection(int axis);

protected:
    // Radius and full length of the shape under a world-space scale.
    void scaledExtents(const Vec3& scale, float& r, float& h) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

class CapsuleCollider : public RoundCollider {
    PLATFORM_CLASS(CapsuleCollider)
protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool convexOnly) override;
};

class CylinderCollider : public RoundCollider {
    PLATFORM_CLASS(CylinderCollider)
protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool convexOnly) override;
};

// A mesh: its convex hull, or (static colliders only) the triangles themselves.
// Scene data names a built-in primitive ("Cube", "Sphere", "Cylinder",
// "Capsule", "Plane", "Quad"); code may set any mesh.
class MeshCollider : public Collider {
    PLATFORM_CLASS(MeshCollider)
public:
    MeshCollider();
    ~MeshCollider() override;
    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const MeshData> mesh);
    bool convex() const { return convex_; }
    void setConvex(bool convex);

    void onCreate() override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool convexOnly) override;

private:
    std::shared_ptr<const MeshData> mesh_;
    std::string primitive_;
    bool convex_ = false;
    std::unique_ptr<btTriangleMesh> triangles_;
};

}  // namespace platform
