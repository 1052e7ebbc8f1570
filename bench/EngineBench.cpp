// Per-frame cost of the engine core: many components with per-frame callbacks and many waiting routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

class Spinner : public engine::Component {
  public:
    float angle = 0;

  protected:
    void Update() override { angle += 1.0f; }
};

class Waiter : public engine::Component {
  public:
    engine::Routine Loop(float seconds) {
        // Never finishes: each wake leads straight into the next wait, so a started routine stays
        // alive for the whole run.
        for (;;) co_await engine::WaitForSeconds{seconds};
    }

  protected:
    // At 1/60 s a frame a 5 s wait spans about 300 frames, so in most timed frames the routines
    // are still waiting.
    void Start() override { StartCoroutine(Loop(5.0f)); }
};

void BM_Frame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Engine world(clock);
    const int components = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    for (int i = 0; i < components; ++i) world.CreateGameObject("spin")->AddComponent<Spinner>();
    for (int i = 0; i < routines; ++i) world.CreateGameObject("wait")->AddComponent<Waiter>();
    // One step before timing, so work done only on the first frame stays out of the figures.
    clock->Advance(1.0 / 60);
    world.Step();
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        world.Step();
    }
    state.counters["routines"] = static_cast<double>(world.routines().Count());
}

// Both loads together, then each one alone, so the cost of callbacks can be told from that of
// waiting routines.
BENCHMARK(BM_Frame)->Args({10000, 1000})->Args({10000, 0})->Args({0, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
