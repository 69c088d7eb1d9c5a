/*
 * Generates repeatable random numbers from one 64-bit state. Every draw goes through next_u32(),
 * which advances the state, so results depend on the seed, the stream and the number of draws made
 * before. The range functions map those 32-bit outputs to a span, and mix_seed() stands apart,
 * touching no generator.
 */
#include "engine/Random.hpp"

#include <utility>

namespace sprout::engine {

void Random::seed(std::uint64_t seed_value, std::uint64_t stream) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period. The shift drops the
    // stream's top bit.
    inc_ = (stream << 1u) | 1u;
    next_u32();
    state_ += seed_value;
    next_u32();
}

std::uint32_t Random::next_u32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32: with rot 0 it shifts by 0, where a shift by 32 would
    // be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::int64_t Random::randi_range(std::int64_t from, std::int64_t to) {
    if (from > to) std::swap(from, to);
    // In unsigned arithmetic: to - from overflows a signed type for wide ranges.
    const std::uint64_t span = static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from) + 1u;
    // Adding 1 wrapped the span to 0.
    if (span == 0) {  // the whole 64-bit range
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(next_u32()) << 32u) | next_u32());
    }
    if (span <= 0xffffffffULL) {
        // Lemire's nearly-divisionless rejection keeps every value equally likely.
        const auto bound = static_cast<std::uint32_t>(span);
        std::uint64_t m = static_cast<std::uint64_t>(next_u32()) * bound;
        auto low = static_cast<std::uint32_t>(m);
        if (low < bound) {
            // This is 2^32 mod bound, computed in 32 bits. For a die roll, bound 6 gives 4, so
            // products whose low half is 0 to 3 are drawn again. The division is skipped when low
            // is already at least bound.
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                m = static_cast<std::uint64_t>(next_u32()) * bound;
                low = static_cast<std::uint32_t>(m);
            }
        }
        // The high half lies in 0 to bound - 1.
        return from + static_cast<std::int64_t>(m >> 32u);
    }
    std::uint64_t value = 0;
    // A multiple of span: values from here up are redrawn, because the remainder would otherwise
    // favour small results.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    do {
        value = (static_cast<std::uint64_t>(next_u32()) << 32u) | next_u32();
    } while (value >= limit);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(from) + value % span);
}

double Random::randf() {
    return static_cast<double>(next_u32()) / 4294967296.0;
}

double Random::randf_range(double from, double to) {
    // Divides by 2^32 - 1, not 2^32 as in randf(), so the largest draw gives a fraction of exactly
    // 1 and reaches `to`.
    return from + (to - from) * (static_cast<double>(next_u32()) / 4294967295.0);
}

std::uint64_t mix_seed(std::uint64_t a, std::uint64_t b) {
    // For a fixed b each step can be undone, so different values of a never give the same result.
    std::uint64_t z = a + 0x9e3779b97f4a7c15ULL + (b << 6u) + (b >> 2u);
    z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27u)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31u) ^ b;
}

}  // namespace sprout::engine
