/*
 * Turns the eye each frame towards a fixed mark or the ball, depending on b_follow.
 */
#include "playfield/toy_skull_eye_look_at_ball.h"

#include "platform/class_builder.h"
#include "platform/scene_object.h"
#include "playfield/look_at.h"

namespace playfield {

PLATFORM_REGISTER(Toy_Skull_Eye_LookAt_Ball) {
    b.field("Ball", &Toy_Skull_Eye_LookAt_Ball::Ball);
    b.field("b_follow", &Toy_Skull_Eye_LookAt_Ball::b_follow);
    b.field("target_Fixed", &Toy_Skull_Eye_LookAt_Ball::target_Fixed);
    b.field("followBelowZ", &Toy_Skull_Eye_LookAt_Ball::followBelowZ);
}

void Toy_Skull_Eye_LookAt_Ball::onUpdate() {
    if (!b_follow) {
        if (target_Fixed) lookAt(object(), *target_Fixed);
        return;
    }
    // With the default limit, a ball at z -14 is followed and one at -13 is not. A ball found by
    // the search is looked at from the next frame.
    if (Ball && static_cast<double>(Ball->localPosition().z) < static_cast<double>(followBelowZ)) lookAt(object(), *Ball);
    else Ball = findWithTag("Ball");  // the eye keeps its last look
}

}  // namespace playfield
