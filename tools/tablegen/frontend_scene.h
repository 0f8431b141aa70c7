// The front end (build index 0): the table carousel with its lock and Play
// button, the loading screen, the quit confirmation and the maker's page.
#pragma once

#include "tablegen/scene_json.h"

namespace tablegen {

json frontendScene();

}  // namespace tablegen
