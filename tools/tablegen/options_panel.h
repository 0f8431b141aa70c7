// The options panel shared by the front end and the tables: its own canvas
// over everything, and the object "Options" (id "ui_options") that runs it.
#pragma once

#include "tablegen/scene_json.h"

namespace tablegen {

// Root objects to append to a scene.
json optionsObjects();

}  // namespace tablegen
