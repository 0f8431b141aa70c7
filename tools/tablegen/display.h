// The first table's dot-matrix display: the panel with the manager's three
// lines and the place display animations play on, and the animations the
// missions copy onto it (templates and their state machines).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tablegen/scene_json.h"

namespace tablegen {

// The display's canvas: the panel, its lines, its content and the LCD_Screen that places it.
json displayCanvas();

// Files of the display animations, relative to the assets folder:
// templates/dmd_<name>.json and animations/dmd_<name>.json.
std::vector<std::pair<std::string, json>> displayAnimationFiles();

// The template path of each display animation, in the order the missions use them.
std::vector<std::string> displayAnimationTemplates();

// The display animation mission `number` (1 to 9) plays, and on which events:
// its obj_Anim_On_Led_Display and LCD_AnimNum* fields.
json missionDisplayAnimation(int number);

}  // namespace tablegen
