// The input-bindings file (buttons, axes, controller axes).
#include "fuzz_support.h"
#include "platform/input/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Called for its side effect: the first call silences the log on stderr. The parser itself
    // reads from memory.
    fuzz::scratch();
    platform::InputConfig config;
    std::string error;
    fuzz::guard([&] { platform::Input::parseConfig(fuzz::text(data, size), "input.json", config, error); });
    return 0;
}
