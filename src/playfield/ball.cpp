/*
 * Holds the ball to maxSpeed in each fixed step and feeds the resulting speed to the trail and the
 * rolling sound, while a second speed, measured from the change in position, shows or hides
 * poszlaka. The component references come from onStart, which also applies the stored skin choice.
 * b_trail and once remember the last switch, so the trail and the sound start or stop on a
 * threshold crossing and not in every step. onTriggerEnter steers the sound indirectly, by
 * swapping the threshold that onFixedUpdate reads.
 */
#include "playfield/ball.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace playfield {

using platform::Vec3;

PLATFORM_REGISTER(Ball) {
    b.field("rb", &Ball::rb);
    b.field("trail", &Ball::trail);
    b.field("maxSpeed", &Ball::maxSpeed);
    b.field("Speed_To_Activate_Trail", &Ball::Speed_To_Activate_Trail);
    b.field("b_trail", &Ball::b_trail);
    b.field("tmp_vel", &Ball::tmp_vel);
    b.field("tmp_angularVel", &Ball::tmp_angularVel);
    b.field("roll_audio", &Ball::roll_audio);
    b.field("once", &Ball::once);
    b.field("min_Mag_roll_audio", &Ball::min_Mag_roll_audio);
    b.field("tmp_Save_Min_Mag", &Ball::tmp_Save_Min_Mag);
    b.field("Shake_Force", &Ball::Shake_Force);
    b.field("dispSpeed", &Ball::dispSpeed);
    b.field("lastPosition", &Ball::lastPosition);
    b.field("b_OnHole", &Ball::b_OnHole);
    b.field("poszlaka", &Ball::poszlaka);
    b.field("kulka", &Ball::kulka);
    b.field("texture0", &Ball::texture0);
    b.field("texture1", &Ball::texture1);
    b.field("texture2", &Ball::texture2);
    b.field("texture3", &Ball::texture3);
    b.field("texture4", &Ball::texture4);
    b.field("texture5", &Ball::texture5);
    b.field("Wybranakulka", &Ball::Wybranakulka);
    b.op("Ball_Shake", &Ball::Ball_Shake);
    b.op("Ball_Pause", &Ball::Ball_Pause);
    b.op("OnHole", &Ball::OnHole);
    b.op("OutsideHole", &Ball::OutsideHole);
}

void Ball::onStart() {
    rb = object().getComponent<platform::RigidBody>();
    trail = object().getComponent<platform::TrailRenderer>();
    roll_audio = object().getComponent<platform::AudioSource>();
    Wybranakulka = settings().getInt("Wybranakulka", 0);
    // Pointers spare copying the six shared_ptrs. The range check below guards the index, so a
    // stored value outside 0 to 5 leaves the material as it is.
    const std::shared_ptr<platform::Texture>* skins[] = {&texture0, &texture1, &texture2,
                                                         &texture3, &texture4, &texture5};
    if (Wybranakulka >= 0 && Wybranakulka <= 5 && kulka) {
        if (auto* renderer = kulka->getComponent<platform::Renderer>())
            renderer->material()->setMainTexture(*skins[Wybranakulka]);
    }
    if (poszlaka) poszlaka->setActive(false);
}

void Ball::onFixedUpdate() {
    if (kulka) kulka->rotate(Vec3(0.002f, 0.0f, 0.0f));

    float speed = 0.0f;
    if (platform::RigidBody* body = rb.get()) {
        const Vec3 v = body->velocity();
        speed = glm::length(v);
        // Scaling keeps the direction: (30, 0, 40) has speed 50 and becomes (15, 0, 20) at a
        // maxSpeed of 25. speed is lowered too, so the tests below work on the clamped value.
        if (speed > maxSpeed) {
            body->setVelocity(v / speed * maxSpeed);
            speed = maxSpeed;
        }
    }

    if (b_trail && speed > Speed_To_Activate_Trail) {
        if (trail) trail->setEnabled(true);
        b_trail = false;
    } else if (!b_trail && speed < Speed_To_Activate_Trail) {
        if (trail) trail->setEnabled(false);
        b_trail = true;
    }

    if (platform::AudioSource* audio = roll_audio.get()) {
        if (speed > min_Mag_roll_audio) {
            if (once) {
                audio->play();
                once = false;
            }
            // On a ramp the pitch holds whatever it had when the ramp began.
            if (tmp_Save_Min_Mag == 0.0f) audio->pitch = speed / 2.5f;
        } else if (!once) {
            audio->stop();
            audio->pitch = 1.0f;
            once = true;
        }
    }

    // Positions also catch moves not made through the body's velocity. A move of 0.04 in a 0.02 s
    // step gives 2.0, which is above the 1.6 limit.
    const Vec3 here = object().position();
    dispSpeed = glm::length(here - lastPosition) / time().fixedDeltaTime;
    lastPosition = here;
    if (poszlaka) {
        const bool fast = static_cast<double>(dispSpeed) > 1.6;
        if (poszlaka->activeSelf() != fast) poszlaka->setActive(fast);
    }
}

// A non-zero tmp_Save_Min_Mag is the ramp flag, so min_Mag_roll_audio must not be 0 off the ramp.
// With 1.0, the first entry saves 1.0 and sets the threshold to 0, so the slightest motion sounds;
// the next entry restores 1.0 and clears the flag.
void Ball::onTriggerEnter(platform::Collider& other) {
    if (!other.object().compareTag("Ramp_Sound")) return;
    // Entry and exit volumes share the tag, so every entry toggles the ramp mode.
    if (tmp_Save_Min_Mag == 0.0f) {
        platform::log::info("Ball", "Ramp SOund Start");
        tmp_Save_Min_Mag = min_Mag_roll_audio;
        min_Mag_roll_audio = 0.0f;
    } else {
        platform::log::info("Ball", "Ramp SOund Stop ");
        min_Mag_roll_audio = tmp_Save_Min_Mag;
        tmp_Save_Min_Mag = 0.0f;
    }
}

// Direction is not normalised, so its length scales the nudge as well.
void Ball::Ball_Shake(Vec3 Direction) {
    if (platform::RigidBody* body = rb.get()) body->addForce(Direction * Shake_Force, platform::ForceMode::VelocityChange);
}

void Ball::Ball_Pause() {
    if (b_OnHole) return;
    platform::RigidBody* body = rb.get();
    if (!body) return;
    // The kinematic flag is the only record of the pause, so anything else that changes it also
    // changes what the next call does.
    if (body->isKinematic()) {
        body->setKinematic(false);
        body->setVelocity(tmp_vel);
        body->setAngularVelocity(tmp_angularVel);
    } else {
        // Both values are read before the body turns kinematic, while they still describe the free
        // motion.
        tmp_vel = body->velocity();
        tmp_angularVel = body->angularVelocity();
        body->setKinematic(true);
    }
}

}  // namespace playfield
