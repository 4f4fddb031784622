// Tween engine figures: the per-frame cost of many running tweens against tweeny stepping as many, and the
// allocations of creating and finishing tweens once the pools have grown.
#include <benchmark/benchmark.h>
#include <tweeny.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/random/Random.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "support/AllocCounter.h"
#include "support/Figures.h"
#include "support/Process.h"

namespace {

constexpr float kFrame = 0.001f;  // 1 ms steps so that hour-long tweens never end during a run

void BM_TweenUpdate_Ours(benchmark::State& state) {
    const auto kTweens = static_cast<int>(state.range(0));
    rg::Random random(1);
    rg::TweenEngine engine(random);
    std::vector<float> values(static_cast<size_t>(kTweens), 0);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 3600).SetEase(rg::Ease::Linear);
    }
    engine.Update(kFrame, kFrame);  // every tween reads its start here, outside the timing
    for (auto _ : state) {
        engine.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdate_Ours)->Arg(10000)->Arg(1000);

void BM_TweenUpdate_Tweeny(benchmark::State& state) {
    const auto kTweens = static_cast<int>(state.range(0));
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<size_t>(kTweens));
    for (int i = 0; i < kTweens; ++i)
        tweens.push_back(tweeny::from(0.f).to(1.f).during(3600 * 1000));
    std::vector<float> values(static_cast<size_t>(kTweens), 0);
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i)
            values[i] = tweens[i].step(1);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdate_Tweeny)->Arg(10000)->Arg(1000);

// One frame of churn: the kinds of tween the game makes, most living one frame. Sequences and shakes of
// changing length live for changing times as in a fight, so their records are spread over the pool and
// the lists they carry must come back to be used by whichever record needs them next. The lengths go
// round every 600 frames, so the warm-up meets the most the run ever holds at once.
struct Churn {
    rg::World world{1};
    rg::GameObject* object = world.CreateObject("churn");
    rg::TweenEngine& engine = world.tweens();
    float value = 0;
    int completed = 0;
    static constexpr float kStep = 0.02f;

    // Returns how many tweens (sequences and their callbacks included) it started.
    int Frame(int frame) {
        float* v = &value;
        int* done = &completed;
        std::string_view ids[] = {"ExpMoveBackX", "ExpMoveBackY", "DelayNextWave"};
        engine.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.01f)
            .SetId(ids[frame % 3])
            .OnComplete([done] { ++*done; });
        engine.Float(0, 1, 0.01f, [v](float x) { *v = x; }).SetId(frame).SetUnscaled();
        engine.Move(object->transform(), {1, 2, 0}, 0.01f).SetEase(rg::Ease::OutBack);
        engine.Jump(object->transform(), {0, 0, 0}, 1, 1, 0.01f);
        engine.ShakePosition(object->transform(), kStep * static_cast<float>(1 + frame * 13 % 40), 0.5f, 50);
        engine.DelayedCall(0.01f, [done] { ++*done; });
        const int parts = 1 + frame * 37 % 24;
        rg::Sequence sequence = engine.NewSequence().SetId("IncreaseEgg");
        for (int i = 0; i < parts; ++i)
            sequence.AppendCallback([done] { ++*done; })
                .Append(engine.Scale(object->transform(), 1.0f, 0.0001f));
        sequence.AppendInterval(kStep * static_cast<float>(1 + frame * 53 % 100));
        engine.To([v] { return *v; }, [v](float x) { *v = x; }, 2.0f, 5).SetId("Killed");
        engine.Kill("Killed");
        engine.Update(kStep, kStep);
        return 8 + 2 * parts;
    }
};

void BM_TweenChurn(benchmark::State& state) {
    Churn churn;
    constexpr int kWarmUp = 2000;
    for (int i = 0; i < kWarmUp; ++i)
        churn.Frame(i);  // the pools and the id table reach their size
    int frame = kWarmUp;
    int64_t started = 0;
    uint64_t before = bench::Allocations();
    for (auto _ : state)
        started += churn.Frame(frame++);
    uint64_t allocations = bench::Allocations() - before;
    if (churn.engine.ActiveCount() > 200) state.SkipWithError("tweens pile up");
    state.counters["per_tween"] = benchmark::Counter(
        static_cast<double>(started), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    bench::Figures f(state);
    f.Add("started_tweens", static_cast<double>(started), "");
    f.Add("allocs_per_started_tween", static_cast<double>(allocations) / static_cast<double>(started), "",
          bench::AtMost(0));
}
BENCHMARK(BM_TweenChurn);

// Both steppers over the same number of tweens in one run, in alternating rounds, so that the shared
// machine's noise falls on both: the medians per tween and their ratio.
void BM_TweenUpdate_SideBySide(benchmark::State& state) {
    constexpr int kTweens = 10000, kRounds = 15, kStepsPerRound = 200;
    rg::Random random(1);
    rg::TweenEngine engine(random);
    std::vector<float> ourValues(kTweens, 0), theirValues(kTweens, 0);
    for (float& value : ourValues) {
        float* v = &value;
        engine.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 3600).SetEase(rg::Ease::Linear);
    }
    engine.Update(kFrame, kFrame);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tweens.push_back(tweeny::from(0.f).to(1.f).during(3600 * 1000));
    auto perTweenNs = [](auto&& step) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kStepsPerRound; ++i) {
            step();
            benchmark::ClobberMemory();
        }
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
               (static_cast<double>(kStepsPerRound) * kTweens);
    };
    std::vector<double> ours, theirs;
    for (auto _ : state)
        for (int r = 0; r < kRounds; ++r) {
            ours.push_back(perTweenNs([&] {
                engine.Update(kFrame, kFrame);
                benchmark::DoNotOptimize(ourValues.data());
            }));
            theirs.push_back(perTweenNs([&] {
                for (size_t i = 0; i < tweens.size(); ++i)
                    theirValues[i] = tweens[i].step(1);
                benchmark::DoNotOptimize(theirValues.data());
            }));
        }
    const double o = bench::Quantile(ours, 0.5), t = bench::Quantile(theirs, 0.5);
    bench::Figures f(state);
    f.Add("ours_ns_per_tween", o, "ns");
    f.Add("tweeny_ns_per_tween", t, "ns");
    f.Add("ours_vs_tweeny", o / t, "x", bench::AtMost(0.5));
}
BENCHMARK(BM_TweenUpdate_SideBySide)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
