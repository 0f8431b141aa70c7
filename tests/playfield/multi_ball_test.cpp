// The multiball launcher: armed by its box turning solid, it catches a ball by
// a real contact, holds it, re-places and launches it; a second ball waits on
// the box and is served next; pause, the kickback mode and the reset.
#include "playfield/ball.h"
#include "playfield/multi_ball.h"
#include "playfield_fixture.h"

namespace playfield_test {
namespace {

using playfield::MultiBall;

class LauncherTest : public PlayfieldTest {
protected:
    // A launcher box on the floor, a trigger until armed, with its exit 0.5 up
    // and 1 unit along +z, launching along +z.
    MultiBall* launcher() {
        SceneObject* o = box("Launcher_MultiBall", Vec3(0, 0, 0), Vec3(0.6f, 0.1f, 0.6f), true);
        o->setTag("Hole_Multi");
        exit = world.createObject("Spawn_Multi");
        exit->setPosition(Vec3(0, 0.5f, 1));
        auto* m = o->addComponent<MultiBall>();
        m->Spawn = exit;
        return m;
    }
    SceneObject* falling(float x = 0.0f, float y = 0.4f) {
        SceneObject* b = ball(Vec3(x, y, 0), true);
        b->addComponent<playfield::Ball>();
        return b;
    }
    SceneObject* exit = nullptr;
};

TEST_F(LauncherTest, ArmedItCatchesHoldsTwoSecondsThenLaunchesAtTheExit) {
    MessageLog* mission = listener("Mission");
    MultiBall* m = launcher();
    m->index = 9;
    m->Gestionnaire_Parent = {&mission->object()};
    frame();
    m->KickBack_MultiOnOff();
    EXPECT_FALSE(m->Box->isTrigger());
    SceneObject* b = falling();
    float caughtAt = -1.0f, launchedAt = -1.0f;
    for (int i = 0; i < 400 && launchedAt < 0.0f; ++i) {
        frame();
        if (caughtAt < 0.0f && m->rb) caughtAt = i * 0.01f;
        if (caughtAt >= 0.0f && !m->rb) launchedAt = i * 0.01f;
    }
    ASSERT_GE(caughtAt, 0.0f);
    EXPECT_NEAR(launchedAt - caughtAt, 2.0f, 0.015f);
    EXPECT_EQ(mission->heard, std::vector<std::string>{"Counter 9"});
    EXPECT_FALSE(Rig::body(b)->isKinematic());
    // Re-placed at the exit and launched along its forward axis in one frame.
    EXPECT_NEAR(b->position().z, 1.0f, 0.06f);
    const Vec3 v = Rig::body(b)->velocity();
    EXPECT_NEAR(v.z, 4.0f, 0.01f);
    EXPECT_NEAR(v.x, 0.0f, 0.01f);
    EXPECT_TRUE(m->b_Part_1 && m->b_Part_2);
    EXPECT_FALSE(m->Box->isTrigger());  // still armed until the manager switches it
}

TEST_F(LauncherTest, UnarmedItLetsBallsThrough) {
    MultiBall* m = launcher();
    SceneObject* floor = box("Floor", Vec3(0, -1, 0), Vec3(4, 0.2f, 4));
    (void)floor;
    SceneObject* b = falling();
    frames(100);
    EXPECT_FALSE(m->rb);
    EXPECT_LT(b->position().y, -0.5f);
}

// A second ball lands on the armed box while the first is held: it rests there
// and is caught and launched once the launcher is free.
TEST_F(LauncherTest, ASecondBallWaitsOnTheBoxAndIsLaunchedNext) {
    MultiBall* m = launcher();
    frame();
    m->KickBack_MultiOnOff();
    SceneObject* first = falling(0.0f, 0.2f);
    ASSERT_GE([&] {
        for (int i = 0; i < 50; ++i, frame())
            if (m->rb) return i;
        return -1;
    }(), 0);
    SceneObject* second = falling(0.2f, 0.2f);
    std::vector<SceneObject*> launched;
    SceneObject* holding = nullptr;
    for (int i = 0; i < 700; ++i) {
        frame();
        SceneObject* now = m->tmp_Ball.get();
        if (holding && now != holding) launched.push_back(holding);
        holding = now;
        // Launched balls fly off along +z; keep them away from the box.
        for (SceneObject* l : launched) Rig::body(l)->setUseGravity(false);
    }
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], first);
    EXPECT_EQ(launched[1], second);
    EXPECT_FALSE(Rig::body(first)->isKinematic());
    EXPECT_FALSE(Rig::body(second)->isKinematic());
}

// Pause turns the held ball dynamic through the ball's own freeze (the
// launcher does not mark it as in a hole); the hold waits and then the ball is
// re-placed and launched all the same.
TEST_F(LauncherTest, PauseHoldsTheClockAndTheBallIsLaunchedAfterwards) {
    MultiBall* m = launcher();
    frame();
    m->KickBack_MultiOnOff();
    SceneObject* b = ball(Vec3(3, 0.5f, 0));
    auto* ballBehaviour = b->addComponent<playfield::Ball>();
    frame();
    m->onContactBegin(contactWith(b, Vec3(0, -1, 0)));
    EXPECT_TRUE(Rig::body(b)->isKinematic());
    frames(50);
    m->F_Pause();
    ballBehaviour->Ball_Pause();
    EXPECT_FALSE(Rig::body(b)->isKinematic());
    frames(300);
    EXPECT_TRUE(m->rb);
    m->F_Pause();
    ballBehaviour->Ball_Pause();
    frames(149);
    EXPECT_TRUE(m->rb);
    frames(3);
    EXPECT_FALSE(m->rb);
    EXPECT_FALSE(Rig::body(b)->isKinematic());
    EXPECT_NEAR(Rig::body(b)->velocity().z, 4.0f, 0.1f);
}

TEST_F(LauncherTest, InKickbackModeItOnlyWaitsAndKicksAndTheResetDisarms) {
    MultiBall* m = launcher();
    m->Kickback = true;
    frame();
    m->KickBack_MultiOnOff();
    SceneObject* b = ball(Vec3(3, 0.5f, 0));
    frame();
    m->onContactBegin(contactWith(b, Vec3(0, -1, 0)));
    EXPECT_FALSE(Rig::body(b)->isKinematic());
    EXPECT_NEAR(b->position().x, 3.0f, 1e-4f);
    frames(201);
    EXPECT_FALSE(m->rb);
    EXPECT_NEAR(b->position().x, 3.0f, 1e-3f);  // kicked where it lies
    EXPECT_NEAR(Rig::body(b)->velocity().z, 4.0f, 0.01f);

    // The reset lets a held ball go and disarms.
    m->Kickback = false;
    m->onContactBegin(contactWith(b, Vec3(0, -1, 0)));
    EXPECT_TRUE(Rig::body(b)->isKinematic());
    m->initHole();
    EXPECT_FALSE(m->rb);
    EXPECT_FALSE(Rig::body(b)->isKinematic());
    EXPECT_TRUE(m->Box->isTrigger());
    const Vec3 before = Rig::body(b)->velocity();
    frames(300);
    EXPECT_NEAR(glm::length(Rig::body(b)->velocity() - before), 0.0f, 1e-3f);  // never launched again
}

}  // namespace
}  // namespace playfield_test
