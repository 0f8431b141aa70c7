// The first table's toys: the pirate figure, the compass, the skull's eye and
// the portal gate, with the state machines their figures play.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tablegen/scene_json.h"

namespace tablegen {

// The toys, as one object of the tilted table frame.
Obj table1Toys();

// Makes `element`'s component `type` play animation `number` of the toy `toyId` on every hit.
void connectToy(Obj& element, const std::string& type, const std::string& toyId, int number);

// The toys' state machines: (path under assets, file).
std::vector<std::pair<std::string, json>> toyAnimationFiles();

}  // namespace tablegen
