// The first table's scene data, made in code so that geometry, art and
// tuning come from one set of numbers (layout.h).
#pragma once

#include <cstdint>
#include <vector>

#include "tablegen/scene_json.h"

namespace tablegen {

// The scene file "scenes/table1.json" and the ball template "templates/ball.json".
json table1Scene();
json ballTemplate();

// The printed playfield, an RGBA image of `width` × 2·`width` pixels as PNG bytes.
std::vector<uint8_t> table1PlayfieldPng(int width);

}  // namespace tablegen
