#pragma once
// Where generators that the game seeds "from the clock" get their seeds.
// Normally a high-resolution clock reading; with a fixed run seed, that seed
// mixed with the order in which seeds are asked for, so the same script
// gives the same run frame for frame.

#include <cstdint>
#include <optional>

#include "engine/Clock.hpp"
#include "engine/Random.hpp"

namespace sprout::game {

class SeedSource {
public:
    SeedSource(engine::WallClock& clock, std::optional<std::uint64_t> run_seed) : clock_(&clock), run_seed_(run_seed) {}

    std::uint64_t next() {
        ++count_;
        if (run_seed_) return engine::mix_seed(*run_seed_, count_);
        return engine::mix_seed(clock_->seed_reading(), count_);
    }
    // A generator seeded from the clock.
    engine::Random make_random() { return engine::Random(next()); }

private:
    engine::WallClock* clock_;
    std::optional<std::uint64_t> run_seed_;
    std::uint64_t count_ = 0;
};

}  // namespace sprout::game
