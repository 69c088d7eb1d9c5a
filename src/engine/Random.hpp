#pragma once
// PCG32 (O'Neill's XSH-RR variant). Integer draws include both ends, which
// is what the game's "1 in N" rolls rely on.

#include <cstdint>

namespace sprout::engine {

class Random {
public:
    Random() { seed(0x853c49e6748fea9bULL); }
    explicit Random(std::uint64_t seed_value) { seed(seed_value); }

    void seed(std::uint64_t seed_value, std::uint64_t stream = 0xda3e39cb94b95bdbULL);
    std::uint64_t state() const { return state_; }

    std::uint32_t next_u32();
    // Whole number in [from, to], both ends included; from > to swaps.
    std::int64_t randi_range(std::int64_t from, std::int64_t to);
    // Real number in [0, 1).
    double randf();
    // Real number in [from, to].
    double randf_range(double from, double to);

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 1;
};

// Mixes bits so that nearby seeds (clock readings one tick apart, creation
// counters) give unrelated generators.
std::uint64_t mix_seed(std::uint64_t a, std::uint64_t b);

}  // namespace sprout::engine
