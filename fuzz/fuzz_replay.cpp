// Replays: read, then every frame played into the input model.
#include <memory>

#include "fuzz_support.h"
#include "platform/input/input.h"
#include "platform/input/replay.h"
#include "platform/input/replay_input.h"
#include "platform/time.h"

// Plays an accepted replay into a fresh input model until the player reports its end; bytes that
// parse refuses stop before any playback.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    auto replay = std::make_shared<platform::Replay>();
    std::vector<std::string> errors;
    if (!platform::Replay::parse(fuzz::text(data, size), "fuzz.replay", *replay, errors)) return 0;
    platform::ReplayInput player(replay);
    platform::Input input;
    platform::Time time;
    while (!player.finished()) {
        input.endFrame();
        // The clock moves by the replay's own frame length, set before poll so that the frame is
        // played at its time.
        time.unscaledDeltaTime = player.nextFrameSeconds();
        time.unscaledTime += time.unscaledDeltaTime;
        player.poll(input, time);
        (void)input.touches();
    }
    return 0;
}
