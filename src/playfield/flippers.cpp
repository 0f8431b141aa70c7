/*
 * Turns player input into the on or off state of a hinge motor that swings the bat. onCreate and
 * onStart gather the components, and WaitToInit fills in the binding name at the end of the frame;
 * from then on onUpdate folds touches and then the key or axis into one setMotor call per active
 * frame. b_touch carries a press from frame to frame, and Activate gates the whole input path. The
 * contact callbacks keep the list of balls on the bat, which setMotor reads to decide on a rumble.
 */
#include "playfield/flippers.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/contact.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"
#include "table/manager_input_setting.h"
#include "table/rumble_feel.h"

namespace playfield {

PLATFORM_REGISTER(Flippers) {
    b.field("_GetButton", &Flippers::_GetButton);
    b.field("name_F", &Flippers::name_F);
    b.field("b_Flipper_Left", &Flippers::b_Flipper_Left);
    b.field("b_Flipper_Right", &Flippers::b_Flipper_Right);
    b.field("hinge", &Flippers::hinge);
    b.field("Sfx_Flipper", &Flippers::Sfx_Flipper);
    b.field("source", &Flippers::source);
    b.field("Activate", &Flippers::Activate);
    b.field("obj_Game_Manager", &Flippers::obj_Game_Manager);
    b.field("gameManager_Input", &Flippers::gameManager_Input);
    b.field("b_touch", &Flippers::b_touch);
    b.field("b_Pause", &Flippers::b_Pause);
    b.field("b_Debug", &Flippers::b_Debug);
    b.field("Down", &Flippers::Down);
    b.field("b_PullPlunger", &Flippers::b_PullPlunger);
    b.op("F_Activate", &Flippers::F_Activate);
    b.op("F_Desactivate", &Flippers::F_Desactivate);
    b.op("F_Pause_Start", &Flippers::F_Pause_Start);
    b.op("F_Pause_Stop", &Flippers::F_Pause_Stop);
    b.op("F_InputGetButton", &Flippers::F_InputGetButton);
    b.op("ActivateFlipper", &Flippers::ActivateFlipper);
    b.op("DeactivateFlipper", &Flippers::DeactivateFlipper);
    b.op("PreventBugWhenOrientationChange", &Flippers::PreventBugWhenOrientationChange);
    b.op("WaitToInit", &Flippers::WaitToInit);
}

void Flippers::onCreate() {
    // The bats' layer touches nothing but the ball.
    platform::PhysicsWorld& physics = engine().physics();
    // These pairs are set on the physics world, not on this bat, so each flipper repeats the same
    // calls.
    for (int other : {8, 10, 11, 12, 13, 0}) physics.ignoreLayerCollision(9, other);
    source = object().getComponent<platform::AudioSource>();
    if (platform::SceneObject* manager = find("Manager_Game")) {
        obj_Game_Manager = manager;
        gameManager_Input = manager->getComponent<table::Manager_Input_Setting>();
    }
}

void Flippers::onStart() {
    hinge = object().getComponent<platform::HingeJoint>();
    startRoutine("WaitToInit");
}

platform::Routine Flippers::WaitToInit() {
    co_await platform::WaitForEndOfFrame{};
    // In axis mode name_F keeps the name it has. On a flipper marked both left and right, the
    // second line overwrites the first.
    if (b_Flipper_Left && gameManager_Input && !_GetButton) name_F = gameManager_Input->F_flipper_Left();
    if (b_Flipper_Right && gameManager_Input && !_GetButton) name_F = gameManager_Input->F_flipper_Right();
}

void Flippers::setActivate(bool on) {
    // In debug mode the outside calls change nothing, so Activate keeps its value. During a pause
    // the request is stored instead: a deactivation that arrives then leaves the flipper dead
    // after the resume.
    if (b_Debug) return;
    if (b_Pause) activeAfterPause_ = on;
    else Activate = on;
}

void Flippers::F_Activate() { setActivate(true); }

void Flippers::F_Desactivate() { setActivate(false); }

void Flippers::F_Pause_Start() {
    // Only the first of several pause calls saves the state. A second one would save the false
    // written below, and the resume would then leave a live flipper dead.
    if (!b_Pause) activeAfterPause_ = Activate;
    b_Pause = true;
    if (!b_Debug) Activate = false;
}

void Flippers::F_Pause_Stop() {
    const bool wasPaused = b_Pause;
    b_Pause = false;
    // A resume without a pause before it switches the flipper on, because there is no saved state
    // to give back.
    if (!b_Debug) Activate = wasPaused ? activeAfterPause_ : true;
}

void Flippers::F_InputGetButton() {
    _GetButton = true;
    if (!gameManager_Input) return;
    if (b_Flipper_Left) name_F = gameManager_Input->F_flipper_Left();
    if (b_Flipper_Right) name_F = gameManager_Input->F_flipper_Right();
}

void Flippers::ActivateFlipper() {
    playSound();
    b_touch = true;
}

void Flippers::playSound() {
    if (!Sfx_Flipper) return;
    if (platform::AudioSource* s = source.get()) {
        // The volume is set before each shot, so a level left on the source by other code does not
        // carry over.
        s->volume = 1.0f;
        s->playOneShot(Sfx_Flipper);
    }
}

void Flippers::setMotor(bool on) {
    platform::HingeJoint* h = hinge.get();
    if (!h) return;
    // onUpdate calls this every frame, so the rumble is tied to the change from off to on.
    // useMotor must be read before it is set below, and references to destroyed balls go first, or
    // an empty entry would count as a ball on the bat.
    if (on && !h->useMotor()) {
        std::erase_if(ballsTouching_, [](const platform::ObjectRef& b) { return !b; });
        if (!ballsTouching_.empty()) input().rumble(table::rumble_feel::kFlipperHit);
    }
    if (h->useMotor() != on)
        emitEvent(*this, "flipper", {{"side", b_Flipper_Left ? "left" : b_Flipper_Right ? "right" : "none"},
                                     {"name", object().name()}, {"up", on}});
    h->setMotor(h->motor());
    h->setUseMotor(on);
}

// The bat striking the ball is felt in the hands: a swinging bat meeting it, or a
// bat swung while the ball lies on it (not the ball rolling onto a resting bat).
void Flippers::onContactBegin(const platform::Contact& contact) {
    if (!isBall(contact.object)) return;
    ballsTouching_.emplace_back(contact.object);
    platform::HingeJoint* h = hinge.get();
    if (h && h->useMotor()) input().rumble(table::rumble_feel::kFlipperHit);
}

void Flippers::onContactEnd(const platform::Contact& contact) {
    // Removes every entry for this ball, so one listed twice is gone after a single end, along
    // with entries whose ball no longer exists.
    std::erase_if(ballsTouching_,
                  [&contact](const platform::ObjectRef& b) { return !b || b.get() == contact.object; });
}

void Flippers::onUpdate() {
    if (!Activate) {
        // Paused: the bat keeps whatever the motor was doing.
        if (!b_Pause) setMotor(false);
        return;
    }

    if (platform::HingeJoint* h = hinge.get()) {
        platform::JointSpring spring = h->spring();
        // The stiffness is drawn anew each active frame, within half a percent of 2.
        spring.spring = random().range(1.99f, 2.01f);
        h->setSpring(spring);
    }

    const platform::Input& in = input();
    // On a screen 1000 wide and 2000 high, the right zone is x above 500 with y below 1200, and
    // the left zone x below 500 with the same y. A touch at exactly x = 500 is in neither.
    const double halfWidth = static_cast<double>(in.screenWidth()) * 0.5;
    const double zoneTop = static_cast<double>(in.screenHeight()) * 0.6;
    for (const platform::Touch& touch : in.touches()) {
        const bool began = touch.phase == platform::TouchPhase::Began;
        if (began) {
            // A touch that begins on the plunger area is not a flipper press. The flag outlives
            // the frame so that the later phases of the pull are skipped as well, until another
            // touch begins elsewhere.
            b_PullPlunger = hitsPlungerTouchArea(world(), touch.position);
            if (b_PullPlunger) continue;
        } else if (b_PullPlunger) {
            continue;
        }
        const double x = touch.position.x;
        const double y = touch.position.y;
        bool inZone = false;
        if (b_Flipper_Right && x > halfWidth && y < zoneTop) inZone = true;
        else if (b_Flipper_Left && x < halfWidth && y < zoneTop) inZone = true;
        if (!inZone) continue;
        // Began and Ended alone change b_touch; a finger held in between needs no handling, as the
        // flag keeps the motor on.
        if (began) {
            playSound();
            b_touch = true;
        } else if (touch.phase == platform::TouchPhase::Ended) {
            b_touch = false;
        }
    }

    if (!_GetButton) {
        // A key reports its own press, so the sound plays on that frame while the motor follows
        // the held state.
        if (table::bindingDown(in, name_F, false)) playSound();
        setMotor(table::bindingHeld(in, name_F, false) || b_touch);
    } else if (in.getAxisRaw(name_F) > 0.4f || b_touch) {
        setMotor(true);
        // An axis gives a level and no press event, so Down marks that this press has sounded. It
        // clears once the axis is at 0.4 or less and no touch holds the bat.
        if (!Down && Sfx_Flipper) {
            playSound();
            Down = true;
        }
    } else {
        setMotor(false);
        Down = false;
    }
}

}  // namespace playfield
