// The first table in play: one physics step (with the frame's behaviours run at
// the step rate) while the built-in player keeps a ball moving.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/autoplay.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"

namespace {

void BM_Table1StepInPlay(benchmark::State& state) {
    platform::Engine engine;
    std::string error;
    engine.input().loadConfig(engine.assets().resolve("input.json").string(), error);
    engine.input().setBackend(std::make_unique<app::Autoplay>(engine));
    if (!engine.scenes().loadSceneNow("scenes/table1.json").empty()) {
        state.SkipWithError("cannot load scenes/table1.json");
        return;
    }
    const float step = engine.time().fixedDeltaTime;
    engine.runFor(8.0, 1.0f / 60.0f);  // a game started and the ball launched
    for (auto _ : state) engine.runFrame(step);
    state.counters["steps_per_iteration"] = static_cast<double>(engine.physicsStepsLastFrame());
}
BENCHMARK(BM_Table1StepInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
