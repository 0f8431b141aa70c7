// Playfield lamps: looks, mission marks, the switch-off companion, the blink
// clock and the self-contained variants.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lamp_scene.h"
#include "lamps/blink_on_collider.h"
#include "lamps/change_sprite_renderer.h"
#include "lamps/z_blink_on_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"

#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

using namespace platform;
using lamps::Blink_on_collider;
using lamps::ChangeSpriteRenderer;
using lamps::LampBehaviour;
using lamps::zBlink_on_collider;
using lamps_test::LampScene;

namespace {

// ---- operations

struct OpCase {
    // Printed with each check in the loop below, since a failed check would otherwise not tell
    // which row of the table it belongs to.
    const char* what;
    bool startOn;
    // Runs after the first frame. Taking the base class lets the same operations be written
    // without naming a lamp class.
    std::function<void(LampBehaviour&)> act;
    // Expected state, look and mission mark. The first two are separate because a lamp in its dark
    // blink half is on but not lit.
    bool on, lit, missionMark;
    int partMark;
};

// Runs every row in a scene of its own, so marks and blink flags cannot leak from one row to the
// next. The mission rows show that the text must be exactly "On": both "on" and an empty text
// leave the lamp off and unmarked, and the empty one also clears a mark set before.
TEST(Lamp, OperationsSetStateLookAndMarks) {
    const OpCase cases[] = {
        {"on", false, [](LampBehaviour& l) { l.F_ChangeSprite_On(); }, true, true, false, 0},
        {"off", true, [](LampBehaviour& l) { l.F_ChangeSprite_Off(); }, false, false, false, 0},
        {"on twice", false, [](LampBehaviour& l) { l.F_ChangeSprite_On(); l.F_ChangeSprite_On(); }, true, true, false, 0},
        {"mission On", false, [](LampBehaviour& l) { l.Led_Mission_Complete("On"); }, true, true, true, 0},
        {"mission Off", false, [](LampBehaviour& l) { l.Led_Mission_Complete("On"); l.Led_Mission_Complete("Off"); },
         false, false, false, 0},
        {"mission empty text", false,
         [](LampBehaviour& l) { l.Led_Mission_Complete("On"); l.Led_Mission_Complete(""); }, false, false, false, 0},
        {"mission lower-case on", false, [](LampBehaviour& l) { l.Led_Mission_Complete("on"); }, false, false, false, 0},
        {"part mark only", false, [](LampBehaviour& l) { l.led_Part_InProgress_State(1); }, false, false, false, 1},
        {"part mark keeps a lit look", true, [](LampBehaviour& l) { l.led_Part_InProgress_State(0); }, true, true, false, 0},
        {"timer without companion stays lit", false, [](LampBehaviour& l) { l.Led_On_With_Timer(5.0f); }, true, true,
         false, 0},
        {"blink halves ignore a non-blinking lamp", true, [](LampBehaviour& l) { l.F_ChangeSprite_Off_Blink(); }, true,
         true, false, 0},
        {"blink halves ignore an unlit lamp", false,
         [](LampBehaviour& l) { l.F_On_Blink_Switch(); l.F_ChangeSprite_On_Blink(); }, false, false, false, 0},
        {"blink half darkens a lit blinking lamp but On stays", true,
         [](LampBehaviour& l) { l.F_On_Blink_Switch(); l.F_ChangeSprite_Off_Blink(); }, true, false, false, 0},
    };
    for (const auto& c : cases) {
        LampScene s;
        auto* lamp = s.addLamp({.on = c.startOn});
        // The first frame applies the scene state to the look. Acting before it would mix the
        // operation's result with that of the start.
        s.frame();
        c.act(*lamp);
        EXPECT_EQ(lamp->On, c.on) << c.what;
        // The query method has to agree with the public field, as callers may read either.
        EXPECT_EQ(lamp->F_On_or_Off(), c.on) << c.what;
        EXPECT_EQ(lamp->showsLitLook(), c.lit) << c.what;
        EXPECT_EQ(lamp->Led_Mission_State(), c.missionMark) << c.what;
        EXPECT_EQ(lamp->F_led_Part_InProgress_State(), c.partMark) << c.what;
    }
}

// Missions and playfield elements reach lamps by messages.
TEST(Lamp, MessagesReachTheOperations) {
    LampScene s;
    // The companion is needed for the timed message at the end; without it there is no countdown
    // flag to read.
    auto* lamp = s.addLamp({.withTimer = true});
    s.frame();
    lamp->object().sendMessage("Led_Mission_Complete", std::string("On"));
    EXPECT_TRUE(lamp->On);
    EXPECT_TRUE(lamp->b_Led_Mission);
    lamp->object().sendMessage("led_Part_InProgress_State", 1);
    EXPECT_EQ(lamp->b_Led_Part_InProgress, 1);
    lamp->object().sendMessage("F_ChangeSprite_Off");
    // Led_Mission_Complete lit the lamp earlier and the part mark left the look alone, so darkness
    // here comes from the message just sent.
    EXPECT_FALSE(lamp->showsLitLook());
    lamp->object().sendMessage("Led_On_With_Timer", 5);  // an int argument converts to the float
    EXPECT_TRUE(lamp->showsLitLook());
    // The flag is false while the countdown runs and true once it has ended, so false here proves
    // that the lamp passed the hit on to its companion.
    EXPECT_FALSE(lamp->object().getComponent<lamps::LedSwitchOff>()->b_Led_On_With_Timer);
}

TEST(Lamp, StartShowsTheSceneStateAndTheGlowFollowsTheLook) {
    for (bool on : {false, true}) {
        LampScene s;
        auto* lamp = s.addLamp({.on = on, .withGlow = true});
        SceneObject* glow = lamp->Blyskmobile.get();
        // The glow object is created active, so for an unlit lamp the first frame really has to
        // switch it off.
        ASSERT_TRUE(glow->activeSelf());
        s.frame();
        EXPECT_EQ(lamp->showsLitLook(), on);
        EXPECT_EQ(glow->activeSelf(), on);
        // For the lamp that starts lit this is a repeated On, which must leave the glow active.
        lamp->F_ChangeSprite_On();
        EXPECT_TRUE(glow->activeSelf());
        lamp->F_ChangeSprite_Off();
        EXPECT_FALSE(glow->activeSelf());
    }
}

// No frame is run: the tag has to be there as soon as the creation batch ends. It depends on the
// blinking flag set inside the batch, and the variant class gets it as well.
TEST(Lamp, CreationTagsBlinkingLampsOnly) {
    LampScene s;
    auto* blinking = s.addLamp({.name = "a", .blinking = true});
    auto* steady = s.addLamp({.name = "b"});
    auto* variant = s.addLamp<Blink_on_collider>({.name = "c", .blinking = true});
    EXPECT_EQ(blinking->object().tag(), "Blink");
    EXPECT_EQ(steady->object().tag(), "Untagged");
    EXPECT_EQ(variant->object().tag(), "Blink");
}

// ---- switch-off companion

TEST(LedSwitchOff, AHitLightsTheLampForTheCompanionsTimeOnly) {
    // Rows for the countdown. The hits pass 5 s as their argument while the companion holds 0.2 or
    // 0.5 s, so a lamp that obeyed the argument would still be lit at the second check.
    struct Case {
        const char* what;
        float timer;
        double secondHitAfter;  // < 0: one hit only
        double litUntil;        // after the first hit
    };
    const Case cases[] = {
        {"the argument is not the time", 0.2f, -1, 0.2},
        {"a second hit does not extend it", 0.2f, 0.15, 0.2},
        {"its own time", 0.5f, -1, 0.5},
    };
    for (const auto& c : cases) {
        LampScene s;
        auto* lamp = s.addLamp({.withTimer = true, .timer = c.timer});
        s.frame();
        lamp->Led_On_With_Timer(5.0f);
        // A negative value stands for no second hit; 0 would mean a second hit right after the
        // first.
        if (c.secondHitAfter >= 0) {
            s.run(c.secondHitAfter);
            lamp->Led_On_With_Timer(5.0f);
            // Brings both branches to the same moment, 0.02 s before the expected end. For the
            // second row that is 0.15 + 0.03 = 0.18 s after the first hit.
            s.run(c.litUntil - c.secondHitAfter - 0.02);
        } else {
            s.run(c.litUntil - 0.02);
        }
        EXPECT_TRUE(lamp->showsLitLook()) << c.what;
        EXPECT_TRUE(lamp->On) << c.what;
        // Crosses the end with two frames of 0.01 s on either side, so rounding to whole frames
        // does not matter. In the second row this is 0.22 s; a countdown restarted by the second
        // hit would keep the lamp lit until about 0.35 s.
        s.run(0.04);
        EXPECT_FALSE(lamp->showsLitLook()) << c.what;
        EXPECT_FALSE(lamp->On) << c.what;
        auto* timer = lamp->object().getComponent<lamps::LedSwitchOff>();
        // Once the countdown has ended the flag is true again and the counted time is back at 0,
        // so no remainder is left over for a later hit.
        EXPECT_TRUE(timer->b_Led_On_With_Timer) << c.what;
        EXPECT_FLOAT_EQ(timer->tmp_Time, 0.0f) << c.what;
    }
}

// The companion darkens only the main lamp class on its own object.
TEST(LedSwitchOff, LeavesAVariantLit) {
    LampScene s;
    auto* lamp = s.addLamp<zBlink_on_collider>({.withTimer = true});
    s.frame();
    // Neither the argument of 0 nor the companion's 0.2 s may darken this class; the 0.5 s that
    // follow are well past both.
    lamp->Led_On_With_Timer(0.0f);
    s.run(0.5);
    EXPECT_TRUE(lamp->On);
    EXPECT_TRUE(lamp->showsLitLook());
}

// ---- blink clock

TEST(Blink, LitBlinkingLampsAlternateTogetherOnTheSharedClock) {
    LampScene s;
    auto* blink = s.addBlink();
    auto* a = s.addLamp({.name = "a", .on = true, .blinking = true});
    auto* b = s.addLamp({.name = "b", .blinking = true});
    auto* steady = s.addLamp({.name = "steady", .on = true});
    auto* dark = s.addLamp({.name = "dark", .blinking = true});
    s.frame();  // the first frame shows the unlit half
    EXPECT_TRUE(blink->b_Blink);
    // Counts a, b and dark. Lamps that blink but are unlit are gathered too, which is why b can
    // join in when it is lit later; steady is left out.
    EXPECT_EQ(blink->changeSpriteRenderer.size(), 3u);
    b->F_ChangeSprite_On();
    // The order gives the characters in the expected texts: a, b, steady, dark.
    const std::vector<const ChangeSpriteRenderer*> all{a, b, steady, dark};
    // Halves of 0.2 s, sampled in their middles. A lamp lit during the unlit
    // half shows lit until the clock's next half, then blinks in step.
    const char* expected[] = {"0110", "1110", "0010", "1110", "0010"};
    // The clock's first half runs from 0.01 to 0.21 s. This brings the time to 0.10 s, so the
    // samples fall at 0.10, 0.30, 0.50, 0.70 and 0.90 s, far from any change.
    s.run(0.09);
    for (const char* want : expected) {
        EXPECT_EQ(lamps_test::looks(all), want) << "at " << s.engine.time().time;
        s.run(0.2);
    }
    EXPECT_TRUE(a->On);
    // The loop leaves the time at 1.10 s, inside a lit half, so the lamp is showing lit when it is
    // switched off. The 0.4 s below span a full cycle and would reveal a clock that still drives
    // it.
    a->F_ChangeSprite_Off();  // ends blinking at once
    EXPECT_FALSE(a->showsLitLook());
    s.run(0.4);
    EXPECT_FALSE(a->showsLitLook());
}

TEST(Blink, OnlyLampsTaggedAtCreationAreDriven) {
    LampScene s;
    auto* blink = s.addBlink();
    auto* late = s.addLamp({.name = "late", .on = true});
    // This lamp does get the blink tag at creation, yet the clock passes it over because it is not
    // of the main lamp class. The tag alone is not enough.
    auto* variant = s.addLamp<Blink_on_collider>({.name = "variant", .on = true, .blinking = true});
    late->b_Blinking = true;  // after creation: never tagged
    s.frame();
    // With no lamp to drive the clock stays idle.
    EXPECT_FALSE(blink->b_Blink);
    // Fifty frames are 0.5 s, more than two halves of 0.2 s, so a driven lamp would show dark at
    // some point.
    for (int i = 0; i < 50; ++i) {
        s.frame();
        ASSERT_TRUE(late->showsLitLook());
        ASSERT_TRUE(variant->showsLitLook());
    }
}

TEST(Blink, HalfCycleFollowsTheTimeScaleReadAtStart) {
    LampScene s;
    // Has to come before the clock starts, because the scale is read once and shortens the half:
    // 0.2 s times 0.5 gives 0.1 s.
    s.engine.setTimeScale(0.5f);
    auto* blink = s.addBlink();
    auto* lamp = s.addLamp({.on = true, .blinking = true});
    s.frame();
    EXPECT_FLOAT_EQ(blink->TimeScale, 0.5f);
    EXPECT_FLOAT_EQ(blink->Blink_Time_ms, 0.1f);
    // 0.1 s of scaled time per half is 0.2 s of frames at half speed.
    s.run(0.1);
    // About 0.05 s of scaled time have passed, the middle of the unlit half. The next 0.2 s of
    // frames add 0.1 s scaled and reach the middle of the lit one.
    EXPECT_FALSE(lamp->showsLitLook());
    s.run(0.2);
    EXPECT_TRUE(lamp->showsLitLook());
}

// Blinking stops for a pattern at its unlit half: the lamp stays dark though On.
TEST(Blink, SwitchingBlinkOffDuringTheUnlitHalfLeavesTheLampDark) {
    LampScene s;
    s.addBlink();
    auto* lamp = s.addLamp({.on = true, .blinking = true});
    // Ten frames end at 0.10 s, inside the first unlit half, which lasts until about 0.21 s.
    s.run(0.1);
    ASSERT_FALSE(lamp->showsLitLook());
    // Clears the blinking flag without repainting the lamp. From then on the clock leaves it
    // alone, so the dark look lasts until some call sets the look again, as the On at the end
    // does.
    lamp->F_Off_Blink_Switch();
    s.run(1.0);
    EXPECT_TRUE(lamp->On);
    EXPECT_FALSE(lamp->showsLitLook());
    lamp->F_ChangeSprite_On();
    EXPECT_TRUE(lamp->showsLitLook());
}

TEST(Blink, PauseHoldsTheClockButNotTheSwitchOffTimer) {
    LampScene s;
    auto* blink = s.addBlink();
    auto* blinking = s.addLamp({.name = "blinking", .on = true, .blinking = true});
    auto* flashed = s.addLamp({.name = "flashed", .withTimer = true});
    s.run(0.3);  // in the lit half (0.21 .. 0.41)
    ASSERT_TRUE(blinking->showsLitLook());
    // The call is a toggle: this one holds the clock and the next one releases it. A second pause
    // call would therefore resume blinking.
    blink->Pause_Blinking();
    flashed->Led_On_With_Timer(1.0f);
    // A running clock would pass five halves in this time. The flashed lamp goes dark after its
    // companion's 0.2 s, not the 1 s passed to it.
    s.run(1.0);
    EXPECT_TRUE(blinking->showsLitLook());
    EXPECT_FALSE(flashed->showsLitLook());
    blink->Pause_Blinking();  // resumes where it stood: about 0.1 s of the lit half left
    s.run(0.05);
    EXPECT_TRUE(blinking->showsLitLook());
    // Together with the 0.05 s before, 0.15 s have passed since the resume, more than the 0.11 s
    // that were left, so the unlit half has begun.
    s.run(0.1);
    EXPECT_FALSE(blinking->showsLitLook());
}

// ---- variants and the ball

TEST(LampBody, EachLampClassAnswersBodiesInItsOwnWay) {
    // Rows for three reactions: the main lamp is lit while a ball is inside, the collider variant
    // lights for the ball and the flipper and stays lit, and the silent variant does nothing.
    struct Case {
        const char* what;
        int cls;  // 0 main lamp, 1 Blink_on_collider, 2 zBlink_on_collider
        const char* bodyTag;
        bool litInside, litAfter;
    };
    const Case cases[] = {
        {"main lamp, ball", 0, "Ball", true, false},
        {"main lamp, other body", 0, "Untagged", false, false},
        {"collider variant, ball", 1, "Ball", true, true},
        {"collider variant, other body", 1, "Flipper", true, true},
        {"silent variant, ball", 2, "Ball", false, false},
    };
    for (const auto& c : cases) {
        LampScene s;
        // The three calls return unrelated pointer types, and a conditional expression needs a
        // common one, hence the casts to the base class.
        LampBehaviour* lamp = c.cls == 0   ? static_cast<LampBehaviour*>(s.addLamp({}))
                              : c.cls == 1 ? static_cast<LampBehaviour*>(s.addLamp<Blink_on_collider>({}))
                                           : static_cast<LampBehaviour*>(s.addLamp<zBlink_on_collider>({}));
        SceneObject* body = s.world.createObject("body");
        body->setTag(c.bodyTag);
        s.frame();
        // Called directly, without colliders or a physics step, so the result depends on the lamp
        // class and the tag alone.
        lamp->onBodyEnter(*body);
        EXPECT_EQ(lamp->showsLitLook(), c.litInside) << c.what;
        lamp->onBodyExit(*body);
        EXPECT_EQ(lamp->showsLitLook(), c.litAfter) << c.what;
        EXPECT_EQ(lamp->On, c.litAfter) << c.what;
    }
}

// The look is the emission colour of the lamp's own material copy, with its light.
TEST(LampLook, EmissionOnOwnMaterialCopyAndLightSwitch) {
    LampScene s;
    auto shared = Material::create();
    // Built by hand because addLamp adds no renderer. The batch holds back the creation hooks
    // until the colours and the light are set.
    s.world.beginCreationBatch();
    SceneObject* lightObj = s.world.createObject("light");
    auto* light = lightObj->addComponent<Light>();
    std::vector<ChangeSpriteRenderer*> lampsMade;
    for (const char* name : {"a", "b"}) {
        SceneObject* o = s.world.createObject(name);
        o->addComponent<MeshRenderer>()->setSharedMaterial(shared);
        auto* lamp = o->addComponent<ChangeSpriteRenderer>();
        lamp->Emission_On = Color(1, 0.5f, 0, 1);
        lamp->Emission_Off_ = Color(0.1f, 0, 0, 1);
        lampsMade.push_back(lamp);
    }
    // Lamp a alone gets the light, so the light's switch can be traced to it.
    lampsMade[0]->obj_Light = lightObj;
    s.world.endCreationBatch();
    s.frame();
    auto* ra = lampsMade[0]->object().getComponent<MeshRenderer>();
    auto* rb = lampsMade[1]->object().getComponent<MeshRenderer>();
    // After the start the renderer's shared material is the lamp's own copy. That is why this
    // accessor shows the lamp's colour while the material made above stays black.
    EXPECT_EQ(ra->sharedMaterial()->emissionColor(), Color(0.1f, 0, 0, 1));
    EXPECT_FALSE(light->enabled());
    lampsMade[0]->F_ChangeSprite_On();
    EXPECT_EQ(ra->sharedMaterial()->emissionColor(), Color(1, 0.5f, 0, 1));
    // The second lamp began with the same material; if the two still shared one, lighting the
    // first would change this colour too.
    EXPECT_EQ(rb->sharedMaterial()->emissionColor(), Color(0.1f, 0, 0, 1));
    EXPECT_EQ(shared->emissionColor(), Color(0, 0, 0, 1));
    EXPECT_TRUE(light->enabled());
}

}  // namespace

// ---- with the physics engine

namespace {

// A ball falls through a lamp's trigger volume.
TEST(LampBody, BallFallingThroughTheTriggerLightsTheLampWhileInside) {
    struct Case {
        const char* tag;
        bool litWhileInside;
    };
    for (const Case& c : {Case{"Ball", true}, Case{"Untagged", false}}) {
        LampScene s;
        // With frames of 1/120 s this gives about four physics steps per frame, so the ball moves
        // in small steps through a volume just 0.2 high.
        s.engine.setFixedDeltaTime(0.002f);
        s.dt = 1.0f / 120;
        auto* lamp = s.addLamp({.name = "rollover"});
        lamp->object().addComponent<BoxCollider>()->setSize(Vec3(1.0f, 0.2f, 1.0f));
        // As a trigger the box reports the ball without stopping it; a solid box would hold it up
        // and fail the height check below.
        lamp->object().getComponent<BoxCollider>()->setTrigger(true);
        SceneObject* ball = s.world.createObject("ball");
        ball->setTag(c.tag);
        ball->setPosition(Vec3(0, 1, 0));
        ball->addComponent<SphereCollider>()->setRadius(0.135f);
        ball->addComponent<RigidBody>()->setMass(0.08f);
        bool everLit = false, litOutside = false;
        // The frame limit of one second ends the loop even if the ball never gets through.
        for (int i = 0; i < 120 && ball->position().y > -1.0f; ++i) {
            s.frame();
            const float y = ball->position().y;
            // The physics reports leaving a little late (contact margins).
            const bool clearlyOutside = std::abs(y) > 0.1f + 0.135f + 0.15f;
            everLit = everLit || lamp->showsLitLook();
            // Outside means more than 0.385 from the centre: half the box height, the ball's
            // radius and the margin. The ball starts at 1, so frames before the entry are checked
            // as well as those after the exit.
            litOutside = litOutside || (clearlyOutside && lamp->showsLitLook());
        }
        // Proves that the ball went all the way through; without it the untagged row could pass
        // with a ball that never reached the lamp.
        EXPECT_LT(ball->position().y, -1.0f) << c.tag;
        EXPECT_EQ(everLit, c.litWhileInside) << c.tag;
        EXPECT_FALSE(litOutside) << c.tag;
        EXPECT_FALSE(lamp->On) << c.tag;
    }
}

}  // namespace
