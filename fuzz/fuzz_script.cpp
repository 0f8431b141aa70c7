// Scripted input: parsed, then played frame by frame until every event has landed.
#include "fuzz_support.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    platform::ScriptedInput script;
    std::string error;
    if (!script.parse(fuzz::text(data, size), "fuzz.script", error)) return 0;
    platform::Input input;
    platform::Time time;
    // Quarter-second frames, a bounded number: times far ahead simply never come.
    for (int frame = 0; frame < 2000 && !script.finished(); ++frame) {
        input.endFrame();
        time.unscaledTime += 0.25;
        script.poll(input, time);
        (void)input.touches();
    }
    return 0;
}
