/*
 * Counts a turn whenever a collider leaves the volume: it logs an event, tells the listeners,
 * plays the turn sound and scores. onStart finds the manager and audio source these steps use;
 * without them the report to the listeners still goes out.
 */
#include "playfield/spinner_lap_counter.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "table/manager_game.h"

namespace playfield {

PLATFORM_REGISTER(Spinner_LapCounter) {
    b.field("index", &Spinner_LapCounter::index);
    b.field("Parent_Manager", &Spinner_LapCounter::Parent_Manager);
    b.field("functionToCall", &Spinner_LapCounter::functionToCall);
    b.field("Sfx_Rotation", &Spinner_LapCounter::Sfx_Rotation);
    b.field("sound_", &Spinner_LapCounter::sound_);
    b.field("Points", &Spinner_LapCounter::Points);
    b.field("obj_Game_Manager", &Spinner_LapCounter::obj_Game_Manager);
    b.field("gameManager", &Spinner_LapCounter::gameManager);
    b.op("index_info", &Spinner_LapCounter::index_info);
}

void Spinner_LapCounter::onStart() { findManager(*this); }

void Spinner_LapCounter::onTriggerExit(platform::Collider&) {
    // Whatever leaves: the flap is the only body meant to sweep through.
    emitEvent(*this, "spinner_turn", {{"index", index}, {"points", Points}});
    sendHitReport(Parent_Manager, functionToCall, index);
    // Played without asking whether the source is silent, unlike a rollover's hit, so quick turns
    // each start their sound even when the last one has not ended.
    if (Sfx_Rotation) playOneShot(sound_.get(), Sfx_Rotation);
    countAndScore(obj_Game_Manager, gameManager, Points);
}

}  // namespace playfield
