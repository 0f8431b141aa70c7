/*
 * Turns one wall description into a Bullet compound of convex hulls for collision and a mesh for
 * drawing. Both are built from shape(), which packs the flat scene fields together, so they follow
 * the same outline. The mesh is cached and unscaled, while makeShape builds new hulls on each call
 * with the scale already applied to their corners.
 */
#include "platform/physics/wall_path.h"

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/physics_codecs.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace platform {

using physics_detail::toBt;

PLATFORM_REGISTER(WallPath) {
    b.field("isTrigger", &WallPath::isTrigger_);
    b.field("material", &WallPath::material_);
    b.field("center", &WallPath::center_);
    b.field("points", &WallPath::points_);
    b.field("height", &WallPath::height_, {0.0001, 10000.0});
    b.field("thickness", &WallPath::thickness_, {0.0001, 10000.0});
    b.field("closed", &WallPath::closed_);
    b.field("arcCenter", &WallPath::arcCenter_);
    b.field("arcRadius", &WallPath::arcRadius_, {0.0, 10000.0});
    b.field("arcStartAngle", &WallPath::arcStartAngle_);
    b.field("arcEndAngle", &WallPath::arcEndAngle_);
    b.field("arcSegments", &WallPath::arcSegments_, {1, 1024});
}

WallPath::WallPath() = default;
WallPath::~WallPath() = default;

WallPathShape WallPath::shape() const {
    WallPathShape s;
    s.points = points_;
    s.height = height_;
    s.thickness = thickness_;
    s.closed = closed_;
    s.arcCenter = arcCenter_;
    s.arcRadius = arcRadius_;
    s.arcStartAngle = arcStartAngle_;
    s.arcEndAngle = arcEndAngle_;
    s.arcSegments = arcSegments_;
    return s;
}

void WallPath::setShape(const WallPathShape& shape) {
    points_ = shape.points;
    height_ = shape.height;
    thickness_ = shape.thickness;
    closed_ = shape.closed;
    arcCenter_ = shape.arcCenter;
    arcRadius_ = shape.arcRadius;
    arcStartAngle_ = shape.arcStartAngle;
    arcEndAngle_ = shape.arcEndAngle;
    arcSegments_ = shape.arcSegments;
    // Dropped once the new fields are in place, so the next mesh() call builds from them; holders
    // of the old pointer keep the old mesh alive.
    mesh_.reset();
    shapeChanged();
}

std::shared_ptr<const MeshData> WallPath::mesh() {
    if (!mesh_) mesh_ = std::make_shared<const MeshData>(wallPathMesh(shape()));
    return mesh_;
}

// btCompoundShape does not own its children, so hulls_ must keep them alive for as long as the
// compound is used.
std::unique_ptr<btCollisionShape> WallPath::makeShape(const Vec3& scale, bool) {
    const float m = engine().physics().defaultContactOffset();
    auto compound = std::make_unique<btCompoundShape>(true);
    std::vector<std::unique_ptr<btCollisionShape>> hulls;
    for (const WallPrism& w : wallPathPrisms(shape())) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; recalcLocalAabb then does it
        // once for the whole hull.
        for (const Vec3& c : w.corners) hull->addPoint(toBt(c * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(m);
        compound->addChildShape(btTransform::getIdentity(), hull.get());
        hulls.push_back(std::move(hull));
    }
    // A path that yields no prisms still gets one tiny sphere, so the compound is never without a
    // child.
    if (hulls.empty()) {
        auto tiny = std::make_unique<btSphereShape>(1e-4f);
        compound->addChildShape(btTransform::getIdentity(), tiny.get());
        hulls.push_back(std::move(tiny));
    }
    hulls_.swap(hulls);  // the old hulls go with the old compound
    return compound;
}

}  // namespace platform
