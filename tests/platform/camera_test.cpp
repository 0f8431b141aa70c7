// Camera conversions between world, viewport and screen, rays, rects and the main camera.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/world.h"
#include "support/vec_near.h"

using namespace platform;

namespace {

using testing_support::expectNear;

// Checks the camera's conversions on a 200 by 100 screen, an aspect of 2, so that expected pixels
// can be worked out by hand. Cameras are placed in the world of a real engine, and the screen size
// they convert with comes from that engine's input. The tests begin with known points, go on to
// round trips through turned cameras and partial rects, and then hold matrices and rays against
// the same conversions. The last ones cover cut rects and which camera counts as main.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { engine.input().setScreenSize(200, 100); }
    // Angles are in degrees. The new camera has no tag set here, so a test that needs a main
    // camera must tag it.
    Camera* makeCamera(const std::string& name, Vec3 pos = Vec3(0.0f), Vec3 euler = Vec3(0.0f)) {
        SceneObject* o = world.createObject(name);
        o->setPosition(pos);
        o->setLocalEulerAngles(euler);
        return o->addComponent<Camera>();
    }
    Engine engine;
    // This reference must stay below engine: members are initialised in the order they are
    // declared.
    World& world = engine.world();
};

TEST_F(CameraTest, PerspectiveMapsKnownPointsWithXRightYUpZForward) {
    Camera* cam = makeCamera("cam");
    cam->fieldOfView = 90.0f;  // tan(45°) = 1: at depth 5 the view is 10 high and 20 wide
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    const std::vector<Case> cases{
        {{0, 0, 5}, {100, 50, 5}},     // straight ahead: the centre
        {{10, 0, 5}, {200, 50, 5}},    // +x is the right edge
        {{-10, 0, 5}, {0, 50, 5}},
        {{0, 5, 5}, {100, 100, 5}},    // +y is the top edge
        {{0, -5, 5}, {100, 0, 5}},     // screen y counts from the bottom
        {{5, 2.5f, 5}, {150, 75, 5}},
        {{0, 0, 50}, {100, 50, 50}},
    };
    // The z of a screen point is its depth, which is what makes the way back possible. For {5,
    // 2.5, 5} the half width is 10 and the half height 5, so x = 100 + 5/10 * 100 = 150 and y = 50
    // + 2.5/5 * 50 = 75.
    for (const Case& c : cases) {
        expectNear(cam->worldToScreenPoint(c.world), c.screen, 1e-3f, "world→screen");
        expectNear(cam->screenToWorldPoint(c.screen), c.world, 1e-3f, "screen→world");
    }
    EXPECT_LT(cam->worldToScreenPoint(Vec3(0, 0, -3)).z, 0.0f) << "points behind the camera have negative depth";
}

TEST_F(CameraTest, OrthographicIgnoresDepthForPlacement) {
    Camera* cam = makeCamera("cam");
    cam->orthographic = true;
    // The size is half the visible height, so y = 5 is the top edge and, at aspect 2, x = -10 is
    // the left one.
    cam->orthographicSize = 5.0f;  // 10 high, 20 wide at aspect 2
    for (float z : {0.5f, 3.0f, 80.0f}) {
        expectNear(cam->worldToScreenPoint(Vec3(0, 5, z)), Vec3(100, 100, z), 1e-3f, "top");
        expectNear(cam->worldToScreenPoint(Vec3(-10, -5, z)), Vec3(0, 0, z), 1e-3f, "bottom-left");
    }
    cam->orthographicSize = 2.5f;  // zooming in halves the visible height
    expectNear(cam->worldToViewportPoint(Vec3(0, 2.5f, 1)), Vec3(0.5f, 1.0f, 1.0f), 1e-5f, "half size");
}

TEST_F(CameraTest, ConversionsRoundTripForTurnedCameras) {
    struct Pose {
        bool ortho;
        Vec3 pos;
        Vec3 euler;
        Vec4 rect;
    };
    const std::vector<Pose> poses{
        {false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
        {false, {1, 12, -20}, {35, -20, 0}, {0, 0, 1, 1}},
        {false, {-3, 4, 2}, {10, 170, 15}, {0.25f, 0.1f, 0.5f, 0.8f}},
        {true, {0, 30, 0}, {90, 0, 0}, {0, 0, 1, 1}},  // a top view
        {true, {2, -1, 7}, {-15, 60, 5}, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    // The last point lies outside the view on both axes: conversions must carry such points
    // through without clamping them.
    const std::vector<Vec3> viewportPoints{{0.5f, 0.5f, 1}, {0, 0, 4}, {1, 1, 10}, {0.2f, 0.9f, 0.3f}, {1.5f, -0.5f, 7}};
    for (size_t i = 0; i < poses.size(); ++i) {
        Camera* cam = makeCamera("cam" + std::to_string(i), poses[i].pos, poses[i].euler);
        cam->orthographic = poses[i].ortho;
        cam->rect = poses[i].rect;
        for (const Vec3& v : viewportPoints) {
            const std::string what = "pose " + std::to_string(i);
            const Vec3 w = cam->viewportToWorldPoint(v);
            expectNear(cam->worldToViewportPoint(w), v, 1e-4f, what + " viewport");
            const Vec3 s = cam->viewportToScreenPoint(v);
            // The tolerance is wider here because these are pixels, running into the hundreds,
            // while viewport values stay around 1.
            expectNear(cam->worldToScreenPoint(w), s, 1e-2f, what + " screen");
            expectNear(cam->screenToWorldPoint(s), w, 1e-3f, what + " screen→world");
            // Depth is the distance along forward, whatever the direction.
            EXPECT_NEAR(glm::dot(w - cam->object().position(), cam->object().forward()), v.z, 1e-4f) << what;
        }
    }
}

// The matrices the renderer draws with must put things where the conversions say.
TEST_F(CameraTest, MatricesAgreeWithConversions) {
    for (bool ortho : {false, true}) {
        Camera* cam = makeCamera(ortho ? "o" : "p", Vec3(3, 5, -8), Vec3(25, -40, 10));
        cam->orthographic = ortho;
        cam->rect = Vec4(0.1f, 0.2f, 0.6f, 0.7f);
        for (const Vec3& v : {Vec3(0.5f, 0.5f, 5), Vec3(0.1f, 0.8f, 2), Vec3(0.9f, 0.3f, 40)}) {
            const Vec3 w = cam->viewportToWorldPoint(v);
            // Clip coordinates need dividing by w before they can be compared; in the perspective
            // case w changes with depth. The result runs from -1 to 1 and is mapped to 0 to 1
            // below. It is relative to the camera's rect, so it matches the viewport point, not
            // the place on the whole screen.
            const Vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * Vec4(w, 1.0f);
            const Vec3 ndc = Vec3(clip) / clip.w;
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f) << ortho;
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f) << ortho;
            EXPECT_GT(ndc.z, -1.0f) << "inside the near plane";
            EXPECT_LT(ndc.z, 1.0f) << "inside the far plane";
        }
    }
}

TEST_F(CameraTest, RayThroughScreenCentreGoesAlongForward) {
    for (bool ortho : {false, true}) {
        Camera* cam = makeCamera("cam", Vec3(1, 2, 3), Vec3(30, 45, 0));
        cam->orthographic = ortho;
        // (100, 50) is the middle of the 200 by 100 screen, so the ray must follow the camera's
        // forward axis.
        const Ray centre = cam->screenPointToRay(Vec2(100, 50));
        expectNear(centre.direction, cam->object().forward(), 1e-5f, "centre direction");
        expectNear(centre.origin, cam->object().position() + cam->object().forward() * cam->nearClipPlane, 1e-4f,
                   "starts on the near plane");
        // Off-centre: the ray passes through the point it was cast at, at every depth.
        const Ray corner = cam->screenPointToRay(Vec2(20, 90));
        EXPECT_NEAR(glm::length(corner.direction), 1.0f, 1e-5f);
        const Vec3 far = cam->screenToWorldPoint(Vec3(20, 90, 30));
        // Depth 30 is measured along forward, but the ray is slanted in perspective and starts on
        // the near plane. The distance to walk is therefore the length from its origin to the
        // point, which works because the direction has unit length.
        const Vec3 along = corner.pointAt(glm::length(far - corner.origin));
        expectNear(along, far, 1e-2f, ortho ? "ortho corner" : "perspective corner");
        if (ortho) expectNear(corner.direction, cam->object().forward(), 1e-5f, "ortho rays are parallel");
        world.destroyImmediate(&cam->object());
    }
}

TEST_F(CameraTest, ViewportRectPlacesTheViewOnPartOfTheScreen) {
    Camera* cam = makeCamera("cam");
    // The rect holds x, y, width and height as fractions of the screen. Half of 200 pixels by the
    // full 100 gives a square view, so the aspect drops from 2 to 1.
    cam->rect = Vec4(0.5f, 0.0f, 0.5f, 1.0f);  // the right half: 100 × 100 pixels
    EXPECT_EQ(cam->pixelRect(), Vec4(100, 0, 100, 100));
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    expectNear(cam->worldToScreenPoint(Vec3(0, 0, 4)), Vec3(150, 50, 4), 1e-3f, "centre of the right half");
    expectNear(cam->screenToViewportPoint(Vec3(100, 100, 1)), Vec3(0, 1, 1), 1e-6f, "top-left of the rect");
    // A rect reaching past the screen is cut to it.
    cam->rect = Vec4(0.75f, -0.5f, 0.5f, 1.0f);
    // Across, 150 to 250 is cut at 200, leaving 50 pixels; upwards, -50 to 50 is cut at 0, leaving
    // 50.
    EXPECT_EQ(cam->pixelRect(), Vec4(150, 0, 50, 50));
    // The screen size comes from the input model at the time of the call.
    engine.input().setScreenSize(100, 200);
    cam->rect = Vec4(0, 0, 1, 1);
    // With the full rect the aspect is 100 / 200. No new camera is needed, as the size is not kept
    // from earlier calls.
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    expectNear(cam->viewportToScreenPoint(Vec3(1, 1, 0)), Vec3(100, 200, 0), 1e-4f, "portrait");
}

TEST_F(CameraTest, MainIsFirstActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera* untagged = makeCamera("untagged");
    Camera* off = makeCamera("off");
    off->object().setTag("MainCamera");
    off->setEnabled(false);
    Camera* hidden = makeCamera("hidden");
    hidden->object().setTag("MainCamera");
    hidden->object().setActive(false);
    Camera* first = makeCamera("first");
    first->object().setTag("MainCamera");
    Camera* second = makeCamera("second");
    second->object().setTag("MainCamera");
    // The two tagged cameras made earlier are passed over, one for being disabled and one for its
    // inactive object.
    EXPECT_EQ(Camera::main(world), first);
    off->setEnabled(true);
    // Once enabled again, the earlier camera wins over the one that was main until now.
    EXPECT_EQ(Camera::main(world), off);
    off->object().setActive(false);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(world), second);

    second->depth = -1.0f;
    untagged->depth = 2.0f;
    // Draw order goes from low to high depth and needs no tag. The other three are left out, being
    // disabled or on inactive objects.
    const std::vector<Camera*> drawOrder{second, untagged};
    EXPECT_EQ(Camera::allCameras(world), drawOrder);
}

}  // namespace
