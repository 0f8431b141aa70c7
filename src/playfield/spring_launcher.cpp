/*
 * Drives the plunger: a ball reported through BallOnPlunger starts a delay, the delay sets
 * Activate, and from then on input can launch the ball. In auto mode a press fires at once;
 * otherwise holding draws the rod back, and its return to 0 after release calls
 * Ball_AddForceExplosion with the strength kept in tmp_Spring_Force. While rb_Ball is empty
 * onUpdate stops early, so delay, input and rod all stand still. A launch clears rb_Ball, and the
 * next contact report fills it again.
 */
#include "playfield/spring_launcher.h"

#include "cameras/camera_movement.h"
#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"
#include "table/manager_input_setting.h"

namespace playfield {

using platform::Vec3;

PLATFORM_REGISTER(Spring_Launcher) {
    b.field("_GetButton", &Spring_Launcher::_GetButton);
    b.field("Auto_Mode", &Spring_Launcher::Auto_Mode);
    b.field("rb_Ball", &Spring_Launcher::rb_Ball);
    b.field("Activate", &Spring_Launcher::Activate);
    b.field("name_F", &Spring_Launcher::name_F);
    b.field("_Spring_Force", &Spring_Launcher::_Spring_Force);
    b.field("tmp_Spring_Force", &Spring_Launcher::tmp_Spring_Force);
    b.field("Sfx_Pull", &Spring_Launcher::Sfx_Pull);
    b.field("Play_Once", &Spring_Launcher::Play_Once);
    b.field("Sfx_Kick", &Spring_Launcher::Sfx_Kick);
    b.field("sound_", &Spring_Launcher::sound_);
    b.field("Spring_Max_Position", &Spring_Launcher::Spring_Max_Position);
    b.field("Spring_Min_Position", &Spring_Launcher::Spring_Min_Position);
    b.field("obj_Game_Manager", &Spring_Launcher::obj_Game_Manager);
    b.field("gameManager_Input", &Spring_Launcher::gameManager_Input);
    b.field("Cam_Change_Min", &Spring_Launcher::Cam_Change_Min);
    b.field("Camera_Board", &Spring_Launcher::Camera_Board);
    b.field("camera_Movement", &Spring_Launcher::camera_Movement);
    b.field("Timer", &Spring_Launcher::Timer);
    b.field("tmp_Timer", &Spring_Launcher::tmp_Timer);
    b.field("b_Timer", &Spring_Launcher::b_Timer);
    b.field("Ball_ExitThePlunger", &Spring_Launcher::Ball_ExitThePlunger);
    b.field("b_Debug", &Spring_Launcher::b_Debug);
    b.field("b_touch", &Spring_Launcher::b_touch);
    b.field("b_Tilt", &Spring_Launcher::b_Tilt);
    b.field("obj_Mission_SkillShot", &Spring_Launcher::obj_Mission_SkillShot);
    b.field("springIsPulled", &Spring_Launcher::springIsPulled);
    b.field("_BoxCollider", &Spring_Launcher::_BoxCollider);
    b.field("Mobile_Collider_zl", &Spring_Launcher::Mobile_Collider_zl);
    // BallOnPlunger is overloaded, so the cast selects the ObjectRef form for messages.
    b.op("BallOnPlunger", static_cast<void (Spring_Launcher::*)(platform::ObjectRef)>(&Spring_Launcher::BallOnPlunger));
    b.op("F_Activate", &Spring_Launcher::F_Activate);
    b.op("F_Desactivate", &Spring_Launcher::F_Desactivate);
    b.op("Tilt_Mode", &Spring_Launcher::Tilt_Mode);
    b.op("F_Activate_After_Tilt", &Spring_Launcher::F_Activate_After_Tilt);
    b.op("F_InputGetButton", &Spring_Launcher::F_InputGetButton);
    b.op("Connect_Plunger_To_Skillshot_Mission", &Spring_Launcher::Connect_Plunger_To_Skillshot_Mission);
    b.op("Ball_AddForceExplosion", &Spring_Launcher::Ball_AddForceExplosion);
    b.op("ActivatePlunger", &Spring_Launcher::ActivatePlunger);
    b.op("DeactivatePlunger", &Spring_Launcher::DeactivatePlunger);
    b.op("F_Debug", &Spring_Launcher::F_Debug);
}

void Spring_Launcher::onStart() {
    Camera_Board = find("Main Camera");
    if (!b_Debug && Camera_Board) camera_Movement = Camera_Board->getComponent<cameras::Camera_Movement>();
    sound_ = object().getComponent<platform::AudioSource>();
    obj_Game_Manager = find("Manager_Game");
    if (obj_Game_Manager) {
        gameManager_Input = obj_Game_Manager->getComponent<table::Manager_Input_Setting>();
        // The manager's plunger binding replaces the scene's name_F; without a manager the scene's
        // value stands.
        if (gameManager_Input) name_F = gameManager_Input->F_Plunger();
    }
}

float Spring_Launcher::rod() const { return object().localPosition().z; }

void Spring_Launcher::setRod(float z) {
    Vec3 p = object().localPosition();
    p.z = z;
    object().setLocalPosition(p);
}

void Spring_Launcher::BallOnPlunger(platform::ObjectRef rb_obj) {
    BallOnPlunger(rb_obj ? rb_obj->getComponent<platform::RigidBody>() : nullptr);
}

// Called on every physics step while a ball rests here, and with null when it leaves. ballPresent_
// follows the contact, while rb_Ball is also cleared by a launch, so the events and the delay's
// restart hang on ballPresent_; testing rb_Ball would take a ball just launched but still touching
// for a new one.
void Spring_Launcher::BallOnPlunger(platform::RigidBody* ball) {
    if (!b_Debug && ball) sendTo(camera_Movement.get(), "PlayPlunger");
    if (ball != nullptr && !ballPresent_) {
        // A ball back from a weak launch waits the whole delay, not what an earlier rest left of it.
        tmp_Timer = 0.0f;
        emitEvent(*this, "plunger_ball", {{"on", true}});
    } else if (!ball && ballPresent_) {
        emitEvent(*this, "plunger_ball", {{"on", false}});
    }
    ballPresent_ = ball != nullptr;
    if (ball) F_Activate();
    else F_Desactivate();
    rb_Ball = ball;
}

void Spring_Launcher::F_Activate() {
    // Repeated contact reports raise this again after the delay has run out, so the delay keeps
    // cycling under a resting ball.
    b_Timer = true;
    Ball_ExitThePlunger = false;
    if (_BoxCollider) _BoxCollider->setEnabled(true);
}

void Spring_Launcher::F_Desactivate() {
    // b_Timer is left as it is; with no ball the delay does not advance anyway.
    Activate = false;
    if (_BoxCollider) _BoxCollider->setEnabled(false);
}

void Spring_Launcher::F_Activate_After_Tilt() {
    b_Tilt = false;
    F_Activate();
}

void Spring_Launcher::startPullSound() {
    platform::AudioSource* s = sound_.get();
    // Play_Once limits the sound to one start per pull, although this is called on every frame of
    // a hold; it is cleared when the rod is home.
    if (!s || s->isPlaying() || !Sfx_Pull || Play_Once) return;
    s->clip = Sfx_Pull;
    s->volume = 0.7f;
    s->play();
    Play_Once = true;
}

void Spring_Launcher::ActivatePlunger() {
    startPullSound();
    // Counts as a finger held on the plunger, so onUpdate treats it like any other press until
    // b_touch is cleared.
    b_touch = true;
}

void Spring_Launcher::cameraIdle() { sendTo(camera_Movement.get(), "PlayIdle"); }

void Spring_Launcher::Ball_AddForceExplosion() {
    platform::RigidBody* ball = rb_Ball.get();
    if (!ball) return;
    const Vec3 forward = object().forward();
    if (!Auto_Mode) {
        const float T = tmp_Spring_Force;
        // T already grows with the square of the pull, so the speed grows with its fourth power.
        // With _Spring_Force 2, a rod at -1 gives T = 1 and speed 2; at -0.5 it gives T = 0.25 and
        // speed 0.125.
        ball->addForce(forward * _Spring_Force * T * T, platform::ForceMode::VelocityChange);
        emitEvent(*this, "plunger_launch", {{"speed", _Spring_Force * T * T}, {"auto", false}});
        // Only a shot above this strength counts as leaving the lane; a weaker one keeps the
        // camera and the skillshot mission waiting.
        if (T > Cam_Change_Min) {
            cameraIdle();
            Ball_ExitThePlunger = true;
            sendTo(obj_Mission_SkillShot, "Skillshot_Mission");
        }
    } else {
        if (!b_Debug) cameraIdle();
        ball->addForce(forward * _Spring_Force, platform::ForceMode::VelocityChange);
        emitEvent(*this, "plunger_launch", {{"speed", _Spring_Force}, {"auto", true}});
    }
    if (isSilent(sound_.get())) playOneShot(sound_.get(), Sfx_Kick);
    tmp_Spring_Force = 0.0f;
    // Without the body onUpdate stops early, so the same ball is not launched again unless a
    // contact reports it anew.
    rb_Ball.reset();
}

void Spring_Launcher::onUpdate() {
    // The touch area is shown only while there is a ball to launch; its state is compared first so
    // that it is switched just once.
    if (!rb_Ball) {
        if (Mobile_Collider_zl && Mobile_Collider_zl->activeSelf()) Mobile_Collider_zl->setActive(false);
        return;
    }
    if (Mobile_Collider_zl && !Mobile_Collider_zl->activeSelf()) Mobile_Collider_zl->setActive(true);

    const platform::Input& in = input();
    // Read only with a ball present, so a touch that began before the ball arrived does not count
    // as a press here.
    for (const platform::Touch& touch : in.touches()) {
        if (touch.phase == platform::TouchPhase::Began && hitsPlungerTouchArea(world(), touch.position)) b_touch = true;
        // The end of any touch, wherever it is, lets go.
        if (touch.phase == platform::TouchPhase::Ended) b_touch = false;
    }

    const float dt = time().deltaTime;
    if (Activate && Auto_Mode) {
        if (table::bindingDown(in, name_F, _GetButton) || b_touch) {
            Ball_AddForceExplosion();
            if (!b_Debug) cameraIdle();
            // Disarms at once, so holding the button does not fire again until the delay has set
            // Activate anew.
            F_Desactivate();
        }
    }

    if (Activate && !Auto_Mode) {
        if (table::bindingHeld(in, name_F, _GetButton) || b_touch) {
            if (rod() >= Spring_Min_Position) {
                // Drawing back runs at 1 unit per second and the return at 15, so a pull of one
                // unit takes a second and springs home in about 0.07 s.
                setRod(platform::moveTowards(rod(), Spring_Min_Position, 1.0f * dt));
                startPullSound();
                springIsPulled = true;
            }
            // Recomputed while held and left alone after release, so the launch still knows how
            // far the rod was drawn once it is back at 0.
            tmp_Spring_Force = _Spring_Force * 0.5f * rod() * rod();
        } else if (rod() < Spring_Max_Position) {
            setRod(platform::moveTowards(rod(), Spring_Max_Position, 15.0f * dt));
            // The shot goes off when the rod arrives, not on release. moveTowards ends exactly on
            // Spring_Max_Position, so the test for 0 depends on that limit being 0.
            if (rod() == 0.0f && springIsPulled) {
                if (Play_Once) {
                    // Stopped before the launch, which plays its kick sound only on a silent
                    // source.
                    if (sound_) sound_->stop();
                    Play_Once = false;
                }
                springIsPulled = false;
                Ball_AddForceExplosion();
            }
        }
        // A weak shot does not disarm here, as Ball_ExitThePlunger stays false; the end of the
        // ball's contact does that through BallOnPlunger.
        if (Ball_ExitThePlunger && rod() == 0.0f) F_Desactivate();
    } else if (!Activate && !Auto_Mode) {
        // Disarmed, a drawn rod just returns home and launches nothing.
        if (rod() < Spring_Max_Position) {
            setRod(platform::moveTowards(rod(), Spring_Max_Position, 15.0f * dt));
            if (rod() == 0.0f) Play_Once = false;
        }
    }

    if (b_Timer) {
        tmp_Timer = platform::moveTowards(tmp_Timer, Timer, dt);
        if (tmp_Timer == Timer) {
            tmp_Timer = 0.0f;
            b_Timer = false;
            // The delay runs again and again under a resting ball, so the event goes out only when
            // Activate really changes.
            if (!Activate) emitEvent(*this, "plunger_armed", nlohmann::json::object());
            // Set after the input has been handled, so a press can launch from the next frame on.
            Activate = true;
        }
    }

    if (b_Tilt) {
        // A launch earlier in this update may have cleared rb_Ball, hence the second look.
        if (platform::RigidBody* ball = rb_Ball.get()) tiltKick(*ball);
    }
}

// A tilted ball must leave the lane, so it goes out as from a full pull (the
// table's lane is built for that), whatever it was doing when it met the rod.
void Spring_Launcher::tiltKick(platform::RigidBody& ball) {
    // The same formula as for a held rod, taken at its far end: with _Spring_Force 2 and
    // Spring_Min_Position -1 it gives 1, and a speed of 2.
    const float fullPull = _Spring_Force * 0.5f * Spring_Min_Position * Spring_Min_Position;
    const float speed = Auto_Mode ? _Spring_Force : _Spring_Force * fullPull * fullPull;
    // Replaces the velocity where a normal launch adds to it, so a ball rolling back still leaves
    // at the full speed.
    ball.setVelocity(object().forward() * speed);
    emitEvent(*this, "plunger_tilt_kick", {{"speed", speed}});
    if (!b_Debug) cameraIdle();
    if (isSilent(sound_.get())) playOneShot(sound_.get(), Sfx_Kick);
    // If the ball is still touching, the next contact report sets it again and the kick repeats
    // while b_Tilt holds.
    rb_Ball.reset();
}

}  // namespace playfield
