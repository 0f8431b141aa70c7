#include <cstdlib>

#include "app/program.h"

int main(int argc, char** argv) {
    // OpenAL Soft writes its own error lines when there is no sound card; the
    // program says so once itself ("no sound device; playing silently").
    // Set before any thread starts; a level the player set is kept.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    return app::runProgram(argc, argv);
}
