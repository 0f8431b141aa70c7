// Scripted input: a burst of events due at one moment, played until the last
// one has landed. Each key or finger changes once a frame, so most of a burst
// waits; the cost per event should not grow with the size of the burst.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/time.h"

using namespace platform;

namespace {

// n taps of one key, or n/2 down-and-up pairs spread over ten fingers, all at 1 s.
std::string burst(int n, bool touches) {
    std::string text = "0 screen 1280 720\n";
    for (int i = 0; i < n; ++i) {
        if (touches) {
            const int finger = (i / 2) % 10;
            text += "1 touch " + std::string(i % 2 ? "up " : "down ") + std::to_string(finger) + " 10 20\n";
        } else {
            text += "1 key tap return\n";
        }
    }
    return text;
}

void playBurst(benchmark::State& state, bool touches) {
    const std::string text = burst(static_cast<int>(state.range(0)), touches);
    int64_t frames = 0;
    for (auto _ : state) {
        ScriptedInput script;
        std::string error;
        if (!script.parse(text, "burst", error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        Input input;
        Time time;
        while (!script.finished()) {
            input.endFrame();
            time.unscaledTime += 1.0 / 60.0;
            script.poll(input, time);
            ++frames;
        }
    }
    state.SetComplexityN(state.range(0));
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void BM_ScriptBurstKeyTaps(benchmark::State& state) { playBurst(state, false); }
void BM_ScriptBurstTouches(benchmark::State& state) { playBurst(state, true); }

BENCHMARK(BM_ScriptBurstKeyTaps)->RangeMultiplier(4)->Range(256, 4096)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ScriptBurstTouches)->RangeMultiplier(4)->Range(256, 4096)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
