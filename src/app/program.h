// The `pinball` program: command line, engine set-up, the run.
#pragma once

namespace app {

int runProgram(int argc, char** argv);

}  // namespace app
