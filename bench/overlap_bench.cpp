// The overlap pass against Box2D's broad phase on identical static boxes.
// Each side has found its pairs before the clock starts; a measured step
// is the per-step work of a world whose things all stay put: ours refreshes
// every area's box and finds that none changed, Box2D is handed no moves
// (as a world hands over only the bodies that moved), updates its pairs
// and collides its contacts.
// The re-query figure makes Box2D query every proxy again, as it does when
// everything has moved past its margin.
//
// The moving figures replay real motion: the boxes of a 1,000-thing village
// over 40 frames as the game's pass saw them (those in all 40), played
// forward and back, each step handed to both passes.

#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>

#include "OverlapPeers.hpp"
#include "FlatPass.hpp"
#include "Worlds.hpp"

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

struct Motion {
    std::vector<engine::Rect> first;
    std::vector<std::vector<engine::Vec2>> at;  // per frame, per box: its corner
};

const Motion& recorded_motion() {
    static Motion m;
    if (!m.first.empty()) return m;
    BenchWorld& w = day_village(1000);
    FlatRecording r;
    for (int i = 0; i < 40; ++i) {
        w.frame();
        if (!r.take(w.game().tree.overlap(), 0)) throw std::runtime_error(r.error);
    }
    std::map<int, int> seen;
    for (const auto& frame : r.frames) {
        for (const FlatBox& b : frame) ++seen[b.slot];
    }
    std::map<int, std::size_t> index;
    for (const FlatBox& b : r.frames[0]) {
        if (seen[b.slot] != static_cast<int>(r.frames.size())) continue;
        index[b.slot] = m.first.size();
        m.first.push_back(b.box);
    }
    for (const auto& frame : r.frames) {
        std::vector<engine::Vec2>& at = m.at.emplace_back(m.first.size());
        for (const FlatBox& b : frame) {
            if (const auto it = index.find(b.slot); it != index.end()) at[it->second] = {b.box.x, b.box.y};
        }
    }
    return m;
}

// Forward and back through the frames: 0, 1, ... 39, 38, ... 1, 0, 1, ...
template <class Pass>
void replay(benchmark::State& state, Pass& pass) {
    const Motion& m = recorded_motion();
    std::vector<engine::Vec2> now;
    for (const engine::Rect& b : m.first) now.push_back({b.x, b.y});
    const std::size_t n = m.at.size();
    std::size_t tick = 0;
    for (auto _ : state) {
        ++tick;
        const std::size_t k = tick % (2 * n - 2) < n ? tick % (2 * n - 2) : 2 * n - 2 - tick % (2 * n - 2);
        for (std::size_t i = 0; i < now.size(); ++i) {
            pass.move(i, m.at[k][i] - now[i]);
            now[i] = m.at[k][i];
        }
        pass.step();
    }
    state.counters["boxes"] = static_cast<double>(now.size());
}

void overlap_ours_moving(benchmark::State& state) {
    OurPass pass(recorded_motion().first, false);
    pass.step();
    replay(state, pass);
}
BENCHMARK(overlap_ours_moving)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void overlap_box2d_moving(benchmark::State& state) {
    Box2dPass pass(recorded_motion().first);
    pass.step();
    replay(state, pass);
}
BENCHMARK(overlap_box2d_moving)->Repetitions(3)->Unit(benchmark::kMicrosecond);

SPROUT_OVERLAP(overlap_ours);
SPROUT_OVERLAP(overlap_box2d);
SPROUT_OVERLAP(overlap_box2d_requery);

}  // namespace
}  // namespace sprout::bench
