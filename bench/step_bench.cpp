// The world step: one fixed step of a village of N things on the one strip
// (movement, clips, timers, the overlap pass and its events, the end-of-
// frame frees and joins), and how many frames a second a world of 2,000
// creatures steps.
//
// step_vs_flat: the game's step of a crowd or the village against a floor
// that does the same work from flat arrays: the movement (Floor) and a flat
// pass over the boxes the game's own pass saw, recorded frame by frame,
// which must hold the same overlaps as the game's after every frame, pair
// for pair (checked as they are recorded, or the benchmark fails), and so
// finds the same enters and leaves between frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "FlatPass.hpp"
#include "Floor.hpp"
#include "Worlds.hpp"

namespace sprout::bench {

BenchWorld& day_village(int things) {
    static std::map<int, std::unique_ptr<BenchWorld>> worlds;
    auto& w = worlds[things];
    if (!w) {
        w = std::make_unique<BenchWorld>();
        w->start();
        w->populate({.things = things});
        w->frames(kWarmFrames);
    }
    return *w;
}

namespace {

void report_world(benchmark::State& state, BenchWorld& w, std::uint64_t allocs_before) {
    state.counters["things"] = static_cast<double>(w.thing_count());
    state.counters["areas"] = static_cast<double>(w.game().tree.overlap().area_count());
    state.counters["heard"] = static_cast<double>(w.game().tree.overlap().heard_count());
    state.counters["allocs"] =
        static_cast<double>(heap_allocations() - allocs_before) / static_cast<double>(state.iterations());
}

void step(benchmark::State& state) {
    BenchWorld& w = day_village(static_cast<int>(state.range(0)));
    const std::uint64_t allocs = heap_allocations();
    for (auto _ : state) w.frame();
    report_world(state, w, allocs);
}
// Both sizes step the same number of frames, so each measures the same
// stretch of its village's life.
BENCHMARK(step)->Arg(1000)->Iterations(40)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(step)->Arg(10000)->Iterations(40)->Repetitions(3)->Unit(benchmark::kMillisecond);

constexpr int kFlatFrames = 40;

// Steps `w` for kFlatFrames, each step timed alone, recording what its pass
// saw; then replays the floor over the same frames, best of the repetitions.
void step_vs_flat(benchmark::State& state, BenchWorld& w) {
    using clock = std::chrono::steady_clock;
    const Floor start(w);
    const engine::OverlapWorld& pass = w.game().tree.overlap();
    FlatRecording rec;
    w.frame();
    if (!rec.take(pass, 0)) {
        state.SkipWithError(rec.error.c_str());
        return;
    }
    double game = 0.0;
    for (int f = 1; f <= kFlatFrames; ++f) {
        const std::uint64_t events = pass.event_count();
        const auto t0 = clock::now();
        w.frame();
        game += std::chrono::duration<double>(clock::now() - t0).count();
        if (!rec.take(pass, pass.event_count() - events)) {
            state.SkipWithError(rec.error.c_str());
            return;
        }
    }
    double flat = INFINITY;
    std::uint64_t events = 0;
    for (auto _ : state) {
        Floor floor = start;
        FlatPass ref(static_cast<std::size_t>(rec.slot_count));
        ref.step(rec.frames[0]);
        events = 0;
        const auto t0 = clock::now();
        for (int f = 1; f <= kFlatFrames; ++f) {
            floor.step(kFrame);
            events += ref.step(rec.frames[static_cast<std::size_t>(f)]);
        }
        const double took = std::chrono::duration<double>(clock::now() - t0).count();
        state.SetIterationTime(took);
        flat = std::min(flat, took);
    }
    std::uint64_t recorded = 0, raised = 0;
    for (const std::uint64_t e : rec.events) recorded += e;
    for (const std::uint64_t e : rec.game_events) raised += e;
    if (events != recorded) {
        state.SkipWithError("the floor's replay does not find the recorded events");
        return;
    }
    state.counters["things"] = static_cast<double>(w.thing_count());
    state.counters["heard"] = static_cast<double>(pass.heard_count());
    state.counters["events"] = static_cast<double>(recorded);
    state.counters["raised"] = static_cast<double>(raised);
    state.counters["game_ms"] = game / kFlatFrames * 1e3;
    state.counters["flat_ms"] = flat / kFlatFrames * 1e3;
    state.counters["ratio"] = game / flat;
}
void step_vs_flat_crowd(benchmark::State& state) {
    step_vs_flat(state, crowd_village(static_cast<int>(state.range(0))));
}
void step_vs_flat_village(benchmark::State& state) { step_vs_flat(state, day_village(10000)); }
BENCHMARK(step_vs_flat_crowd)->Arg(1000)->Arg(3000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(step_vs_flat_village)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void world2000(benchmark::State& state) {
    static std::unique_ptr<BenchWorld> w;
    if (!w) {
        w = std::make_unique<BenchWorld>();
        w->start();
        w->populate({.things = 2000, .creatures_only = true});
        w->frames(kWarmFrames);
    }
    const std::uint64_t allocs = heap_allocations();
    for (auto _ : state) w->frame();
    report_world(state, *w, allocs);
}
BENCHMARK(world2000)->Iterations(60)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprout::bench
