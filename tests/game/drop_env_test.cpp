// After a drop changes a column, the plants whose check would act are the
// ones on that column, unless a tile changed some other way since every
// plant was last checked (a script's tile): then every plant is asked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "ToolTest.hpp"
#include "game/scenes/natures/Nature.hpp"

namespace sprout::testing {
namespace {

using game::Nature;

struct Plant {
    double x;
    Nature* plant;
};

std::vector<bool> dead(const std::vector<Plant>& plants) {
    std::vector<bool> out;
    for (const Plant& p : plants) out.push_back(p.plant->isDead);
    return out;
}

TEST(DropCheck, ATileChangedWithoutACheckIsSeenAtTheNextDropAnywhere) {
    TestWorld w;
    start_quiet(w);
    // Columns 6, 18, 31, 31 and 32 (a tile is 16 wide).
    std::vector<Plant> plants = {{100, nullptr}, {300, nullptr}, {500, nullptr}, {511.5, nullptr}, {512, nullptr}};
    for (Plant& p : plants) {
        p.plant = place<Nature>(w, "Nature_Flower_Red", p.x);
        ASSERT_NE(p.plant, nullptr) << p.x;
    }
    // Sand kills a flower; laid as a script would, nobody checks now.
    lay_surface(w, column_of(300), column_of(300), "Sand_1");
    EXPECT_EQ(dead(plants), (std::vector<bool>{false, false, false, false, false}));

    // A meadow drop far away: the flower on the sand is checked with the rest.
    ASSERT_TRUE(until_gone(w, let_go(w, "Special_Meadow", 100, 300)));
    EXPECT_EQ(dead(plants), (std::vector<bool>{false, true, false, false, false}));

    // Every plant is checked now: a sand drop acts on its own column only.
    ASSERT_TRUE(until_gone(w, let_go(w, "Special_Sand", 505, 300)));
    EXPECT_EQ(dead(plants), (std::vector<bool>{false, true, true, true, false}));

    // Again after a later tile laid without a check.
    lay_surface(w, column_of(512), column_of(512), "Snow_1");
    ASSERT_TRUE(until_gone(w, let_go(w, "Special_Meadow", 100, 300)));
    EXPECT_EQ(dead(plants), (std::vector<bool>{false, true, true, true, true}));
}

}  // namespace
}  // namespace sprout::testing
