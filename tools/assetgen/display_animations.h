// The dot-matrix display animations' frames, shared by the generator and the
// table generator that writes their templates.
#pragma once

#include <string>
#include <vector>

#include "assetgen.h"

namespace assetgen {

constexpr int kDisplayDotsX = 100, kDisplayDotsY = 64;  // dots of one frame
constexpr int kDisplayFrames = 4;                       // frames of every animation

struct DisplayAnimation {
    const char* name;  // textures/dmd_anim_<name>_<frame>.png
    const char* word;  // shown under the picture
};

// In the order the table's missions use them.
const std::vector<DisplayAnimation>& displayAnimations();
std::string displayFramePath(const std::string& name, int frame);

// textures/dmd_anim_*.png
void generateDisplayAnimations(Output& out);

}  // namespace assetgen
