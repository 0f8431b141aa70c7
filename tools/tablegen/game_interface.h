// The first table's on-screen game interface: start menu, pause menu with the
// quit confirmation, game-over view, the pause and view buttons, the debug row.
#pragma once

#include "tablegen/scene_json.h"

namespace tablegen {

// Appends the interface objects to a table's root objects and gives the game
// manager (the object with id "manager") the views' pivot positions.
void addGameInterface(json& objects);

}  // namespace tablegen
