// Cost of the tween phase with 2,000 live tweens: transform moves, UI rectangle moves, fades and plain
// value tweens, spread over every easing curve, looping so none finishes during the measurement.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr int kTweens = 2000;
constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;
    std::vector<float> values;

    // kind -1 mixes the four kinds; 0..3 uses one of them for every tween.
    explicit Scene(int kind = -1) {
        Log::SetStderrEnabled(false);
        engine = std::make_unique<Engine>(clock);
        values.resize(kTweens / 4);
        GameObject* canvas = engine->CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < kTweens; ++i) {
            Ease ease = static_cast<Ease>(1 + i % 31);
            float duration = 0.5f + 0.25f * static_cast<float>(i % 4);
            TweenRef t;
            switch (kind < 0 ? i % 4 : kind) {
                case 0: {
                    GameObject* go = engine->CreateGameObject("Prop");
                    t = Tweens::LocalMove(go->transform(), {10, 2, 3}, duration);
                    break;
                }
                case 1: {
                    GameObject* go = engine->CreateGameObject("Tile", &canvas->transform());
                    auto* rt = go->AddComponent<RectTransform>();
                    t = Tweens::AnchorPos(*rt, {300, -40}, duration);
                    break;
                }
                case 2: {
                    GameObject* go = engine->CreateGameObject("Icon", &canvas->transform());
                    auto* group = go->AddComponent<CanvasGroup>();
                    t = Tweens::Fade(*group, 0, duration);
                    break;
                }
                default: {
                    float* v = &values[i % values.size()];
                    t = Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 100, duration);
                    break;
                }
            }
            t->SetEase(ease).SetLoops(-1, LoopType::Yoyo).SetUnscaled(i % 2 == 0);
        }
    }
};

// The tween phase alone, as the frame hook runs it: the mix, then each kind on its own (0 transform moves,
// 1 UI rectangle moves, 2 canvas-group fades, 3 plain value tweens).
void BM_TweenPhase2000(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    TweenManager& m = TweenManager::Instance();
    for (auto _ : state) m.Advance(kFrame, kFrame);
    state.counters["live_tweens"] = m.ActiveCount();
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenPhase2000)->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// A whole engine frame with those tweens (the frame loop's own work included).
void BM_EngineFrameWith2000Tweens(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.clock->Advance(kFrame);
        scene.engine->Step();
    }
    state.counters["live_tweens"] = TweenManager::Instance().ActiveCount();
}
BENCHMARK(BM_EngineFrameWith2000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
