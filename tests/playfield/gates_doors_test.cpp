// The portal gate (passes counted in two stages; opened by its first mission,
// closed by its second, the later one winning) and the sliding door whose two
// speeds drive the movements opposite to their names.
#include <gtest/gtest.h>

#include "missions/mission_start.h"
#include "platform/events.h"
#include "playfield/gates.h"
#include "playfield/moving_object.h"
#include "playfield/toys.h"
#include "playfield_fixture.h"

namespace playfield_test {
namespace {

using playfield::Gates;
using playfield::movingObject;

// Runs a portal gate and a sliding door over many frames and checks what they show and where they
// stand. The gate counts balls passing through it, plays toy animations and reports to a listener;
// its look changes when one of two missions leaves a result above 0, which it resets to 0 once
// read. Opening and closing finish after a delay, so the tests count frames of 0.01 s on both
// sides of it. The door tests compare its local x with speed multiplied by time.
struct GatesTest : PlayfieldTest {
    SceneObject *gate = nullptr, *closed = nullptr, *opened = nullptr, *portal = nullptr;
    Gates* g = nullptr;
    missions::Mission_Start *first = nullptr, *second = nullptr;
    MessageLog* log = nullptr;
    std::vector<int> played;

    void SetUp() override {
        // Collects only the numbers played by GateToy, and is set before the first frame so that
        // no animation is missed.
        engine.events().setObserver([this](const nlohmann::json& e) {
            if (e["event"] == "toy_animation" && e["toy"] == "GateToy") played.push_back(e["number"].get<int>());
        });
        first = world.createObject("Mission_A")->addComponent<missions::Mission_Start>();
        second = world.createObject("Mission_B")->addComponent<missions::Mission_Start>();
        log = listener();
        SceneObject* toyObj = world.createObject("GateToy");
        toyObj->addComponent<playfield::Toys>();
        // Made without the trigger flag; a later check finds the collider to be a trigger once
        // Gates has started.
        gate = box("Gate", Vec3(0, 0, 0), Vec3(0.6f, 0.6f, 0.1f));
        closed = world.createObject("Closed", gate);
        opened = world.createObject("Opened", gate);
        portal = world.createObject("Portal", gate);
        g = gate->addComponent<Gates>();
        g->index = 4;
        g->Parent_Manager = {&log->object()};
        g->Toy = toyObj;
        g->Gateclosed = closed;
        g->Gateopened = opened;
        g->Portal = portal;
        g->Misja = &first->object();
        g->Misja2 = &second->object();
        g->HitsToDefend = 2;
        g->HitsToDie = 3;
        g->Working1AnimNum = 1;
        g->Working2AnimNum = 2;
        g->OpenedAnimNum = 5;
        frame();
    }
    void pass() {
        SceneObject* b = ball(Vec3(0, 0, -0.6f));
        body(b)->setVelocity(Vec3(0, 0, 4));
        // At 4 units/s, 30 frames of 0.01 s carry the ball 1.2 units, from z = -0.6 to about 0.6,
        // just past the 0.5 checked below.
        frames(30);
        EXPECT_GT(b->position().z, 0.5f) << "the gate is a trigger: the ball goes through";
        world.destroy(b);
        frame();
    }
    // Closed, opened and portal shown.
    std::vector<bool> looks() const { return {closed->activeSelf(), opened->activeSelf(), portal->activeSelf()}; }
};

TEST_F(GatesTest, PassesWorkTheToyInTwoStagesAndReportEveryTime) {
    EXPECT_TRUE(g->moj_Collider->isTrigger());
    EXPECT_EQ(looks(), (std::vector<bool>{true, false, false}));
    // Four passes go beyond both limits, 2 and 3, so a further stage would show up in played.
    for (int i = 0; i < 4; ++i) pass();
    EXPECT_EQ(g->Proby, 4);
    EXPECT_EQ(played, (std::vector<int>{1, 2})) << "no third stage";
    EXPECT_EQ(log->count("Counter 4"), 4);
}

TEST_F(GatesTest, TheFirstMissionOpensTheGateAndTheSecondClosesIt) {
    // Raises Proby to 1, so that its return to 0 on opening can be seen.
    pass();
    first->misjawynik2 = 1;
    frame();
    EXPECT_EQ(first->misjawynik2, 0);
    EXPECT_EQ(g->Proby, 0);
    EXPECT_EQ(played.back(), 5);
    frames(190);
    EXPECT_EQ(looks(), (std::vector<bool>{true, false, false})) << "still closed before 2 s";
    // 190 frames plus the one before make 1.91 s; 20 more reach 2.11 s, past the 2 s delay.
    frames(20);
    EXPECT_EQ(looks(), (std::vector<bool>{false, true, true}));

    // The value 2 closes the gate just as 1 opened it.
    second->misjawynik3 = 2;
    frame();
    EXPECT_EQ(second->misjawynik3, 0);
    EXPECT_EQ(looks(), (std::vector<bool>{false, true, false})) << "the portal goes at once";
    frames(210);
    EXPECT_EQ(looks(), (std::vector<bool>{true, false, false}));
}

TEST_F(GatesTest, TheLaterMissionEndWins) {
    struct Case {
        bool openFirst;
        std::vector<bool> after;
    };
    // Opening first must end closed, and closing first must end open. Both cases use the same
    // gate, so the second starts from the closed state left by the first.
    const Case cases[] = {{true, {true, false, false}}, {false, {false, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openFirst);
        (c.openFirst ? first->misjawynik2 : second->misjawynik3) = 1;
        // Only 0.5 s pass, so the first change is still waiting when the second mission ends. The
        // 4 s that follow would let both finish if the older one were not dropped.
        frames(50);
        (c.openFirst ? second->misjawynik3 : first->misjawynik2) = 1;
        frames(400);
        EXPECT_EQ(looks(), c.after);
    }
}

struct SlidingDoorTest : PlayfieldTest {};

TEST_F(SlidingDoorTest, TheDoorsSpeedsDriveTheOppositeMovements) {
    SceneObject* door = world.createObject("Door");
    door->setLocalPosition(Vec3(0, 0.2f, 3));
    auto* d = door->addComponent<movingObject>();
    d->endPosition = 1.0f;
    d->speed_Close = 2.0f;  // out to the end
    d->speed_Open = 0.5f;   // back to 0
    d->closeDoor();
    frames(10);
    EXPECT_EQ(door->localPosition(), Vec3(0, 0.2f, 3)) << "closing a door at 0 does nothing";
    d->openDoor();
    // 25 frames * 0.01 s * speed_Close 2.0 = 0.5. The next 50 frames would lead to 1.5, but the
    // door stops at endPosition.
    frames(25);
    EXPECT_NEAR(door->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(door->localPosition().y, 0.2f);
    EXPECT_EQ(door->localPosition().z, 3.0f);
    frames(50);
    EXPECT_EQ(door->localPosition().x, 1.0f);
    d->openDoor();
    frames(10);
    EXPECT_EQ(door->localPosition().x, 1.0f) << "opening a door at its end does nothing";
    d->closeDoor();
    // One second at speed_Open 0.5 brings the door from 1.0 back to 0.5.
    frames(100);
    EXPECT_NEAR(door->localPosition().x, 0.5f, 1e-4f);
    d->Pause_Anim();
    frames(100);
    EXPECT_NEAR(door->localPosition().x, 0.5f, 1e-4f) << "paused";
    // A second call resumes the movement. 150 frames would cover 0.75, more than the 0.5 left, so
    // the door has to stop exactly at 0.
    d->Pause_Anim();
    frames(150);
    EXPECT_EQ(door->localPosition().x, 0.0f);
}

TEST_F(SlidingDoorTest, ADoorCountsFromZeroWhereverTheSceneSetsIt) {
    SceneObject* door = world.createObject("Door");
    door->setLocalPosition(Vec3(0.8f, 0, 0));
    auto* d = door->addComponent<movingObject>();
    d->endPosition = 1.0f;
    d->speed_Close = 1.0f;
    frame();
    // One frame at speed 1 gives 0.01 counted from 0; counted from the scene's 0.8 it would be
    // 0.81. The door moves here although openDoor was not called.
    EXPECT_NEAR(door->localPosition().x, 0.01f, 1e-5f);
}

}  // namespace
}  // namespace playfield_test
