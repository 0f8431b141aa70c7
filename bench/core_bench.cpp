// Engine core costs: a message by name, and one frame of many idle behaviours.
#include <benchmark/benchmark.h>

#include "platform/class_builder.h"
#include "platform/engine.h"

using namespace platform;

namespace {

class BenchCounter : public Behaviour {
    PLATFORM_CLASS(BenchCounter)
public:
    int hits = 0;
    void Counter(int index) { hits += index; }
};

// Has a frame update that does almost nothing, like most table elements between hits.
class BenchIdle : public Behaviour {
    PLATFORM_CLASS(BenchIdle)
public:
    float timer = 0.0f;
    bool running = false;
    void onUpdate() override {
        if (running) timer += time().deltaTime;
    }
};

PLATFORM_REGISTER(BenchCounter) { b.op("Counter", &BenchCounter::Counter); }
PLATFORM_REGISTER(BenchIdle) { b.field("timer", &BenchIdle::timer); }

void BM_MessageByName(benchmark::State& state) {
    Engine engine;
    SceneObject* o = engine.world().createObject("mission");
    auto* c = o->addComponent<BenchCounter>();
    const Arg arg(3);
    for (auto _ : state) {
        o->sendMessage("Counter", arg);
        benchmark::DoNotOptimize(c->hits);
    }
}
BENCHMARK(BM_MessageByName);

void BM_FrameOfIdleBehaviours(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.world().createObject("idle")->addComponent<BenchIdle>();
    engine.runFrame(1.0f / 60.0f);
    for (auto _ : state) engine.runFrame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
