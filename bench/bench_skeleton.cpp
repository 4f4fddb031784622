// One frame of skeleton animation for 300 skeletons, the most a busy wave puts on screen. Each loops a
// walk with two footstep events on track 0 and repeats a one-shot attack with an "Attack" event on
// track 1: every completion of the attack sets a new attack entry (with its own event callback) from
// inside the callback, so entries are replaced, ended and reused all the time. The counters report heap
// allocations per frame once warm: the goal is none.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonSystem.h"
#include "platform/world/World.h"
#include "support/AllocCounter.h"

namespace {

constexpr int kSkeletons = 300;
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 240;

rg::SkeletonData Creep() {
    rg::SkeletonData s;
    s.name = "SpiderCreep";
    s.defaultMix = 0.1f;
    s.animations = {
        {"Move", 0.8f, {{"SoundFoot1", 0.2f}, {"SoundFoot2", 0.6f}}},
        {"Attack", 0.6f, {{"Attack", 0.35f}}},
    };
    return s;
}

struct Counts {
    int64_t footsteps = 0;
    int64_t attacks = 0;
};

void Attack(rg::AnimationState& state, Counts& counts) {
    rg::TrackEntryRef e = state.SetAnimation(1, "Attack", false);
    e->onEvent = [&counts](rg::TrackEntry&, const rg::SkeletonEvent&) { ++counts.attacks; };
}

void BM_SkeletonSystemUpdate(benchmark::State& bench) {
    rg::World world;
    world.skeletons().library().Add(Creep());
    Counts counts;
    std::vector<rg::SkeletonAnimation*> skeletons;
    for (int i = 0; i < kSkeletons; ++i) {
        auto* s = world.CreateObject("creep")->AddComponent<rg::SkeletonAnimation>("SpiderCreep");
        rg::AnimationState& state = s->state();
        state.OnEvent([&counts](rg::TrackEntry&, const rg::SkeletonEvent& e) {
            if (e.name[0] == 'S') ++counts.footsteps;
        });
        state.OnComplete([&state, &counts](rg::TrackEntry& e) {
            if (e.trackIndex() == 1) Attack(state, counts);
        });
        state.SetAnimation(0, "Move", true)->SetTimeScale(0.8f + 0.001f * static_cast<float>(i));
        Attack(state, counts);
        skeletons.push_back(s);
    }
    rg::SkeletonSystem& system = world.skeletons();
    for (int i = 0; i < kWarmUpFrames; ++i)
        system.Update(kFrame, kFrame);

    counts = {};
    const uint64_t allocationsBefore = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : bench) {
        system.Update(kFrame, kFrame);
        ++frames;
    }
    const uint64_t allocations = bench::Allocations() - allocationsBefore;
    bench.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    bench.counters["events/frame"] =
        static_cast<double>(counts.footsteps + counts.attacks) / static_cast<double>(frames);
    bench.counters["skeletons/s"] =
        benchmark::Counter(static_cast<double>(frames * kSkeletons), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_SkeletonSystemUpdate);
BENCHMARK_MAIN();
