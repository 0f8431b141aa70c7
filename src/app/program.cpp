#include "app/program.h"

#include "platform/engine.h"

namespace app {

int runProgram(int, char**) {
    platform::Engine engine;
    engine.runFor(1.0, 1.0f / 60.0f);
    return 0;
}

}  // namespace app
