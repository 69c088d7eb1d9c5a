// The overlap pass against Box2D's broad phase on identical static boxes.
// Each side has found its pairs before the clock starts; a measured step
// is the per-step work of a world whose things all stay put: ours sorts and
// sweeps every area and merges with the last step's pairs, Box2D is handed
// every box through MoveProxy, updates its pairs and collides its contacts.
// The re-query figure makes Box2D query every proxy again, as it does when
// everything has moved past its margin.

#include <benchmark/benchmark.h>

#include "OverlapPeers.hpp"

namespace sprout::bench {
namespace {

const OverlapScenario& scenario(int i) {
    static const std::vector<OverlapScenario> table = overlap_scenarios();
    return table[static_cast<std::size_t>(i)];
}

void overlap_ours(benchmark::State& state, int which) {
    OurPass pass(scenario(which).boxes, false);
    pass.step();
    for (auto _ : state) pass.step();
    state.counters["boxes"] = static_cast<double>(scenario(which).boxes.size());
    state.counters["pairs"] = static_cast<double>(pass.heard_count() / 2);
}

void overlap_box2d(benchmark::State& state, int which) {
    Box2dPass pass(scenario(which).boxes);
    pass.step();
    for (auto _ : state) pass.step();
    state.counters["pairs"] = static_cast<double>(pass.pairs().size());
}

void overlap_box2d_requery(benchmark::State& state, int which) {
    Box2dPass pass(scenario(which).boxes);
    pass.step();
    for (auto _ : state) pass.step_requery_all();
    state.counters["pairs"] = static_cast<double>(pass.pairs().size());
}

#define SPROUT_OVERLAP(fn)                                                                       \
    BENCHMARK_CAPTURE(fn, sparse_strip, 0)->Repetitions(3)->Unit(benchmark::kMicrosecond);       \
    BENCHMARK_CAPTURE(fn, dense_village, 1)->Repetitions(3)->Unit(benchmark::kMicrosecond);      \
    BENCHMARK_CAPTURE(fn, rain_column, 2)->Repetitions(3)->Unit(benchmark::kMicrosecond)

SPROUT_OVERLAP(overlap_ours);
SPROUT_OVERLAP(overlap_box2d);
SPROUT_OVERLAP(overlap_box2d_requery);

}  // namespace
}  // namespace sprout::bench
