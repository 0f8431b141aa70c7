// The first table's music (the shanty, and the faster multiball shanty while
// the multiball door stands open), the master volume with its stored mute,
// and the coin mini-game that the kickout hole opens, written as scene data.
#pragma once

#include "tablegen/scene_json.h"

namespace tablegen {

// Adds the music, the multiball door and the mini-game to the scene's root
// objects, gives the manager the door, and the kickout hole the mini-game.
void addMusicAndMinigame(json& objects);

}  // namespace tablegen
