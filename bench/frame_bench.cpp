// tail: a busy world (10,000 things at night on the one strip, zombies
// coming, archers shooting) run as the window runs it: Game::frame on real
// time with its catch-up steps, drawn and presented on the software
// renderer, a frame each 1/60 s; each frame's work timed on its own. Each
// frame is set against the median of the 61 frames around it, so a world
// that shrinks over the night is not counted as jitter; the figures are the
// 99th percentile and the worst of those ratios. It runs 3,600 frames, or
// as many as fit in SPROUT_TAIL_SECONDS (120 by default).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "LivePlay.hpp"
#include "Worlds.hpp"

namespace sprout::bench {
namespace {

double tail_budget_seconds() {
    const char* env = std::getenv("SPROUT_TAIL_SECONDS");
    return env ? std::atof(env) : 120.0;
}

std::size_t arrows(BenchWorld& w) {
    std::size_t n = 0;
    for (const auto& child : w.game().world.things->children()) n += game::name_has(child->name(), "Missile") ? 1 : 0;
    return n;
}

void tail(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    BenchWorld w;
    w.start();
    w.populate({.things = 10000, .night = true});
    w.frames(kWarmFrames);
    std::vector<double> ms;
    std::size_t most_arrows = 0;
    Live play(w);
    for (auto _ : state) {
        ms.clear();
        play.steps_run();
        const auto until = clock::now() + std::chrono::duration<double>(tail_budget_seconds());
        double total = 0.0;
        while (ms.size() < 3600 && clock::now() < until) {
            const double s = play.frame();
            ms.push_back(s * 1e3);
            total += s;
            most_arrows = std::max(most_arrows, arrows(w));
        }
        state.SetIterationTime(total / static_cast<double>(ms.size()));
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) {
        const auto i = static_cast<std::size_t>(q * static_cast<double>(sorted.size()));
        return sorted[std::min(sorted.size() - 1, i)];
    };
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["steps_per_frame"] = play.steps_run() / static_cast<double>(ms.size());
    state.counters["things"] = static_cast<double>(w.thing_count());
    state.counters["arrows"] = static_cast<double>(most_arrows);
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = sorted.back();
    std::vector<double> ratios;
    std::vector<double> window;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        const std::size_t lo = i < 30 ? 0 : i - 30;
        const std::size_t hi = std::min(ms.size(), i + 31);
        window.assign(ms.begin() + static_cast<std::ptrdiff_t>(lo), ms.begin() + static_cast<std::ptrdiff_t>(hi));
        const auto mid = window.begin() + static_cast<std::ptrdiff_t>(window.size() / 2);
        std::nth_element(window.begin(), mid, window.end());
        ratios.push_back(ms[i] / *mid);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["p99_ratio"] = ratios[std::min(ratios.size() - 1, ratios.size() * 99 / 100)];
    state.counters["worst_ratio"] = ratios.back();
}
// Two runs, each on a world built afresh: the goals take the steadier one,
// as every other goal takes the best repetition, since other work on a
// shared machine only ever adds time.
BENCHMARK(tail)->Iterations(1)->Repetitions(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprout::bench
