/*
 * Reacts to a ball entering the trigger by logging an event, telling the listeners, playing a
 * sound, scoring and starting a toy's animation, in that order. onStart looks up the manager, the
 * audio source and the toy first; whichever is missing, its step is skipped and the others still
 * run.
 */
#include "playfield/rollovers.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "playfield/toys.h"
#include "table/manager_game.h"

namespace playfield {

PLATFORM_REGISTER(Rollovers) {
    b.field("index", &Rollovers::index);
    b.field("Parent_Manager", &Rollovers::Parent_Manager);
    b.field("functionToCall", &Rollovers::functionToCall);
    b.field("Sfx_Hit", &Rollovers::Sfx_Hit);
    b.field("sound_", &Rollovers::sound_);
    b.field("Points", &Rollovers::Points);
    b.field("obj_Game_Manager", &Rollovers::obj_Game_Manager);
    b.field("gameManager", &Rollovers::gameManager);
    b.field("Toy", &Rollovers::Toy);
    b.field("toy", &Rollovers::toy);
    b.field("AnimNum", &Rollovers::AnimNum);
    b.op("index_info", &Rollovers::index_info);
}

void Rollovers::onStart() {
    findManager(*this);
    toy = Toy ? Toy->getComponent<Toys>() : nullptr;
}

void Rollovers::onTriggerEnter(platform::Collider& other) {
    if (!isBall(ownerOf(other))) return;
    emitEvent(*this, "rollover", {{"index", index}, {"points", Points}});
    sendHitReport(Parent_Manager, functionToCall, index);
    // A hit while the source is still playing scores as usual but adds no second sound on top.
    if (isSilent(sound_.get()) && Sfx_Hit) playOneShot(sound_.get(), Sfx_Hit);
    countAndScore(obj_Game_Manager, gameManager, Points);
    if (Toy && toy) toy->PlayAnimationNumber(AnimNum);
}

}  // namespace playfield
