// A saved village in which one knight's speed is 1e308: in its first step it
// is thrown some 1e307 units off the world. The pass once lost track of who
// heard it and later told a leave of an area long gone, in the frame's
// flush or in teardown. Run as the headless program runs it, at several
// hours (each hour wakes other things), under the sanitizers.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.hpp"

namespace sprout::testing {
namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(FarThrownThing, AKnightThrownPastTheEndOfTheWorldLeavesEveryoneItMetAndNothingBreaks) {
    const std::string save = read_file(SPROUT_GAME_TEST_DATA "/knight-speed-1e308.json");
    ASSERT_FALSE(save.empty());
    const int hours[] = {0, 3, 6, 9, 12, 15, 18, 21};
    for (const std::uint64_t seed : {1u, 7u}) {
        for (const int hour : hours) {
            SCOPED_TRACE(::testing::Message() << "hour " << hour << " seed " << seed);
            TestWorld world({hour, 0, 0}, seed);
            world.write_save(save);
            game::Game& g = world.start();
            ASSERT_GT(world.things_of(game::Layer::Creatures).size(), 20u) << "the village should load";
            const ScriptRun r = run_script(world, "timescale 16\nframes 30\ndump -\nsave\n");
            ASSERT_EQ(r.dumps.size(), 1u);
            EXPECT_EQ(r.dumps[0]["frame"], 30);
            // Every sensor hears only areas still in the world.
            std::size_t heard = 0;
            g.tree.overlap().each_box([&](const engine::Area& a, const engine::Rect&) {
                g.tree.overlap().each_box([&](const engine::Area& b, const engine::Rect&) {
                    if (&a != &b && g.tree.overlap().hears(a, b)) ++heard;
                });
            });
            EXPECT_EQ(g.tree.overlap().heard_count(), heard);
        }
    }
}

}  // namespace
}  // namespace sprout::testing
