/*
 * Turns a ball's contact into an event, a report to the parent manager, a sound and points, in
 * that order. There is no speed threshold, so the lightest touch of a ball counts, and contacts by
 * other objects are dropped first.
 */
#include "playfield/switch_mech.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_object.h"
#include "table/manager_game.h"

namespace playfield {

PLATFORM_REGISTER(switchMech) {
    b.field("index", &switchMech::index);
    b.field("Parent_Manager", &switchMech::Parent_Manager);
    b.field("functionToCall", &switchMech::functionToCall);
    b.field("Sfx_Hit", &switchMech::Sfx_Hit);
    b.field("sound_", &switchMech::sound_);
    b.field("Points", &switchMech::Points);
    b.field("obj_Game_Manager", &switchMech::obj_Game_Manager);
    b.field("gameManager", &switchMech::gameManager);
}

void switchMech::onCreate() { engine().physics().ignoreLayerCollision(8, 12); }

void switchMech::onStart() { findManager(*this); }

void switchMech::onContactBegin(const platform::Contact& contact) {
    if (!isBall(contact.object)) return;
    emitEvent(*this, "switch_hit", {{"index", index}, {"points", Points}});
    sendHitReport(Parent_Manager, functionToCall, index);
    // Only the sound is conditional: a hit that comes while the source is not silent still reports
    // and scores.
    if (isSilent(sound_.get()) && Sfx_Hit) playOneShot(sound_.get(), Sfx_Hit);
    countAndScore(obj_Game_Manager, gameManager, Points);
}

}  // namespace playfield
