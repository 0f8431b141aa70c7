// Extrusion of a wall along a polyline or an arc lying in an object's x-z
// plane. The same prisms give the drawn mesh and the collision hulls, so what
// the player sees is what the ball hits.
#pragma once

#include <array>
#include <vector>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace platform {

struct WallPathShape {
    // Centre line as (x, z) points in the object's local space; used when arcRadius is 0.
    std::vector<Vec2> points;
    float height = 1.0f;     // from local y = 0 up to y = height
    float thickness = 0.1f;  // centred on the line
    bool closed = false;     // joins the last point back to the first
    // Arc: point(a) = arcCenter + arcRadius * (cos a, sin a) in (x, z), a in degrees
    // from arcStartAngle to arcEndAngle in arcSegments straight pieces.
    Vec2 arcCenter{0.0f};
    float arcRadius = 0.0f;  // 0: use `points`
    float arcStartAngle = 0.0f;
    float arcEndAngle = 90.0f;
    int arcSegments = 16;
};

// One straight piece of wall: a convex prism, corners 0..3 at the bottom and
// 4..7 right above them (left start, left end, right end, right start).
struct WallPrism {
    std::array<Vec3, 8> corners;
};

// The centre line after sampling the arc (at least two points, or empty).
std::vector<Vec2> wallPathCentreLine(const WallPathShape& shape);
// One prism per segment, with mitred joints (square ones where the turn is too sharp).
std::vector<WallPrism> wallPathPrisms(const WallPathShape& shape);
// Flat-shaded triangles of the prisms; the end caps are only at the open ends.
MeshData wallPathMesh(const WallPathShape& shape);

}  // namespace platform
