// Whole frames of worlds a player can make, drawn in a 1280x720 window with
// SDL's software renderer: the step with its overlap pass, collecting the
// draw list and drawing it. Each is measured against the frame's budget:
// 16.7 ms here, a third of it for what a phone core must hold.
//
// frame_real: a village grown by the game itself from two humans on a strip
// of meadow, five game days at time scale 16 (64 things with this seed). On
// the third morning the game asks for a rating (one morning in five while
// it is not rated); here a player has answered it, as one at the screen does
// within seconds. frame_real_prompt: the same village with the prompt still
// open, as a world left to run on its own shows it: the world dimmed under
// the pop-up's panel.
// crowd_stacked: a player who taps one spot with the human tool 2,000 times
// at time scale 16.
// crowd/N: a player who keeps placing creatures along the real strip, five a
// frame (slower, the first die of old age before the crowd is whole), until
// the world holds N things, then lets them walk, topping it up to N before
// each measure and placing what dies while it is measured; the figure is
// only kept if no frame held fewer than 98% of N (a few die at once).
// crowd_capacity: the same, measured every 250 things, until a frame no
// longer holds a third of 16.7 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "Offscreen.hpp"
#include "Worlds.hpp"
#include "app/GameView.hpp"
#include "engine/TileMap.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::bench {
namespace {

struct Shown {
    BenchWorld world;
    app::GameView view;

    void frame() {
        world.frame();
        const engine::DrawList& list = view.collect(world.game(), game::kDefaultViewWidth);
        Offscreen& s = shared_screen();
        s.clear();
        s.backend().draw(list, view.camera(), kOutHeight);
        s.finish();
    }
    // The median of `n` whole frames, in seconds.
    double median_frame(int n) {
        using clock = std::chrono::steady_clock;
        std::vector<double> t;
        for (int i = 0; i < n; ++i) {
            const auto t0 = clock::now();
            frame();
            t.push_back(std::chrono::duration<double>(clock::now() - t0).count());
        }
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
};

enum class Prompt { answered, open };

Shown& real_village(Prompt prompt) {
    static std::unique_ptr<Shown> worlds[2];
    auto& s = worlds[prompt == Prompt::open ? 1 : 0];
    if (!s) {
        s = std::make_unique<Shown>();
        s->world.start();
        sow_village(s->world);
        s->world.game().tree.set_time_scale(16);
        s->world.frames(5 * kDayFrames);
        s->world.game().tree.set_time_scale(1);
        // Cancel, as Esc: the interface's pop-ups do not touch the world.
        if (prompt == Prompt::answered) {
            while (s->world.game().world.hud->close_top_popup()) {
            }
        }
    }
    return *s;
}

void real_frames(benchmark::State& state, Prompt prompt) {
    Shown& s = real_village(prompt);
    for (auto _ : state) s.frame();
    state.counters["things"] = static_cast<double>(s.world.thing_count());
    state.counters["popups"] = static_cast<double>(s.world.game().world.hud->open_popups().size());
}
void frame_real(benchmark::State& state) { real_frames(state, Prompt::answered); }
void frame_real_prompt(benchmark::State& state) { real_frames(state, Prompt::open); }
BENCHMARK(frame_real)->Iterations(30)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(frame_real_prompt)->Iterations(30)->Repetitions(3)->Unit(benchmark::kMillisecond);

void crowd_stacked(benchmark::State& state) {
    static std::unique_ptr<Shown> s;
    if (!s) {
        s = std::make_unique<Shown>();
        s->world.start();
        s->world.game().tree.set_time_scale(16);
        // Twenty taps a frame: tapping slower, the first would be dead
        // of old age before the last came, at this time scale.
        for (int i = 0; i < 2000; ++i) {
            s->world.game().world.things->spawn("Creature_Human_1", {500.0, 448.0});
            if (i % 20 == 19) s->frame();
        }
    }
    for (auto _ : state) s->frame();
    state.counters["things"] = static_cast<double>(s->world.thing_count());
}
BENCHMARK(crowd_stacked)->Iterations(30)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Places day creatures along the strip, at most `at_most`, while the world
// holds fewer than `things`.
void place_missing(Shown& s, int things, engine::Random& r, int at_most = 5) {
    const Village strip{};
    const int missing = std::min(at_most, things - static_cast<int>(s.world.thing_count()));
    for (int i = 0; i < missing; ++i) {
        s.world.game().world.things->spawn(pick(r, kDayCreatures),
                                           {r.randf_range(strip.x_min(), strip.creature_x_max()), 448.0});
    }
}

// Places day creatures along the strip, five a frame, until `things`;
// false if the world stops growing first.
bool place_until(Shown& s, int things, engine::Random& r) {
    for (int frame = 0; frame < things; ++frame) {
        if (static_cast<int>(s.world.thing_count()) >= things) return true;
        place_missing(s, things, r);
        s.world.frame();
    }
    return false;
}

struct Crowd {
    Shown shown;
    engine::Random random{kRunSeed};
};

// Creatures die while the crowd walks (some 2% in half a second, most of
// them hunted), so the player goes on placing what is missing.
Crowd& crowd_world(int things) {
    static std::map<int, std::unique_ptr<Crowd>> worlds;
    auto& c = worlds[things];
    if (!c) {
        c = std::make_unique<Crowd>();
        c->shown.world.start();
        place_until(c->shown, things, c->random);
        c->shown.world.frames(kWarmFrames);
    }
    place_until(c->shown, things, c->random);
    return *c;
}

void crowd(benchmark::State& state) {
    const int things = static_cast<int>(state.range(0));
    Crowd& c = crowd_world(things);
    Shown& s = c.shown;
    std::size_t least = s.world.thing_count();
    for (auto _ : state) {
        place_missing(s, things, c.random, 20);
        s.frame();
        least = std::min(least, s.world.thing_count());
    }
    state.counters["things"] = static_cast<double>(least);
    if (static_cast<int>(least) < things * 98 / 100) state.SkipWithError("the crowd did not hold its size");
}
BENCHMARK(crowd)->Arg(1000)->Arg(3000)->Iterations(30)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BenchWorld& crowd_village(int things) { return crowd_world(things).shown.world; }

namespace {

void crowd_capacity(benchmark::State& state) {
    constexpr double kBudget = 1.0 / 60.0 / 3.0;
    int held = 0;
    for (auto _ : state) {
        Shown s;
        s.world.start();
        engine::Random r(kRunSeed);
        for (int n = 250; n <= 8000; n += 250) {
            if (!place_until(s, n, r)) break;
            s.world.frames(60);
            if (s.median_frame(31) > kBudget) break;
            held = n;
        }
    }
    state.counters["things"] = static_cast<double>(held);
}
BENCHMARK(crowd_capacity)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprout::bench
