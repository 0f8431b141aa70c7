#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/program.h"

int main(int argc, char** argv) {
    // OpenAL Soft writes its own error lines when there is no sound card; the
    // program says so once itself ("no sound device; playing silently").
    // Set before any thread starts; a level the player set is kept.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Last line of defence: a failure nothing caught still ends with one message and status 2.
    try {
        return app::runProgram(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pinball: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "pinball: unexpected failure\n");
    }
    return 2;
}
