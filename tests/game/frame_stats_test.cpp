// The frame times a front end prints on exit with --frame-stats.

#include <gtest/gtest.h>

#include "app/FrameStats.hpp"
#include "app/Options.hpp"

namespace sprout::testing {
namespace {

// Checks the summary of frame times: the middle, the 99th percentile and the worst, kept in
// seconds and reported in milliseconds, and the option that asks for them. With no frames there is
// no summary.
TEST(FrameStats, MedianP99AndWorstByNearestRank) {
    app::FrameStats stats;
    EXPECT_FALSE(stats.summary());
    EXPECT_EQ(stats.report(), "frames: none");
    // 200 frames: 1..200 ms, given out of order.
    for (int i = 0; i < 200; ++i) stats.add(((i * 7) % 200 + 1) / 1000.0);
    // As 7 and 200 share no factor, each time from 1 to 200 ms came once. Nearest rank takes the
    // 100th and 198th of them in order, with no averaging between neighbours.
    const auto s = stats.summary();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames, 200u);
    EXPECT_DOUBLE_EQ(s->median, 0.100);
    EXPECT_DOUBLE_EQ(s->p99, 0.198);
    EXPECT_DOUBLE_EQ(s->worst, 0.200);
    EXPECT_EQ(stats.report(), "frames: 200, median 100.00 ms, p99 198.00 ms, worst 200.00 ms");
}

TEST(FrameStats, OneFrameIsItsOwnMedianAndWorst) {
    app::FrameStats stats;
    stats.add(0.004);
    const auto s = stats.summary();
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->median, 0.004);
    EXPECT_DOUBLE_EQ(s->p99, 0.004);
    EXPECT_DOUBLE_EQ(s->worst, 0.004);
}

TEST(FrameStats, TheOptionTurnsThemOn) {
    EXPECT_FALSE(app::parse_options({}).options->frame_stats);
    const app::OptionsResult r = app::parse_options({"--frame-stats"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->frame_stats);
}

}  // namespace
}  // namespace sprout::testing
