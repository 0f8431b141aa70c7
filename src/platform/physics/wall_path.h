// A wall extruded along a polyline or an arc in the object's x-z plane: a
// static (or body-carried) collider made of one convex prism per segment, and
// the matching mesh for drawing.
#pragma once

#include <memory>
#include <vector>

#include "platform/geometry/wall_path.h"
#include "platform/physics/collider.h"

namespace platform {

class WallPath : public Collider {
    PLATFORM_CLASS(WallPath)
public:
    WallPath();
    ~WallPath() override;
    WallPathShape shape() const;
    void setShape(const WallPathShape& shape);
    // The drawn form, in the object's local space (made again after setShape).
    std::shared_ptr<const MeshData> mesh();

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, bool convexOnly) override;

private:
    // The fields of WallPathShape, kept flat as scene fields of the same names.
    std::vector<Vec2> points_;
    float height_ = 1.0f;
    float thickness_ = 0.1f;
    bool closed_ = false;
    Vec2 arcCenter_{0.0f};
    float arcRadius_ = 0.0f;
    float arcStartAngle_ = 0.0f;
    float arcEndAngle_ = 90.0f;
    int arcSegments_ = 16;
    std::shared_ptr<const MeshData> mesh_;
    std::vector<std::unique_ptr<btCollisionShape>> hulls_;
};

}  // namespace platform
