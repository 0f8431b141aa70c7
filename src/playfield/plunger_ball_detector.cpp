/*
 * Passes ball contacts on to the launcher: each contact step hands over the ball's body, and the
 * end of the contact hands over null. Other objects are ignored, and Ball_Collision keeps the last
 * answer for ReturnCollision.
 */
#include "playfield/plunger_ball_detector.h"

#include "platform/class_builder.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"
#include "playfield/spring_launcher.h"

namespace playfield {

PLATFORM_REGISTER(Plunger_Ball_Detector) {
    b.field("obj_Spring", &Plunger_Ball_Detector::obj_Spring);
    b.field("spring_Launcher", &Plunger_Ball_Detector::spring_Launcher);
    b.field("rb_Ball", &Plunger_Ball_Detector::rb_Ball);
    b.field("Ball_Collision", &Plunger_Ball_Detector::Ball_Collision);
    b.op("ReturnCollision", &Plunger_Ball_Detector::ReturnCollision);
}

void Plunger_Ball_Detector::onStart() {
    spring_Launcher = obj_Spring ? obj_Spring->getComponent<Spring_Launcher>() : nullptr;
}

void Plunger_Ball_Detector::onContactStay(const platform::Contact& contact) {
    if (!isBall(contact.object)) return;
    rb_Ball = contact.object->getComponent<platform::RigidBody>();
    // Repeating this every step is expected: BallOnPlunger restarts its delay only for a newly
    // arrived ball, and the repeat gives it back the body that a launch has cleared.
    if (spring_Launcher) spring_Launcher->BallOnPlunger(rb_Ball.get());
    Ball_Collision = true;
}

void Plunger_Ball_Detector::onContactEnd(const platform::Contact& contact) {
    if (!isBall(contact.object)) return;
    rb_Ball.reset();
    // The cast names the pointer overload, as BallOnPlunger also takes an ObjectRef.
    if (spring_Launcher) spring_Launcher->BallOnPlunger(static_cast<platform::RigidBody*>(nullptr));
    Ball_Collision = false;
}

}  // namespace playfield
