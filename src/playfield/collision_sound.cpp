/*
 * Plays a hit sound as loud as the impact is fast, through the audio source that onStart picks:
 * Flipper's when b_Flipper is set, otherwise the object's own.
 */
#include "playfield/collision_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/physics/contact.h"
#include "platform/scene_object.h"

namespace playfield {

PLATFORM_REGISTER(CollisionSound) {
    b.field("a_hit", &CollisionSound::a_hit);
    b.field("Hit_audio", &CollisionSound::Hit_audio);
    b.field("volumMax", &CollisionSound::volumMax);
    b.field("b_Flipper", &CollisionSound::b_Flipper);
    b.field("Flipper", &CollisionSound::Flipper);
}

void CollisionSound::onStart() {
    if (b_Flipper) Hit_audio = Flipper ? Flipper->getComponent<platform::AudioSource>() : nullptr;
    else Hit_audio = object().getComponent<platform::AudioSource>();
}

void CollisionSound::onContactBegin(const platform::Contact& contact) {
    const float v = glm::length(contact.relativeVelocity);
    if (v <= 1.0f) return;
    platform::AudioSource* audio = Hit_audio.get();
    if (!audio) return;
    // Speeds of 1 or less have already returned. A speed of 2 gives 0.5; 8 gives 2.0, which the
    // next line cuts to volumMax if that is lower.
    audio->volume = v * 0.25f;
    if (audio->volume > volumMax) audio->volume = volumMax;
    if (a_hit) audio->clip = a_hit;
    // A restart, not a one-shot: a new impact cuts the previous one.
    audio->play();
}

}  // namespace playfield
