/*
 * Copies the things in a running world's layers into flat arrays once, then steps those copies
 * without going back to the game. The constructor gives each thing one entry in the mover and clip
 * arrays, and gives its timers and areas entries in arrays of their own. The step then runs over
 * movement, timers, clips and boxes in that order; the boxes come last because they read the
 * positions just moved.
 */
#pragma once
// The movement half of the step's floor: the same things as plain arrays.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchWorld.hpp"
#include "engine/AnimationPlayer.hpp"
#include "engine/Overlap.hpp"
#include "engine/Timer.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/creatures/Creature.hpp"

namespace sprout::bench {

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
                // Taken before the pushes below, so it is the index this thing's entries get; its
                // areas keep it to find their owner.
                const int owner = static_cast<int>(x_.size());
                x_.push_back(t->position.x);
                y_.push_back(t->position.y);
                const auto* c = dynamic_cast<const game::Creature*>(t);
                // A creature of speed 11 facing left gets -11; anything else gets 0 and stays put
                // in x.
                vx_.push_back(c ? t->params.get("speed") * (c->direction == game::Direction::left ? -1.0 : 1.0) : 0.0);
                vy_.push_back(0.0);
                bob_.push_back(t->is_flier());
                clip_time_.push_back(0.0);
                // One nominal length serves every clip, and 0 marks a thing without one, which the
                // step skips.
                clip_length_.push_back(t->animation() ? 0.8 : 0.0);
                frame_.push_back(0);
                for (const auto& part : t->children()) {
                    if (const auto* timer = dynamic_cast<const engine::Timer*>(part.get())) {
                        // Each countdown starts from its full wait, whatever the game's timer had
                        // left.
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
            // Ahead of the skip below, so a flier with no speed still bobs.
            if (bob_[i]) y_[i] += bob;
            if (vx_[i] == 0.0 && vy_[i] == 0.0) continue;
            x_[i] += vx_[i] * dt;
            y_[i] += vy_[i] * dt;
            // Only the velocity turns: at speed 11 and 1/60 s, 1579.9 goes to about 1580.08, and
            // the next step brings it back inside.
            if (x_[i] <= -540.0 || x_[i] >= 1580.0) vx_[i] = -vx_[i];
        }
        for (std::size_t t = 0; t < left_.size(); ++t) {
            if (--left_[t] <= 0) {
                // One tick goes per call whatever dt is, so a wait of 60 fires on every 60th call.
                left_[t] += wait_[t];
                ++fired_;
            }
        }
        for (std::size_t i = 0; i < clip_time_.size(); ++i) {
            if (clip_length_[i] <= 0.0) continue;
            clip_time_[i] += dt;
            // Subtracting keeps the remainder, so the clip does not drift.
            if (clip_time_[i] >= clip_length_[i]) clip_time_[i] -= clip_length_[i];
            // Ten frames a second: 0.35 s shows frame 3.
            frame_[i] = static_cast<int>(clip_time_[i] * 10.0);
        }
        for (std::size_t a = 0; a < box_.size(); ++a) {
            const auto o = static_cast<std::size_t>(area_owner_[a]);
            world_box_[a] = box_[a].moved({x_[o], y_[o]});
        }
        // Nothing else reads these results, so without this the compiler could drop the work.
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

}  // namespace sprout::bench
