// The first table's camera views at 16:9 landscape and 9:16 portrait: the
// ball's projected position stays inside the frame wherever it can be, in
// every view, and view 1's lower playfield fills the height of a landscape screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cameras/camera_movement.h"
#include "cameras/camera_smooth_follow.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/world.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBallRadius = 0.135f;

struct Screen {
    int width, height;
    const char* name;
};
const Screen kScreens[] = {{1280, 720, "landscape"}, {720, 1280, "portrait"}};

struct Table1Views {
    Engine engine;
    SceneObject* table = nullptr;
    SceneObject* ball = nullptr;
    cameras::CameraSmoothFollow* rig = nullptr;
    cameras::Camera_Movement* driver = nullptr;
    Camera* camera = nullptr;

    explicit Table1Views(const Screen& s) {
        engine.input().setScreenSize(s.width, s.height);
        for (const auto& e : engine.scenes().loadSceneNow("scenes/table1.json")) ADD_FAILURE() << e;
        World& w = engine.world();
        table = w.find("Table");
        rig = w.find("Pivot_Cam")->getComponent<cameras::CameraSmoothFollow>();
        driver = w.find("Main Camera")->getComponent<cameras::Camera_Movement>();
        camera = Camera::main(w);
        // A ball the rig follows, placed by hand (no game runs).
        ball = w.createObject("Ball");
        ball->setTag("Ball");
        place(0.0f, -3.0f);
        frames(60);
    }
    void place(float x, float z) { ball->setPosition(table->transformPoint(Vec3(x, kBallRadius, z))); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    // The player's view v (1..4), by the change-camera control.
    void choose(int v) {
        for (int i = 0; i < 4 && driver->CamView != v; ++i) {
            frames(31);
            driver->Selected_Cam();
        }
        ASSERT_EQ(driver->CamView, v);
        frames(180);
    }
    // The ball's distance inside the frame's nearest edge, in viewport units (negative: outside).
    float inside() const {
        const Vec3 c = ball->position();
        float worst = 1.0f;
        for (const Vec3& d : {Vec3(kBallRadius, 0, 0), Vec3(-kBallRadius, 0, 0), Vec3(0, kBallRadius, 0),
                              Vec3(0, 0, kBallRadius), Vec3(0, 0, -kBallRadius)}) {
            const Vec3 v = camera->worldToViewportPoint(c + d);
            if (v.z <= 0.0f) return -1.0f;
            worst = std::min({worst, v.x, 1.0f - v.x, v.y, 1.0f - v.y});
        }
        return worst;
    }
    float viewportY(float x, float z) const {
        return camera->worldToViewportPoint(table->transformPoint(Vec3(x, 0, z))).y;
    }
};

// Where a ball can be: the playfield inside its walls and the shooter lane.
std::vector<Vec2> ballSpots() {
    std::vector<Vec2> spots;
    for (float z = -4.5f; z <= 4.81f; z += 1.55f)
        for (float x = -2.3f; x <= 1.91f; x += 1.05f) spots.emplace_back(x, z);
    for (float z : {-4.2f, -1.0f, 2.0f}) spots.emplace_back(2.27f, z);
    spots.emplace_back(0.0f, 4.8f);  // the top of the arch
    return spots;
}

TEST(Table1Views, TheBallIsInFrameAnywhereInEveryView) {
    for (const Screen& s : kScreens) {
        for (int view = 1; view <= 4; ++view) {
            SCOPED_TRACE(std::string(s.name) + " view " + std::to_string(view));
            Table1Views t(s);
            t.choose(view);
            EXPECT_EQ(t.rig->LastCam, view);
            EXPECT_EQ(t.rig->b_PortraitMode, s.height > s.width);
            for (const Vec2& p : ballSpots()) {
                t.place(p.x, p.y);
                t.frames(90);
                EXPECT_GT(t.inside(), 0.0f) << "ball at x " << p.x << ", z " << p.y;
            }
        }
    }
}

TEST(Table1Views, TheFollowingViewsKeepAClimbingAndFallingBallInFrame) {
    for (const Screen& s : kScreens) {
        for (int view : {1, 2}) {
            SCOPED_TRACE(std::string(s.name) + " view " + std::to_string(view));
            Table1Views t(s);
            t.choose(view);
            float worst = 1.0f;
            // Up the middle at the speed of a good shot, then back down more slowly.
            for (float z = -3.6f; z <= 4.8f; z += 15.0f * kFrame) {
                t.place(-0.2f, z);
                t.frames(1);
                worst = std::min(worst, t.inside());
            }
            for (float z = 4.8f; z >= -4.5f; z -= 6.0f * kFrame) {
                t.place(0.6f, z);
                t.frames(1);
                worst = std::min(worst, t.inside());
            }
            EXPECT_GT(worst, 0.0f);
        }
    }
}

TEST(Table1Views, PlungerAndMultiballViewsShowTheBall) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        Table1Views t(s);
        t.place(2.27f, -4.2f);  // resting on the plunger
        t.driver->PlayPlunger();
        t.frames(240);
        EXPECT_EQ(t.rig->LastCam, 5);
        EXPECT_GT(t.inside(), 0.0f);
        t.driver->PlayIdle();
        t.frames(60);
        t.driver->Camera_MultiBall_Start();
        t.frames(240);
        EXPECT_EQ(t.rig->LastCam, 6);
        for (const Vec2& p : ballSpots()) {
            t.place(p.x, p.y);
            t.frames(2);
            EXPECT_GT(t.inside(), 0.0f) << "ball at x " << p.x << ", z " << p.y;
        }
    }
}

TEST(Table1Views, TheDefaultViewFillsALandscapeScreenWithTheLowerPlayfield) {
    Table1Views t(kScreens[0]);
    t.place(0.0f, -3.0f);
    t.frames(120);
    ASSERT_EQ(t.rig->LastCam, 1);
    EXPECT_LT(t.viewportY(0.0f, -5.0f), 0.1f) << "the bottom of the table at the bottom of the screen";
    const float flippers = t.viewportY(0.0f, -3.6f);
    EXPECT_GT(flippers, 0.3f);
    EXPECT_LT(flippers, 0.55f);
    EXPECT_GT(t.viewportY(0.0f, 1.5f), 1.0f) << "the upper playfield is off the top until the ball climbs";
}

}  // namespace
