// A small camera rig built in code: a rig root, the pivot with the rig, the
// camera under it with its driver and (optionally) the game's camera state
// machine, a follow point and one target point per view, each at its own
// place so a test can tell the views apart by where the pivot goes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cameras/camera_movement.h"
#include "cameras/camera_smooth_follow.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace cameras_test {

using namespace platform;
using cameras::CameraSmoothFollow;
using cameras::Camera_Movement;

// A frame of 1/60 s is half the 1/30 s maximum delta time set in the constructor, and spans about
// eight of the 0.002 s physics steps.
inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kStep = 0.002f;  // the tables' physics step

// Members initialise in declaration order, so engine has to stay above world, which is bound to
// engine.world(). The pointers are plain references to objects and components made through the
// world; anim and driver stay null when the constructor flags leave them out.
struct CameraRig {
    Engine engine;
    World& world = engine.world();
    SceneObject* root = nullptr;
    SceneObject* pivot = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* follow = nullptr;
    SceneObject *rest1 = nullptr, *vertical1 = nullptr, *rest2 = nullptr, *horizontal2 = nullptr;
    SceneObject *rest3 = nullptr, *rest4 = nullptr, *plungerPoint = nullptr, *focusPoint = nullptr;
    SceneObject* housing = nullptr;
    CameraSmoothFollow* rig = nullptr;
    Camera_Movement* driver = nullptr;
    Animator* anim = nullptr;

    // Tests that steer the rig directly pass false, false, so neither the state machine nor the
    // driver exists beside it. The targets and offsets are all filled in here, before the first
    // frame selects a view.
    explicit CameraRig(bool withAnimator = true, bool withDriver = true) {
        engine.setFixedDeltaTime(kStep);
        engine.setMaximumDeltaTime(1.0f / 30.0f);
        root = world.createObject("Camera_Rig");
        pivot = world.createObject("Pivot_Cam", root);
        pivot->setTag("PivotCam");
        rig = pivot->addComponent<CameraSmoothFollow>();
        follow = world.createObject("Follow_Ball", root);
        // Places a point under the root with a pitch only. The depths 0, 1, 2, 3 and -1 of the
        // resting points and their differing pitches let a test recognise a view by position as
        // well as by rotation.
        auto point = [this](const char* name, Vec3 p, float pitch) {
            SceneObject* o = world.createObject(name, root);
            o->setLocalPosition(p);
            o->setLocalEulerAngles(Vec3(pitch, 0, 0));
            return o;
        };
        rest1 = point("Rest_1", Vec3(0, 0, 0), 40);
        vertical1 = point("Vertical_1", Vec3(0, 0, 0), 0);
        rest2 = point("Rest_2", Vec3(0, 0, 1), 42);
        horizontal2 = point("Horizontal_2", Vec3(0, 0, 0), 0);
        rest3 = point("Rest_3", Vec3(0, 0, 2), 50);
        rest4 = point("Rest_4", Vec3(0, 0, 3), 60);
        plungerPoint = point("Rest_Plunger", Vec3(0, 0, -1), 45);
        focusPoint = point("Rest_Focus", Vec3(1.5f, 0, 4), 55);
        housing = world.createObject("Case_LCD");

        rig->obj_Follow_Ball = follow;
        rig->CaseLCD = housing;
        // View 1 rests at height 0 + 3 and depth 0 - 4, so at (3, -4); in portrait the offset (1,
        // -1) moves that to (4, -5). The limit of 2 is the ball depth past which the moving point
        // takes over.
        rig->cam1.Target_Fixed_Cam_1 = rest1;
        rig->cam1.Target_Vertical_Cam_1 = vertical1;
        rig->cam1.LimitCam1 = 2.0f;
        rig->cam1.Cam1_PosY = 3.0f;
        rig->cam1.Cam1_PosZ = -4.0f;
        rig->cam1.Max_Pos_Y_Cam_1 = 4.0f;
        rig->cam1.offsetPortaitViewPositionCam1 = Vec2(1.0f, -1.0f);
        rig->cam2.Target_Fixed_Cam_2 = rest2;
        rig->cam2.Target_Horizontal_Cam_2 = horizontal2;
        rig->cam2.LimitCam2 = 2.0f;
        rig->cam2.Cam2_PosY = 3.5f;
        rig->cam2.Cam2_PosZ = -4.0f;
        rig->cam2.Max_Pos_Z_Cam_2 = 6.0f;
        rig->cam3.Target_Fixed_Cam_3 = rest3;
        rig->cam3.Cam3_PosY = 5.0f;
        rig->cam3.Cam3_PosZ = -5.0f;
        rig->cam4.Target_Fixed_Cam_4 = rest4;
        rig->cam4.Cam4_PosY = 8.0f;
        rig->cam4.Cam4_PosZ = -6.0f;
        rig->camPlunger.Target_Plunger = plungerPoint;
        rig->camPlunger.CamPlunger_PosY = 2.0f;
        rig->camPlunger.CamPlunger_PosZ = -2.0f;
        // This point has a sideways position, 1.5, while the other points sit at x = 0, so a test
        // can check that a focus view moves the pivot sideways too.
        rig->focusCams[0].Target_Fixed = focusPoint;
        rig->focusCams[0].Focus_PosY = 2.5f;
        rig->focusCams[0].Focus_PosZ = -2.5f;
        rig->focusCams[0].ChangeCamSpeed = 0.5f;

        camera = world.createObject("Main Camera", pivot);
        camera->setTag("MainCamera");
        if (withAnimator) {
            anim = camera->addComponent<Animator>();
            std::string err;
            auto controller = engine.assets().get<AnimatorController>("animations/camera.json", err);
            // An ASSERT cannot be used in a constructor because it returns from the function, so a
            // failed load is reported and construction goes on.
            EXPECT_TRUE(controller) << err;
            anim->setController(controller);
        }
        if (withDriver) {
            driver = camera->addComponent<Camera_Movement>();
            driver->CamView = 1;
        }
    }

    SceneObject* ball(const Vec3& worldPos, const std::string& name = "Ball") {
        SceneObject* o = world.createObject(name);
        o->setTag("Ball");
        o->setPosition(worldPos);
        return o;
    }

    void frame() { engine.runFrame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Adding 0.5 rounds to the nearest frame, so 0.5 s gives 30 frames even if the float division
    // lands just below a whole number.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Frames until the rig's transition has ended (at most `limit` seconds).
    bool settle(float limit = 10.0f) {
        // The flag is read after each frame, so at least one frame runs before success can be
        // reported.
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            frame();
            if (!rig->b_ChangeCamera_Position) return true;
        }
        return false;
    }
    std::string state() const { return anim ? anim->currentState().fullPathName : std::string(); }
    // Where the pivot rests for a view's target and offsets (height, depth).
    static Vec2 goalOf(const SceneObject* target, float posY, float posZ) {
        // Packs height into x and depth into y, as pivotAt does, so the two compare directly. View
        // 3 gives (0 + 5, 2 - 5) = (5, -3).
        return Vec2(target->localPosition().y + posY, target->localPosition().z + posZ);
    }
    Vec2 pivotAt() const { return Vec2(pivot->localPosition().y, pivot->localPosition().z); }
};

}  // namespace cameras_test
