// Untimed: over the benchmark's own scenario table, our overlap pass and
// Box2D's broad phase with its contact bookkeeping find the same pairs, on
// the first step, on a step where nothing moved, and after a shuffle that
// makes pairs and breaks others.

#include <gtest/gtest.h>

#include "OverlapPeers.hpp"

namespace sprout::bench {
void PrintTo(const OverlapScenario& s, std::ostream* os) { *os << s.name; }
}  // namespace sprout::bench

namespace {

using namespace sprout;
using bench::Box2dPass;
using bench::OurPass;
using bench::OverlapScenario;

class SamePairs : public ::testing::TestWithParam<OverlapScenario> {};

// Some boxes walk right, some jump left, some drop: pairs end and begin.
engine::Vec2 shuffle_step(std::size_t i) {
    if (i % 7 == 0) return {0.0, 9.0};
    if (i % 5 == 0) return {-40.0, 0.0};
    if (i % 3 == 0) return {7.0, 0.0};
    return {};
}

TEST_P(SamePairs, OnEveryStep) {
    const OverlapScenario& s = GetParam();
    OurPass ours(s.boxes, true);
    Box2dPass peer(s.boxes);
    Box2dPass requery(s.boxes);

    ours.step();
    peer.step();
    requery.step_requery_all();
    const bench::PairSet first = ours.pairs();
    ASSERT_GT(first.size(), s.boxes.size() / 4) << "a scenario without pairs checks nothing";
    EXPECT_EQ(ours.one_sided(), 0u);
    EXPECT_EQ(ours.heard_count(), 2 * first.size());
    EXPECT_EQ(first, peer.pairs());
    EXPECT_EQ(first, requery.pairs());

    const std::size_t events = ours.events();
    ours.step();
    peer.step();
    requery.step_requery_all();
    EXPECT_EQ(ours.events(), events) << "static boxes raise no events";
    EXPECT_EQ(ours.pairs(), first);
    EXPECT_EQ(peer.pairs(), first);
    EXPECT_EQ(requery.pairs(), first);

    for (std::size_t i = 0; i < s.boxes.size(); ++i) {
        ours.move(i, shuffle_step(i));
        peer.move(i, shuffle_step(i));
        requery.move(i, shuffle_step(i));
    }
    ours.step();
    peer.step();
    requery.step_requery_all();
    const bench::PairSet moved = ours.pairs();
    EXPECT_NE(moved, first) << "the shuffle should change some pairs";
    EXPECT_EQ(ours.one_sided(), 0u);
    EXPECT_EQ(moved, peer.pairs());
    EXPECT_EQ(moved, requery.pairs());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SamePairs, ::testing::ValuesIn(bench::overlap_scenarios()),
                         [](const ::testing::TestParamInfo<OverlapScenario>& p) { return p.param.name; });

}  // namespace
