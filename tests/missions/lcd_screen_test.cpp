// The display panel's place on the screen: its authored corner in landscape,
// near the top edge in portrait with the whole-table views only, hidden in
// portrait with the others; a panel in the 3D scene and an interface panel alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cameras/camera_smooth_follow.h"
#include "missions/lcd_screen.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "support/vec_near.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// Builds a scene with a camera, an optional camera rig, one panel of either kind and the
// LCD_Screen that places it. For a panel in the 3D scene rect stays null, and the checks use that
// to tell the two kinds apart.
struct DisplayScene {
    explicit DisplayScene(bool interfacePanel, bool withRig = true) {
        world.beginCreationBatch();
        auto* camObject = world.createObject("Main Camera");
        camObject->setTag("MainCamera");
        camObject->setPosition(Vec3(0.5f, 8.0f, -9.0f));
        // The camera is tilted and turned, so a panel placed along the world axes and not through
        // the camera's view would miss its viewport place.
        camObject->setRotation(platform::quatFromEulerDegrees(Vec3(50.0f, 10.0f, 0.0f)));
        cam = camObject->addComponent<platform::Camera>();
        cam->fieldOfView = 50.0f;
        if (withRig) rig = world.createObject("Pivot_Cam")->addComponent<cameras::CameraSmoothFollow>();
        if (interfacePanel) {
            auto* canvas = world.createObject("Canvas");
            canvas->addComponent<platform::Canvas>();
            panel = world.createObject("Panel", canvas);
            rect = panel->addComponent<platform::RectTransform>();
            rect->pivot = Vec2(0.5f, 1.0f);
            // Starts away from zero so that the interface test can see the offset being cleared.
            rect->anchoredPosition = Vec2(30.0f, -5.0f);
        } else {
            panel = world.createObject("Panel");
        }
        screen = world.createObject("LCD_Screen")->addComponent<missions::LCD_Screen>();
        screen->Screen_Position_X = 0.2f;
        screen->Screen_Position_Y = 0.85f;
        screen->lCD_Screen = panel;
        world.endCreationBatch();
    }
    // Where the panel is on the screen, in viewport units (z: distance in front of the camera).
    Vec3 place() const {
        // Anchors are fractions of the parent's area, so they compare directly with viewport
        // coordinates. Depth has no meaning here and stays 0.
        if (rect) return Vec3(rect->anchorMin.x, rect->anchorMin.y, 0.0f);
        return cam->worldToViewportPoint(panel->position());
    }
    void frame() { engine.runFrame(1.0f / 60.0f); }

    platform::Engine engine;
    // Bound to the engine's world, so engine has to be declared before it.
    platform::World& world = engine.world();
    platform::Camera* cam = nullptr;
    cameras::CameraSmoothFollow* rig = nullptr;
    platform::SceneObject* panel = nullptr;
    platform::RectTransform* rect = nullptr;
    missions::LCD_Screen* screen = nullptr;
};

// One step of the sequence: the screen size, the view number given to the rig, and what must be
// seen after one frame.
struct Turn {
    int width, height, view;
    bool shown;
    float x, y;  // viewport place, when shown
};

// Landscape, portrait with a following view, portrait over the whole table, back to landscape.
const std::vector<Turn> kTurns = {
    {1280, 720, 1, true, 0.2f, 0.85f},  {720, 1280, 1, false, 0, 0},      {720, 1280, 2, false, 0, 0},
    {720, 1280, 3, true, 0.5f, 0.94f},  {720, 1280, 5, false, 0, 0},      {720, 1280, 4, true, 0.5f, 0.94f},
    {800, 800, 1, true, 0.5f, 0.94f},   {1280, 720, 2, true, 0.2f, 0.85f}, {1280, 720, 6, true, 0.2f, 0.85f},
    {720, 1280, 6, false, 0, 0},        {1920, 1080, 1, true, 0.2f, 0.85f},
};

// Turns run in order on one scene, and the order matters. The 800x800 turn with view 1 expects the
// place left by the 720x1280 turn with view 4 before it, although view 1 hides the panel in
// portrait. The scene must have a rig.
void expectTurns(DisplayScene& s) {
    for (size_t i = 0; i < kTurns.size(); ++i) {
        const Turn& t = kTurns[i];
        SCOPED_TRACE("turn " + std::to_string(i) + ": " + std::to_string(t.width) + "x" + std::to_string(t.height) + " view " +
                     std::to_string(t.view));
        s.engine.input().setScreenSize(t.width, t.height);
        s.rig->LastCam = t.view;
        s.frame();
        EXPECT_EQ(s.panel->activeSelf(), t.shown);
        // A hidden panel's place is not checked, so the zeros in those rows of the table are
        // fillers.
        if (!t.shown) continue;
        const Vec3 p = s.place();
        EXPECT_NEAR(p.x, t.x, 1e-4f);
        EXPECT_NEAR(p.y, t.y, 1e-4f);
        // Distance from the camera exists for a panel in the 3D scene alone; place gives 0 for the
        // other kind.
        if (!s.rect) {
            EXPECT_NEAR(p.z, s.screen->Screen_Position_Z, 1e-3f);
        }
    }
}

TEST(DisplayPlacement, ScenePanelFollowsOrientationAndView) {
    DisplayScene s(false);
    expectTurns(s);
}

TEST(DisplayPlacement, InterfacePanelIsAnchoredAtTheSamePlaces) {
    DisplayScene s(true);
    expectTurns(s);
    // Equal anchors pin the panel to a single point, and with the authored offset of (30, -5)
    // cleared, its pivot sits exactly on that point.
    EXPECT_EQ(s.rect->anchorMax, s.rect->anchorMin);
    EXPECT_EQ(s.rect->anchoredPosition, Vec2(0.0f));
}

TEST(DisplayPlacement, PanelFollowsTheCameraAsItMoves) {
    DisplayScene s(false);
    s.frame();
    // The screen size and the view stay the same, so the panel keeps its place only if it is
    // positioned again without a change in either.
    s.cam->object().setPosition(Vec3(-1.0f, 12.0f, -3.0f));
    s.frame();
    // The same viewport place as before the move, 8.5 units in front of the camera.
    testing_support::expectNear(s.place(), Vec3(0.2f, 0.85f, 8.5f), 1e-3f);
}

TEST(DisplayPlacement, StartingInPortraitHidesThePanelUntilAWholeTableView) {
    DisplayScene s(false);
    // Set before the first frame, so the panel has never been placed in landscape when the
    // portrait rule first applies.
    s.engine.input().setScreenSize(720, 1280);
    s.rig->LastCam = 1;
    s.frame();
    EXPECT_FALSE(s.panel->activeSelf());
    s.rig->LastCam = 3;
    s.frame();
    EXPECT_TRUE(s.panel->activeSelf());
}

TEST(DisplayPlacement, PanelAuthoredHiddenShowsAtTheFirstVisiblePlace) {
    DisplayScene s(false);
    // Hidden by the scene and not by LCD_Screen, which must still switch it on when the first
    // place it works out is a visible one.
    s.panel->setActive(false);
    s.engine.input().setScreenSize(720, 1280);
    s.rig->LastCam = 4;
    s.frame();
    EXPECT_TRUE(s.panel->activeSelf());
}

TEST(DisplayPlacement, WithoutARigTheCameraCountsAsAWholeTableView) {
    // The second argument leaves out the rig, so there is no view number to read. In portrait the
    // panel must then appear at the whole-table height of 0.94 and not stay hidden.
    DisplayScene s(false, false);
    s.engine.input().setScreenSize(720, 1280);
    s.frame();
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_NEAR(s.place().y, 0.94f, 1e-4f);
    EXPECT_EQ(s.screen->cam.get(), s.cam);  // the main camera, as none was given
}

}  // namespace
