// hud_share: what the menu and the rest of the interface add to drawing a
// frame of the 10,000-thing village (about 1,000 things in view), with a
// tool picked so its highlight and text show: collecting the draw list and
// drawing it through our backend, with the interface shown and hidden, the
// two timed in turn and each taken at its best. Prints its own goal line,
//   GOAL hud-share ratio=R limit=0.1 ok|FAIL
// where R is the interface's share of the frame's drawing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "Offscreen.hpp"
#include "Worlds.hpp"
#include "app/GameView.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::bench {
namespace {

constexpr double kLimit = 0.1;
constexpr int kRounds = 40;
constexpr int kDrawsPerRound = 3;

double draw_seconds(BenchWorld& w, app::GameView& view, Offscreen& screen) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kDrawsPerRound; ++i) {
        const engine::DrawList& list = view.collect(w.game(), game::kDefaultViewWidth);
        screen.clear();
        screen.backend().draw(list, view.camera(), kOutHeight);
        screen.finish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kDrawsPerRound;
}

void hud_share(benchmark::State& state) {
    Offscreen& screen = shared_screen();
    app::GameView view;
    BenchWorld& w = day_village(10000);
    game::HUD& hud = *w.game().world.hud;
    hud._on_tool_pressed(game::kTools[6]);  // the human: highlight and text
    double with = 1e9, without = 1e9;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            hud.visible = true;
            with = std::min(with, draw_seconds(w, view, screen));
            hud.visible = false;
            without = std::min(without, draw_seconds(w, view, screen));
        }
        hud.visible = true;
    }
    const double share = std::max(0.0, with - without) / with;
    state.counters["with_ms"] = with * 1e3;
    state.counters["without_ms"] = without * 1e3;
    state.counters["share"] = share;
    std::printf("GOAL hud-share ratio=%.4g limit=%g %s\n", share, kLimit, share <= kLimit ? "ok" : "FAIL");
    std::fflush(stdout);
}
BENCHMARK(hud_share)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprout::bench
