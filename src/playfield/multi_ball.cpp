/*
 * Holds a ball for two timed phases and then shoots it out. A contact, new or lasting, goes to
 * catchBall, which stores the body in rb and clears b_Part_1; onUpdate counts the first delay,
 * hands over to the second through b_Part_2 and ends in launch, which empties rb. A new ball is
 * taken only with rb empty and both flags set, so every way back to idle has to leave all three
 * like that.
 */
#include "playfield/multi_ball.h"

#include "cameras/camera_smooth_follow.h"
#include "lamps/change_sprite_renderer.h"
#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"

namespace playfield {

using platform::Vec3;

PLATFORM_REGISTER(MultiBall) {
    b.field("index", &MultiBall::index);
    b.field("Gestionnaire_Parent", &MultiBall::Gestionnaire_Parent);
    b.field("functionToCall", &MultiBall::functionToCall);
    b.field("obj_Game_Manager", &MultiBall::obj_Game_Manager);
    b.field("Spawn", &MultiBall::Spawn);
    b.field("tmp_Ball", &MultiBall::tmp_Ball);
    b.field("rb", &MultiBall::rb);
    b.field("s_Shoot_Ball", &MultiBall::s_Shoot_Ball);
    b.field("source", &MultiBall::source);
    b.field("Time_Part_1", &MultiBall::Time_Part_1);
    b.field("tmp_Time", &MultiBall::tmp_Time);
    b.field("b_Part_1", &MultiBall::b_Part_1);
    b.field("Slingshot_force", &MultiBall::Slingshot_force, kKickSpeed);
    b.field("Time_Part_2", &MultiBall::Time_Part_2);
    b.field("tmp_Time_2", &MultiBall::tmp_Time_2);
    b.field("b_Part_2", &MultiBall::b_Part_2);
    b.field("Kickback", &MultiBall::Kickback);
    b.field("obj_Led", &MultiBall::obj_Led);
    b.field("Box", &MultiBall::Box);
    b.field("Pause", &MultiBall::Pause);
    b.field("pivotCam", &MultiBall::pivotCam);
    b.op("KickBack_MultiOnOff", &MultiBall::KickBack_MultiOnOff);
    b.op("F_Pause", &MultiBall::F_Pause);
    b.op("initHole", &MultiBall::initHole);
}

void MultiBall::onStart() {
    Box = object().getComponent<platform::BoxCollider>();
    source = object().getComponent<platform::AudioSource>();
    if (!obj_Game_Manager) obj_Game_Manager = find("Manager_Game");
    platform::SceneObject* pivot = find("Pivot_Cam");
    pivotCam = pivot ? pivot->getComponent<cameras::CameraSmoothFollow>() : nullptr;
}

bool MultiBall::boxSolid() const {
    auto* box = Box ? Box.get() : object().getComponent<platform::BoxCollider>();
    return box && !box->isTrigger();
}

void MultiBall::setSolid(bool solid) {
    auto* box = Box ? Box.get() : object().getComponent<platform::BoxCollider>();
    // isTrigger is the opposite of solid, so unequal values mean the box is already as asked and
    // no event is sent.
    if (!box || box->isTrigger() != solid) return;
    box->setTrigger(!solid);
    emitEvent(*this, "launcher_surface", {{"solid", solid}});
}

void MultiBall::KickBack_MultiOnOff() { setSolid(!boxSolid()); }

void MultiBall::initHole() {
    b_Part_1 = true;
    b_Part_2 = true;
    setSolid(false);
    // The body must turn dynamic before rb is dropped; afterwards nothing here could reach it and
    // the ball would stay frozen.
    if (rb) rb->setKinematic(false);
    rb = nullptr;
    tmp_Ball = nullptr;
}

void MultiBall::onContactBegin(const platform::Contact& contact) { catchBall(contact); }

void MultiBall::onContactStay(const platform::Contact& contact) { catchBall(contact); }

void MultiBall::catchBall(const platform::Contact& contact) {
    if (!isBall(contact.object) || !contact.rigidBody) return;
    // The held ball's own repeated contacts end here too, so one catch sends one report.
    if (rb || !b_Part_1 || !b_Part_2) {
        // Kept awake, so its contact keeps coming until the launcher is free.
        if (contact.rigidBody != rb.get()) contact.rigidBody->wakeUp();
        return;
    }
    tmp_Ball = contact.object;
    rb = contact.rigidBody;
    // A kickback leaves the ball dynamic and where it is, yet rb is still set because launch
    // pushes that body.
    if (!Kickback) {
        rb->setKinematic(true);
        // Through the body, a teleport: moved by its object a kinematic body takes the move's speed.
        if (Spawn) rb->setPosition(Spawn->position());
    }
    b_Part_1 = false;
    if (obj_Led)
        if (auto* lamp = obj_Led->getComponent<lamps::ChangeSpriteRenderer>()) lamp->F_ChangeSprite_Off();
    emitEvent(*this, "launcher_catch", {{"index", index}});
    sendHitReport(Gestionnaire_Parent, functionToCall, index);
}

void MultiBall::onUpdate() {
    // Pause keeps both timers at their value, and the count goes on from there.
    if (Pause) return;
    const float dt = time().deltaTime;
    // Has to come before the phases, which use rb without a check.
    if ((!b_Part_1 || !b_Part_2) && !rb) {
        // The held ball left the table meanwhile: nothing to launch.
        b_Part_1 = b_Part_2 = true;
        tmp_Time = tmp_Time_2 = 0.0f;
        tmp_Ball = nullptr;
        return;
    }
    if (!b_Part_1) {
        tmp_Time = platform::moveTowards(tmp_Time, Time_Part_1, dt);
        // The equality is reached because moveTowards does not pass its target: 1.99 plus a frame
        // of 0.02 gives 2, not 2.01.
        if (tmp_Time == Time_Part_1) {
            tmp_Time = 0.0f;
            b_Part_1 = true;
            b_Part_2 = false;
            if (!Kickback) {
                // Dynamic first: a kinematic body ignores a velocity set on it.
                rb->setKinematic(false);
                if (Spawn) rb->setPosition(Spawn->position());
                rb->setVelocity(Vec3(0.0f));
            }
        }
    }
    // Not an else: with Time_Part_2 at 0 the ball is launched in the very frame the first phase
    // ends.
    if (!b_Part_2) {
        tmp_Time_2 = platform::moveTowards(tmp_Time_2, Time_Part_2, dt);
        if (tmp_Time_2 == Time_Part_2) {
            tmp_Time_2 = 0.0f;
            b_Part_2 = true;
            launch();
        }
    }
}

void MultiBall::launch() {
    const Vec3 forward = Spawn ? Spawn->forward() : object().forward();
    // VelocityChange leaves mass out: a force of 4 adds 4 units a second along forward. A ball
    // released from the hold starts at rest and leaves at that speed, while a kickback adds it to
    // the ball's own motion.
    rb->addForce(forward * Slingshot_force, platform::ForceMode::VelocityChange);
    emitEvent(*this, "launcher_launch", {{"index", index}, {"speed", Slingshot_force}});
    if (Slingshot_force > 0.0f && source && s_Shoot_Ball) {
        source->clip = s_Shoot_Ball;
        source->play();
    }
    if (pivotCam) pivotCam->ChangeSmoothTimeInit();
    rb = nullptr;
    tmp_Ball = nullptr;
}

}  // namespace playfield
