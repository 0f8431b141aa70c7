/*
 * Turns collider fields into Bullet collision shapes and tells PhysicsWorld when a collider
 * enters, leaves or changes. A size setter stores its value and calls shapeChanged(), which either
 * asks the world for a rebuild or drops the cached shape. shape() builds lazily: it hands the
 * object's absolute scale to the subclass's makeShape() and keeps the result until the scale or
 * the convex requirement differs. Shapes are built around their own centre, so center_ is not part
 * of them.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics_codecs.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh.h"

namespace platform {

using physics_detail::toBt;

namespace {

// The contact offset is capped at a fifth of the smallest half extent, so the margin cannot
// swallow a thin shape, and is kept at 1e-5 or more. With an offset of 0.01 and a half extent of
// 0.02, the cap of 0.004 wins.
float margin(Engine& e, float smallestHalfExtent) {
    return std::max(1e-5f, std::min(e.physics().defaultContactOffset(), 0.2f * smallestHalfExtent));
}

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

// ---- registration

// Sizes in units: a radius must be positive, an extent may be 0 (a flat box).
constexpr FieldRange kRadius{0.0001, 10000.0};
constexpr FieldRange kExtent{0.0, 10000.0};

PLATFORM_REGISTER(BoxCollider) {
    b.field("isTrigger", &BoxCollider::isTrigger_);
    b.field("material", &BoxCollider::material_);
    b.field("center", &BoxCollider::center_);
    b.field("size", &BoxCollider::size_, kExtent);
}

PLATFORM_REGISTER(SphereCollider) {
    b.field("isTrigger", &SphereCollider::isTrigger_);
    b.field("material", &SphereCollider::material_);
    b.field("center", &SphereCollider::center_);
    b.field("radius", &SphereCollider::radius_, kRadius);
}

PLATFORM_REGISTER(CapsuleCollider) {
    b.field("isTrigger", &CapsuleCollider::isTrigger_);
    b.field("material", &CapsuleCollider::material_);
    b.field("center", &CapsuleCollider::center_);
    b.field("radius", &CapsuleCollider::radius_, kRadius);
    b.field("height", &CapsuleCollider::height_, kExtent);
    b.field("direction", &CapsuleCollider::direction_);
}

PLATFORM_REGISTER(CylinderCollider) {
    b.field("isTrigger", &CylinderCollider::isTrigger_);
    b.field("material", &CylinderCollider::material_);
    b.field("center", &CylinderCollider::center_);
    b.field("radius", &CylinderCollider::radius_, kRadius);
    // The height uses the radius range, so 0 is refused. A capsule's height may be 0, because its
    // caps alone still form a sphere.
    b.field("height", &CylinderCollider::height_, kRadius);
    b.field("direction", &CylinderCollider::direction_);
}

PLATFORM_REGISTER(MeshCollider) {
    b.field("isTrigger", &MeshCollider::isTrigger_);
    b.field("material", &MeshCollider::material_);
    b.field("center", &MeshCollider::center_);
    b.field("convex", &MeshCollider::convex_);
    b.field("primitive", &MeshCollider::primitive_);
}

// ---- Collider

Collider::Collider() = default;
// Defined here because the unique_ptr members need the complete Bullet types to delete them.
Collider::~Collider() = default;

void Collider::onEnable() { engine().physics().colliderEntered(*this); }
void Collider::onDisable() { engine().physics().colliderLeft(*this); }

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (!inWorld_) return;
    // A new life in the world: contacts of the old kind end silently.
    engine().physics().colliderLeft(*this);
    engine().physics().colliderEntered(*this);
}

// The cached shape excludes the centre, so outside the world it stays valid and only the stored
// value changes.
void Collider::setCenter(const Vec3& c) {
    center_ = c;
    if (inWorld_) engine().physics().colliderRebuilt(*this);
}

// Outside the world the cached shape must be dropped by hand: shape() compares only scale and
// convexity, and would otherwise return the old size.
void Collider::shapeChanged() {
    if (inWorld_) engine().physics().colliderRebuilt(*this);
    else shape_.reset();
}

// The collider keeps ownership of the result; a later call that rebuilds the shape destroys the
// one returned before.
btCollisionShape* Collider::shape(bool convexOnly) {
    const Vec3 s = glm::abs(object().lossyScale());
    if (!shape_ || s != shapeScale_ || convexOnly != shapeConvexOnly_) {
        shape_ = makeShape(s, convexOnly);
        shapeScale_ = s;
        shapeConvexOnly_ = convexOnly;
    }
    return shape_.get();
}

// ---- primitives

void BoxCollider::setSize(const Vec3& s) {
    size_ = s;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale, bool) {
    // Bullet takes half extents. The floor keeps a flat box from having zero thickness: size (2,
    // 0, 1) at scale 1 gives (1, 0.0001, 0.5).
    const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    box->setMargin(margin(engine(), std::min({half.x, half.y, half.z})));
    return box;
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale, bool) {
    // A Bullet sphere has a single radius, so uneven scale uses the largest axis: radius 0.5 at
    // scale (1, 2, 3) becomes 1.5.
    const float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(1e-4f, std::fabs(radius_) * s));
}

void RoundCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}
void RoundCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}
void RoundCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

void RoundCollider::scaledExtents(const Vec3& scale, float& r, float& h) const {
    // Clamped again because scene data fills direction_ without going through setDirection().
    const int axis = std::clamp(direction_, 0, 2);
    const float along = scale[axis];
    const float across = maxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    r = std::max(1e-4f, std::fabs(radius_) * across);
    h = std::max(1e-4f, std::fabs(height_) * along);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale, bool) {
    float r, h;
    scaledExtents(scale, r, h);
    // Bullet wants the length between the cap centres, not the full length: h = 6 with r = 1 gives
    // 4. A height below the diameter gives 0, which leaves a sphere of radius r.
    const float mid = std::max(0.0f, h - 2.0f * r);
    switch (std::clamp(direction_, 0, 2)) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, mid);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, mid);
        default: return std::make_unique<btCapsuleShape>(r, mid);
    }
}

std::unique_ptr<btCollisionShape> CylinderCollider::makeShape(const Vec3& scale, bool) {
    float r, h;
    scaledExtents(scale, r, h);
    std::unique_ptr<btCylinderShape> c;
    switch (std::clamp(direction_, 0, 2)) {
        // Bullet's cylinder takes half extents, with half the height in the slot of the chosen
        // axis and the radius in the other two.
        case 0: c = std::make_unique<btCylinderShapeX>(btVector3(h * 0.5f, r, r)); break;
        case 2: c = std::make_unique<btCylinderShapeZ>(btVector3(r, r, h * 0.5f)); break;
        default: c = std::make_unique<btCylinderShape>(btVector3(r, h * 0.5f, r)); break;
    }
    c->setMargin(margin(engine(), std::min(r, h * 0.5f)));
    return c;
}

// ---- mesh

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

// Resolves the primitive name from scene data. A mesh already set by code takes precedence, and an
// empty name leaves the collider without a mesh. Names must match exactly, including case; an
// unknown one is logged and also leaves no mesh, so makeShape() falls back to a placeholder.
void MeshCollider::onCreate() {
    if (mesh_ || primitive_.empty()) return;
    static const std::pair<const char*, MeshPrimitive> kNames[] = {
        {"Cube", MeshPrimitive::Cube},       {"Sphere", MeshPrimitive::Sphere}, {"Cylinder", MeshPrimitive::Cylinder},
        {"Capsule", MeshPrimitive::Capsule}, {"Plane", MeshPrimitive::Plane},   {"Quad", MeshPrimitive::Quad}};
    for (const auto& [name, kind] : kNames)
        if (primitive_ == name) mesh_ = primitiveMesh(kind);
    if (!mesh_) log::warning("physics", "MeshCollider on '" + object().name() + "': unknown primitive '" + primitive_ + "'");
}

void MeshCollider::setMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale, bool convexOnly) {
    if (!mesh_ || mesh_->positions.empty() || mesh_->indices.size() < 3) {
        // A moving body needs a convex part, which btEmptyShape is not, so a tiny sphere stands in
        // for the absent mesh.
        if (convexOnly) return std::make_unique<btSphereShape>(1e-4f);
        return std::make_unique<btEmptyShape>();
    }
    // A part of a moving body becomes a hull even when convex_ is false; the triangles are used
    // only when neither flag asks for a hull.
    if (convex_ || convexOnly) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; recalcLocalAabb() then does it
        // once for all of them.
        for (const Vec3& p : mesh_->positions) hull->addPoint(toBt(p * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(engine().physics().defaultContactOffset());
        return hull;
    }
    auto tris = std::make_unique<btTriangleMesh>();
    const auto& pos = mesh_->positions;
    // One or two leftover indices at the end are ignored: 8 indices give two triangles.
    for (size_t i = 0; i + 2 < mesh_->indices.size(); i += 3) {
        const uint32_t a = mesh_->indices[i], b = mesh_->indices[i + 1], c = mesh_->indices[i + 2];
        // A triangle that names a vertex beyond the array is skipped, which prevents a read out of
        // bounds.
        if (a >= pos.size() || b >= pos.size() || c >= pos.size()) continue;
        // The last argument makes Bullet merge identical vertices, so neighbouring triangles share
        // them.
        tris->addTriangle(toBt(pos[a] * scale), toBt(pos[b] * scale), toBt(pos[c] * scale), true);
    }
    auto shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
    shape->setMargin(engine().physics().defaultContactOffset());
    // The shape only points at the triangle mesh, so the collider has to keep it; freeing it on
    // return would leave the shape reading dead memory.
    triangles_ = std::move(tris);
    return shape;
}

}  // namespace platform
