// The first table's spinner (in the orbit), kickout hole (below the lane
// door) and multiball launcher (in the shooter lane, under the
// serving point), written as scene data.
#pragma once

#include <string>

#include "tablegen/scene_json.h"

namespace tablegen {

// An element's object id and its hit-report fields (index, listeners, message).
struct ElementWiring {
    std::string id;
    json report;
};

constexpr int kSpinnerIndex = 70;
constexpr int kHoleIndex = 80;
constexpr int kLauncherIndex = 90;

// The launcher's object id, for the manager's obj_Launcher_MultiBall.
inline const char* kLauncherId = "launcher_multiball";
// The kickout hole's lamp, lit while a ball rolls over it; the hole puts it out at the catch.
inline const char* kKickoutLampId = "led_kickout";

// Children of the table: the spinner with its lane and lap counter, the
// kickout hole, the multiball launcher.
Obj orbitSpinner(const ElementWiring& wiring);
Obj kickout(const ElementWiring& wiring);
Obj multiballLauncher();

}  // namespace tablegen
