// The random generator and the injected wall clock: draws that include both
// ends, repeatable sequences, seeds that differ for neighbouring inputs, and
// a stepped clock that the driver moves frame by frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/Clock.hpp"
#include "engine/Random.hpp"

namespace {

using namespace sprout::engine;

TEST(Random, WholeNumberDrawsReachBothEndsAndNothingOutside) {
    struct Case {
        std::int64_t from, to;
    };
    // {5, 2} passes its ends in reverse and must draw from 2 to 5, while {7, 7} and {0, 0} have a
    // single possible value.
    const Case cases[] = {{0, 1}, {0, 48}, {1, 6}, {-3, 3}, {-10, -7}, {5, 2}, {7, 7}, {0, 0}};
    Random rng(12345);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        const std::int64_t lo = std::min(c.from, c.to), hi = std::max(c.from, c.to);
        std::set<std::int64_t> seen;
        // The widest case has 49 values, so each is expected about 100 times and a missing one
        // points to the generator rather than to chance.
        for (int i = 0; i < 5000; ++i) {
            const std::int64_t v = rng.randi_range(c.from, c.to);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(hi - lo + 1));  // every value, ends included
    }
}

TEST(Random, RangesAsWideAsTheWholeNumberTypeStayInside) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t from, to;
    };
    // The full range holds 2^64 values, a count that does not fit in 64 bits. The last two cases
    // hold 2^32 and 2^32 + 1 values, on either side of what one 32-bit draw can tell apart.
    const Case cases[] = {{kMin, kMax}, {kMin, kMax - 1}, {kMin + 1, kMax}, {-1, kMax}, {kMin, 0},
                          {kMax - 1, kMax}, {kMin, kMin + 1}, {0, 0xffffffffLL}, {-0x80000000LL, 0x80000000LL}};
    Random rng(99);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        // Offsets from `from`, unsigned so the widest ranges fit.
        auto offset = [&c](std::int64_t v) { return static_cast<std::uint64_t>(v) - static_cast<std::uint64_t>(c.from); };
        // For {kMax - 1, kMax} the last offset is 1 and half is 0, so each half is one value and
        // both ends must turn up.
        const std::uint64_t half = offset(c.to) / 2;
        bool saw_lower_half = false, saw_upper_half = false;
        for (int i = 0; i < 2000; ++i) {
            const std::int64_t v = rng.randi_range(c.from, c.to);
            ASSERT_GE(v, c.from);
            ASSERT_LE(v, c.to);
            (offset(v) <= half ? saw_lower_half : saw_upper_half) = true;
        }
        EXPECT_TRUE(saw_lower_half);
        EXPECT_TRUE(saw_upper_half);
    }
}

TEST(Random, RealDrawsStayInTheirRange) {
    Random rng(7);
    // Each starts at the opposite end of the range, so the draws themselves have to move it.
    double lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const double f = rng.randf();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        const double r = rng.randf_range(-2.5, 4.0);
        ASSERT_GE(r, -2.5);
        ASSERT_LE(r, 4.0);
    }
    // About 20 of the 20000 draws should fall below 0.001 and as many above 0.999, so a generator
    // that covers the range passes easily.
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
}

TEST(Random, TheSameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
    auto draws = [](std::uint64_t seed) {
        Random rng(seed);
        std::vector<std::int64_t> out;
        for (int i = 0; i < 64; ++i) out.push_back(rng.randi_range(0, 1'000'000));
        return out;
    };
    EXPECT_EQ(draws(42), draws(42));
    EXPECT_NE(draws(42), draws(43));

    Random reseeded(1);
    // Moves the generator off its starting state, so the comparison below shows that seed() leaves
    // no trace of earlier draws.
    reseeded.randi_range(0, 9);
    reseeded.seed(42);
    Random fresh(42);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(reseeded.next_u32(), fresh.next_u32());
}

TEST(Random, MixedSeedsOfNeighbouringInputsAllDiffer) {
    // Clock readings a tick apart and creation counters in a row must not
    // give related generators.
    std::set<std::uint64_t> seeds;
    std::set<std::uint32_t> first_draws;
    int inputs = 0;
    // Neighbouring readings catch a mix that merely adds: reading 0 with order 1 and reading 1
    // with order 0 would both give 1.
    for (std::uint64_t reading : {0ULL, 1ULL, 2ULL, 1000003ULL, 1000004ULL, 0xffffffffffffffffULL}) {
        for (std::uint64_t order = 0; order < 64; ++order) {
            const std::uint64_t s = mix_seed(reading, order);
            seeds.insert(s);
            first_draws.insert(Random(s).next_u32());
            ++inputs;
        }
    }
    EXPECT_EQ(seeds.size(), static_cast<std::size_t>(inputs));
    // Distinct seeds are not enough, since generators could still open with the same number. Among
    // 384 random 32-bit values a chance repeat is very unlikely.
    EXPECT_EQ(first_draws.size(), static_cast<std::size_t>(inputs));
    // Swapped arguments must not cancel out, as they would in a plain sum or XOR.
    EXPECT_NE(mix_seed(5, 6), mix_seed(6, 5));
}

TEST(SteppedClock, MovesOnlyWhenToldAndWrapsAtMidnight) {
    struct Case {
        LocalTime start;
        std::int64_t frames;
        LocalTime after;
    };
    // 60 frames make one second, so 59 leave the time unchanged. The last case runs three whole
    // days plus 61 frames: the days wrap away, 60 frames give one second and the odd frame does
    // not show.
    const Case cases[] = {
        {{9, 5, 7}, 0, {9, 5, 7}},     {{9, 5, 7}, 59, {9, 5, 7}},   {{9, 5, 7}, 60, {9, 5, 8}},
        {{12, 59, 59}, 60, {13, 0, 0}}, {{23, 59, 59}, 60, {0, 0, 0}}, {{0, 0, 0}, 24LL * 3600 * 60 * 3 + 61, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        SteppedClock clock(c.start);
        clock.advance_frames(c.frames);
        const LocalTime t = clock.local_time();
        EXPECT_EQ(t.hour, c.after.hour);
        EXPECT_EQ(t.minute, c.after.minute);
        EXPECT_EQ(t.second, c.after.second);
    }
}

TEST(SteppedClock, TwoSeedReadingsAreNeverEqualEvenInOneFrame) {
    SteppedClock clock({12, 0, 0});
    std::set<std::uint64_t> readings;
    for (int frame = 0; frame < 10; ++frame) {
        // The clock stands still across these five readings, and all ten frames fit within one
        // second, so local time alone could not keep the 50 readings apart.
        for (int i = 0; i < 5; ++i) readings.insert(clock.seed_reading());
        clock.advance_frames(1);
    }
    EXPECT_EQ(readings.size(), 50u);
}

}  // namespace
