// Wall paths: the extruded mesh and the collider built from the same prisms.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine.h"
#include "platform/geometry/wall_path.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/collider.h"
#include "platform/physics/wall_path.h"
#include "platform/world.h"

using namespace platform;

namespace {

// Four points make three segments, or four when closed, because the last point then joins back to
// the first; the prism counts in ShapesOfTheMesh rest on this.
WallPathShape polyline(bool closed) {
    WallPathShape s;
    s.points = {{0, 0}, {2, 0}, {2, 1.5f}, {0.5f, 2}};
    s.height = 0.3f;
    s.thickness = 0.1f;
    s.closed = closed;
    return s;
}

// Leaves points empty and gives the path by its arc fields: a half circle of radius 1.5 round (1,
// -1), running from (2.5, -1) at 0 degrees to (-0.5, -1) at 180.
WallPathShape arc() {
    WallPathShape s;
    s.arcCenter = {1, -1};
    s.arcRadius = 1.5f;
    s.arcStartAngle = 0;
    s.arcEndAngle = 180;
    s.arcSegments = 12;
    s.height = 0.25f;
    s.thickness = 0.1f;
    return s;
}

TEST(WallPathGeometry, CentreLineSamplesTheArcFromStartToEnd) {
    const std::vector<Vec2> line = wallPathCentreLine(arc());
    ASSERT_EQ(line.size(), 13u);
    EXPECT_NEAR(line.front().x, 2.5f, 1e-5f);
    EXPECT_NEAR(line.front().y, -1.0f, 1e-5f);
    EXPECT_NEAR(line.back().x, -0.5f, 1e-5f);
    EXPECT_NEAR(line.back().y, -1.0f, 1e-4f);
    for (const Vec2& p : line) EXPECT_NEAR(glm::length(p - Vec2(1, -1)), 1.5f, 1e-5f);
}

TEST(WallPathGeometry, ShapesOfTheMesh) {
    struct Case {
        const char* name;
        WallPathShape shape;
        size_t prisms;
        size_t quads;  // four per prism plus the two end caps of an open path
    };
    WallPathShape single;
    single.points = {{0, 0}, {0, 0}, {1, 0}};  // repeated points collapse
    WallPathShape empty;
    empty.points = {{1, 1}};
    // The open path has 3 segments with 4 faces each plus 2 caps, so 14 quads and 28 triangles.
    // Closing it adds a fourth segment and drops the caps, which gives 16 quads.
    const Case cases[] = {
        {"open", polyline(false), 3, 3 * 4 + 2},
        {"closed", polyline(true), 4, 4 * 4},
        {"arc", arc(), 12, 12 * 4 + 2},
        {"single", single, 1, 6},
        {"one point", empty, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wallPathPrisms(c.shape).size(), c.prisms) << c.name;
        const MeshData m = wallPathMesh(c.shape);
        EXPECT_EQ(m.validate(), "") << c.name;
        EXPECT_EQ(m.triangleCount(), c.quads * 2) << c.name;
        // A path without prisms yields an empty mesh, which must still validate but has no bounds
        // to compare.
        if (c.prisms == 0) continue;
        EXPECT_NEAR(m.boundsMin().y, 0.0f, 1e-6f) << c.name;
        EXPECT_NEAR(m.boundsMax().y, c.shape.height, 1e-6f) << c.name;
    }
}

TEST(WallPathGeometry, MitredJointsKeepTheThickness) {
    // Every corner of a mitred L lies at half the thickness from both segments' lines.
    WallPathShape s;
    s.points = {{0, 0}, {1, 0}, {1, 1}};
    s.thickness = 0.2f;
    const auto prisms = wallPathPrisms(s);
    ASSERT_EQ(prisms.size(), 2u);
    // The shared joint corners of both prisms coincide.
    EXPECT_NEAR(glm::length(prisms[0].corners[1] - prisms[1].corners[0]), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(prisms[0].corners[2] - prisms[1].corners[3]), 0.0f, 1e-5f);
    // The joint sits at (1, 0) and half the thickness is 0.1, so the corner is 0.1 off in both x
    // and z. fabs leaves open on which side of the path corner 1 lies.
    EXPECT_NEAR(std::fabs(prisms[0].corners[1].z), 0.1f, 1e-5f);
    EXPECT_NEAR(std::fabs(prisms[0].corners[1].x - 1.0f), 0.1f, 1e-5f);
}

// Casts a ray at the middle of every face of the mesh, from just outside it:
// the collider must be hit there, facing the same way.
void expectColliderMatchesMesh(Engine& e, const MeshData& mesh, const SceneObject& o) {
    size_t faces = 0;
    // Relies on the mesh storing each flat face as two consecutive triangles, so t steps by 2 and
    // t / 2 is the face number in the messages.
    for (size_t t = 0; t + 1 < mesh.triangleCount(); t += 2) {
        Vec3 centre(0.0f);
        // The two corners on the shared diagonal count twice, so on a mitred face the mean may
        // miss the exact centre, yet it still lies within the face.
        for (size_t k = 0; k < 6; ++k) centre += mesh.positions[mesh.indices[t * 3 + k]];
        centre /= 6.0f;
        const Vec3 nLocal = mesh.normals[mesh.indices[t * 3]];
        const Vec3 worldCentre = o.transformPoint(centre);
        const Vec3 n = glm::normalize(o.transformDirection(nLocal));
        RaycastHit hit;
        const float gap = 0.04f;
        // ASSERT_TRUE returns from this helper only, so after a miss the calling test goes on with
        // its next shape.
        ASSERT_TRUE(e.physics().raycast(worldCentre + n * gap, -n, 1.0f, hit)) << "face " << t / 2;
        EXPECT_EQ(hit.object, &o);
        EXPECT_NEAR(hit.distance, gap, 4e-3f) << "face " << t / 2;
        EXPECT_GT(glm::dot(hit.normal, n), 0.99f) << "face " << t / 2;
        ++faces;
    }
    EXPECT_GT(faces, 0u);
}

TEST(WallPathCollider, ColliderMatchesItsMesh) {
    for (const WallPathShape& shape : {polyline(false), polyline(true), arc()}) {
        // A new engine for each shape keeps the earlier walls out of the raycasts.
        Engine e;
        SceneObject* o = e.world().createObject("wall");
        o->setPosition(Vec3(1, 0.5f, -2));
        o->setRotation(glm::angleAxis(0.4f, Vec3(0, 1, 0)));
        auto* w = o->addComponent<WallPath>();
        w->setShape(shape);
        expectColliderMatchesMesh(e, *w->mesh(), *o);
    }
}

TEST(WallPathCollider, BallRollingAlongTheInsideOfAnArcStaysInside) {
    Engine e;
    e.setFixedDeltaTime(0.002f);
    SceneObject* floor = e.world().createObject("floor");
    floor->addComponent<BoxCollider>()->setSize(Vec3(10, 0.1f, 10));
    floor->setPosition(Vec3(0, -0.05f, 0));
    SceneObject* wall = e.world().createObject("wall");
    WallPathShape s;
    s.arcRadius = 1.0f;
    s.arcStartAngle = 0;
    s.arcEndAngle = 360;
    s.arcSegments = 32;
    s.closed = true;
    s.height = 0.3f;
    wall->addComponent<WallPath>()->setShape(s);
    SceneObject* ball = e.world().createObject("ball");
    ball->setPosition(Vec3(0, 0.135f, 0));
    ball->addComponent<SphereCollider>()->setRadius(0.135f);
    auto* rb = ball->addComponent<RigidBody>();
    rb->setContinuousCollision(true);
    rb->setVelocity(Vec3(20, 0, 7));
    float worst = 0.0f;
    // 120 frames of 1/60 s simulate two seconds; the distance is sampled after each frame, not
    // after each physics step.
    for (int i = 0; i < 120; ++i) {
        e.runFrame(1.0f / 60.0f);
        const Vec3 p = ball->position();
        worst = std::max(worst, std::sqrt(p.x * p.x + p.z * p.z));
    }
    // The ball's centre may get as far out as the wall radius 1.0 less 0.05 for half the wall and
    // 0.135 for the ball, which is 0.815; the last 0.01 is slack.
    EXPECT_LT(worst, 1.0f - 0.05f - 0.135f + 0.01f);
}

}  // namespace
