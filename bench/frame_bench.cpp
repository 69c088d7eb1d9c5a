// tail: a busy world (10,000 things at night, zombies coming, archers
// shooting) stepped frame by frame, each frame timed on its own; the
// figures are the median, the 99th percentile and the worst. It runs 3,600
// frames, or as many as fit in SPROUT_TAIL_SECONDS (120 by default) so the
// suite keeps to its ten minutes while the step is slow.
//
// frame: the whole frame at 10,000 things (ten strips) with the first strip,
// about 1,000 things, in view: the step with its overlap pass, collecting
// the draw list and drawing it.
// Measured against nothing but the clock, over repeated runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Offscreen.hpp"
#include "Worlds.hpp"
#include "app/GameView.hpp"
#include "game/scenes/Camera.hpp"
#include "engine/CanvasItem.hpp"
#include "game/globals/GlobalValues.hpp"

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
    w.populate({.things = 10000, .strips = 10, .night = true});
    w.frames(kWarmFrames);
    std::vector<double> ms;
    std::size_t most_arrows = 0;
    for (auto _ : state) {
        ms.clear();
        const auto until = clock::now() + std::chrono::duration<double>(tail_budget_seconds());
        double total = 0.0;
        while (ms.size() < 3600 && clock::now() < until) {
            const auto t0 = clock::now();
            w.frame();
            const double s = std::chrono::duration<double>(clock::now() - t0).count();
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
    state.counters["things"] = static_cast<double>(w.thing_count());
    state.counters["arrows"] = static_cast<double>(most_arrows);
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = sorted.back();
}
// Two runs, each on a world built afresh: the goals take the steadier one,
// as every other goal takes the best repetition, since other work on a
// shared machine only ever adds time.
BENCHMARK(tail)->Iterations(1)->Repetitions(2)->UseManualTime()->Unit(benchmark::kMillisecond);

std::size_t things_in_view(BenchWorld& w, const engine::Rect& seen) {
    std::size_t n = 0;
    const game::Things& things = *w.game().world.things;
    for (std::size_t l = 0; l < game::kLayerNames.size(); ++l) {
        for (const auto& child : things.layer(static_cast<game::Layer>(l)).children()) {
            const auto* t = dynamic_cast<const game::Thing*>(child.get());
            const engine::Sprite* s = t ? t->sprite() : nullptr;
            if (s && seen.overlaps(s->world_bounds())) ++n;
        }
    }
    return n;
}

void frame(benchmark::State& state) {
    Offscreen& screen = shared_screen();
    static app::GameView view;
    BenchWorld& w = day_village(10000);
    for (auto _ : state) {
        w.frame();
        const engine::DrawList& list = view.collect(w.game(), game::kDefaultViewWidth);
        screen.clear();
        screen.backend().draw(list, view.camera(), kOutWidth, kOutHeight);
        screen.finish();
    }
    state.counters["in_view"] = static_cast<double>(things_in_view(w, view.camera().visible_world()));
}
BENCHMARK(frame)->Iterations(2)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprout::bench
