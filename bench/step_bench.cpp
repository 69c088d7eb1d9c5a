// The world step: one fixed step of a village of N things (movement, clips,
// timers, the overlap pass and its events, the end-of-frame frees and joins)
// against two floors: a bare structure-of-arrays loop over the same things
// that moves them as the game does (walkers along, fliers bobbing) and
// touches the same fields; and that loop with a flat reference overlap pass
// over the boxes the game's own pass saw, recorded frame by frame, which
// must hold the same overlaps (checked). And how many frames a second a
// world of 2,000 creatures steps.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "ReferencePass.hpp"
#include "Worlds.hpp"
#include "engine/AnimationPlayer.hpp"
#include "engine/Overlap.hpp"
#include "engine/Timer.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/creatures/Creature.hpp"

namespace sprout::bench {

BenchWorld& day_village(int things) {
    static std::map<int, std::unique_ptr<BenchWorld>> worlds;
    auto& w = worlds[things];
    if (!w) {
        w = std::make_unique<BenchWorld>();
        w->start();
        w->populate({.things = things, .strips = std::max(1, things / 1000)});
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

// The same things as plain arrays: every mover moves and is kept in bounds,
// every timer counts down and restarts, every clip advances and picks its
// frame, every area's world box is recomputed from its owner.
class Floor {
public:
    explicit Floor(BenchWorld& w) {
        const game::Things& things = *w.game().world.things;
        for (std::size_t l = 0; l < game::kLayerNames.size(); ++l) {
            for (const auto& child : things.layer(static_cast<game::Layer>(l)).children()) {
                const auto* t = dynamic_cast<const game::Thing*>(child.get());
                if (!t) continue;
                const int owner = static_cast<int>(x_.size());
                x_.push_back(t->position.x);
                y_.push_back(t->position.y);
                const auto* c = dynamic_cast<const game::Creature*>(t);
                vx_.push_back(c ? t->params.get("speed") * (c->direction == game::Direction::left ? -1.0 : 1.0) : 0.0);
                vy_.push_back(0.0);
                bob_.push_back(t->is_flier());
                clip_time_.push_back(0.0);
                clip_length_.push_back(t->animation() ? 0.8 : 0.0);
                frame_.push_back(0);
                for (const auto& part : t->children()) {
                    if (const auto* timer = dynamic_cast<const engine::Timer*>(part.get())) {
                        wait_.push_back(engine::seconds_to_ticks(timer->wait_time()));
                        left_.push_back(wait_.back());
                    } else if (const auto* area = dynamic_cast<const engine::Area*>(part.get())) {
                        area_owner_.push_back(owner);
                        box_.push_back(area->box());
                    }
                }
            }
        }
        world_box_.resize(box_.size());
    }

    void step(double dt) {
        // Fliers go a quarter unit up or down every step.
        const double bob = (++steps_ & 1) ? 0.25 : -0.25;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            if (bob_[i]) y_[i] += bob;
            if (vx_[i] == 0.0 && vy_[i] == 0.0) continue;
            x_[i] += vx_[i] * dt;
            y_[i] += vy_[i] * dt;
            if (x_[i] <= -540.0 || x_[i] >= 1580.0) vx_[i] = -vx_[i];
        }
        for (std::size_t t = 0; t < left_.size(); ++t) {
            if (--left_[t] <= 0) {
                left_[t] += wait_[t];
                ++fired_;
            }
        }
        for (std::size_t i = 0; i < clip_time_.size(); ++i) {
            if (clip_length_[i] <= 0.0) continue;
            clip_time_[i] += dt;
            if (clip_time_[i] >= clip_length_[i]) clip_time_[i] -= clip_length_[i];
            frame_[i] = static_cast<int>(clip_time_[i] * 10.0);
        }
        for (std::size_t a = 0; a < box_.size(); ++a) {
            const auto o = static_cast<std::size_t>(area_owner_[a]);
            world_box_[a] = box_[a].moved({x_[o], y_[o]});
        }
        benchmark::DoNotOptimize(world_box_.data());
        benchmark::DoNotOptimize(frame_.data());
        benchmark::DoNotOptimize(fired_);
    }
    std::size_t things() const { return x_.size(); }

private:
    std::vector<double> x_, y_, vx_, vy_, clip_time_, clip_length_;
    std::vector<int> frame_;
    std::vector<bool> bob_;
    std::uint64_t steps_ = 0;
    std::vector<std::int64_t> left_, wait_;
    std::vector<int> area_owner_;
    std::vector<engine::Rect> box_, world_box_;
    std::uint64_t fired_ = 0;
};

void step_floor(benchmark::State& state) {
    Floor floor(day_village(static_cast<int>(state.range(0))));
    for (auto _ : state) floor.step(kFrame);
    state.counters["things"] = static_cast<double>(floor.things());
}
BENCHMARK(step_floor)->Arg(10000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// 40 frames of the village's life as its pass saw them, recorded after the
// step benchmarks have run it (the same stretch of life, give or take).
const Recording& recorded_village() {
    static Recording r;
    if (r.frames.empty()) {
        BenchWorld& w = day_village(10000);
        for (int i = 0; i < 40; ++i) {
            w.frame();
            r.take(w.game().tree.overlap());
        }
    }
    return r;
}

// A step of the floor's loop and of the reference pass over one recorded
// frame; the first frame is taken before the clock starts.
void step_reference(benchmark::State& state) {
    Floor floor(day_village(10000));
    const Recording& r = recorded_village();
    std::uint64_t events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ReferencePass ref(r.slot_count);
        ref.step(r.frames[0]);
        state.ResumeTiming();
        for (std::size_t f = 1; f < r.frames.size(); ++f) {
            floor.step(kFrame);
            ref.step(r.frames[f]);
            if (ref.heard_count() != r.heard[f]) {
                state.SkipWithError("the reference pass does not hold the same overlaps as ours");
                return;
            }
        }
        events = ref.events();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.frames.size() - 1));
    state.counters["frames"] = static_cast<double>(r.frames.size() - 1);
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(step_reference)->Repetitions(3)->Unit(benchmark::kMillisecond);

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
