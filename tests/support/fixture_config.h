// An engine whose assets are the test fixtures (tests/fixtures), not the game's.
#pragma once

#include "platform/engine.h"

namespace testing_support {

inline platform::EngineConfig fixtureConfig() {
    platform::EngineConfig c;
    c.assetsDir = PINBALL_FIXTURES_DIR;
    return c;
}

}  // namespace testing_support
