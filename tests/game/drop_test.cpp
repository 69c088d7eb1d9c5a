// Drops: the start and fall every tool object shares, removal at the side
// edges, the column change of the terrain drops, and water growing plants
// and putting out bonfires, over real worlds stepped frame by frame.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ToolTest.hpp"
#include "game/GlobalScene.hpp"
#include "game/scenes/buildings/Building.hpp"

namespace sprout::testing {
namespace {

using game::GROUND_POS;
using game::Layer;
using game::Special;
using game::SpecialState;

// Checks the falling tools frame by frame: how they speed up, where they leave the world, and what
// they do on landing. Most tests quiet a fresh world, let one drop go, run it until it is gone,
// then read back the column of four tiles or the things standing there. The terrain tests compare
// whole columns, top row first, so that a change in the wrong row shows as well. Growth by water
// depends on chance and is judged by counts over a long stretch instead of by single drops.
const Column kDefaultSoil = {"Soil_1", "Soil_2", "Soil_2", "Soil_3"};

// Velocity is in units per step, not per second: each step first adds 8 times the delta, then
// moves the drop by the whole velocity. At 60 steps a second the first step moves it 0.133 units
// and the twentieth 2.667.
TEST(DropFall, StartsStillThenGains8DeltaAStepStraightDown) {
    TestWorld w;
    start_quiet(w);
    Special* drop = let_go(w, "Special_Snow", 300, 100);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->special_state, SpecialState::move_start);
    EXPECT_FALSE(drop->isLoad);
    EXPECT_EQ(drop->velocity, (engine::Vec2{0, 0}));
    double y = drop->position.y;
    for (int step = 1; step <= 20; ++step) {
        w.frames(1);
        EXPECT_NEAR(drop->velocity.y, step * 8.0 / 60.0, 1e-9);
        // The move in a step equals the velocity after that step's gain, which holds only if the
        // gain comes before the move.
        EXPECT_NEAR(drop->position.y - y, drop->velocity.y, 1e-9);
        EXPECT_EQ(drop->position.x, 300);
        y = drop->position.y;
    }
    // One frame is now a single step with a delta of 16/60, so the gain is 2.133 at once.
    w.game().tree.set_time_scale(16);
    const double before = drop->velocity.y;
    w.frames(1);
    EXPECT_NEAR(drop->velocity.y - before, 8.0 * 16.0 / 60.0, 1e-9);
}

TEST(DropFall, EveryToolObjectIsTintedOnceByTheTimeOfDay) {
    TestWorld w;
    start_quiet(w);
    hold_clock(w, 0);
    Special* drop = let_go(w, "Special_Water", 300, 0);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->sprite()->modulate, (engine::Color{0.5, 0.5, 0.5, 1.0}));
    w.game().data.set_datetime(720);
    // The signal is sent by hand at noon, so an object that still followed the clock would change
    // colour here.
    w.game().world.hud->signal_change_things_modulate.emit();
    w.frames(1);
    EXPECT_EQ(drop->sprite()->modulate, (engine::Color{0.5, 0.5, 0.5, 1.0}));
}

// From -20000 at scale 16 the fall to the ground row at 448 takes 138 steps, and the last one
// covers about 294 units, far more than a tile's 16. Landing therefore can't depend on a step
// ending inside a thin band.
TEST(DropFall, EveryFallEndsOnTheGroundWhereverItBegan) {
    TestWorld w;
    start_quiet(w);
    w.game().tree.set_time_scale(16);
    // Far above at the fastest scale the step grows past any creature's
    // height, and far below the line is still ground.
    const double heights[] = {-20000.0, -300.0, GROUND_POS - 8.5, GROUND_POS + 2000.0, 1.0e12};
    double x = 40.0;
    for (double y : heights) {
        SCOPED_TRACE(y);
        // Each drop gets a column of its own, 16 units on from the last, so the Sand_1 found there
        // can't come from an earlier drop.
        x += 16.0;
        Special* drop = let_go(w, "Special_Sand", x, y);
        ASSERT_TRUE(until_gone(w, drop, 3000));
        EXPECT_EQ(column(w, column_of(x))[0], "Sand_1");
    }
}

// The limits count as outside: -560 and 1600 already remove the drop. The soil runs on beyond
// them, from column -40 to 104, so an unchanged column means that the drop did nothing, not that
// there was nothing to change.
TEST(DropEdges, AtOrBeyondTheMarkersADropLeavesAtItsFirstStepAndActsOnNothing) {
    TestWorld w;
    start_quiet(w);
    // Already in the ground when it joins: only the edge rule stands between it and the soil.
    for (double x : {-560.0, -600.0, 1600.0, 1650.0}) {
        SCOPED_TRACE(x);
        const Column before = column(w, column_of(x));
        Special* drop = let_go(w, "Special_Meadow", x, GROUND_POS + 2);
        ASSERT_NE(drop, nullptr);
        EXPECT_TRUE(until_gone(w, drop, 1));
        EXPECT_EQ(column(w, column_of(x)), before);
    }
    // Just inside, it lands and acts.
    Special* inside = let_go(w, "Special_Meadow", -559, GROUND_POS + 2);
    EXPECT_TRUE(until_gone(w, inside, 1));
    // -559 lies in column -35, the same one the drop at -560 left alone, so one unit decides
    // whether this column changes.
    EXPECT_EQ(column(w, column_of(-559))[0], "Meadow_1");
}

TEST(TerrainDrops, FiveMeadowDropsTurnASoilColumnTopDownAndTheFifthChangesNothing) {
    TestWorld w;
    start_quiet(w);
    const double x = 104;
    ASSERT_EQ(column(w, column_of(x)), kDefaultSoil);
    // The witnesses stand at 600 and 700, far from the column at 104, so a turn there shows that a
    // changed cell makes plants elsewhere check their ground too.
    CheckWitness fourth(w, 600), fifth(w, 700);
    const Column expected[] = {
        {"Meadow_1", "Soil_2", "Soil_2", "Soil_3"},
        {"Meadow_1", "Meadow_2", "Soil_2", "Soil_3"},
        {"Meadow_1", "Meadow_2", "Meadow_2", "Soil_3"},
        {"Meadow_1", "Meadow_2", "Meadow_2", "Meadow_3"},
        {"Meadow_1", "Meadow_2", "Meadow_2", "Meadow_3"},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        // Each witness is armed just before its own drop, so that the checks set off by earlier
        // drops don't count.
        if (i == 3) fourth.arm();
        if (i == 4) fifth.arm();
        Special* drop = let_go(w, "Special_Meadow", x, 300);
        ASSERT_TRUE(until_gone(w, drop));
        EXPECT_EQ(column(w, column_of(x)), expected[i]);
    }
    EXPECT_TRUE(fourth.turned()) << "the fourth drop changed a cell and asked every plant";
    EXPECT_FALSE(fifth.turned()) << "the fifth changed nothing and asked nobody";
}

// A drop looks down the rows from the top and changes the first whose tile name lacks its terrain
// word; an empty cell lacks it too. The new tile's number comes from the row, 1, 2, 2, 3, whatever
// lay there before: sand on a top row of Soil_3 gives Sand_1.
TEST(TerrainDrops, TheFirstRowLackingTheTerrainWordIsTheOneThatChanges) {
    const struct {
        const char* what;
        Column start;
        std::vector<const char*> drops;
        Column end;
    } cases[] = {
        {"sand surface under soil", {"Sand_1", "Soil_2", "Soil_2", "Soil_3"}, {"Special_Soil"}, kDefaultSoil},
        {"no cells", {"", "", "", ""}, {"Special_Snow"}, {"Snow_1", "", "", ""}},
        {"no cells, twice", {"", "", "", ""}, {"Special_Snow", "Special_Snow"}, {"Snow_1", "Snow_2", "", ""}},
        {"brick over meadow", {"Meadow_1", "Meadow_2", "Soil_2", "Soil_3"}, {"Special_Brick"},
         {"Brick_1", "Meadow_2", "Soil_2", "Soil_3"}},
        {"a hole in the middle", {"Sand_1", "", "Sand_2", "Sand_3"}, {"Special_Sand"},
         {"Sand_1", "Sand_2", "Sand_2", "Sand_3"}},
        {"level by row, not by what was there", {"Soil_3", "Soil_3", "Soil_1", "Soil_1"}, {"Special_Sand"},
         {"Sand_1", "Soil_3", "Soil_1", "Soil_1"}},
        {"all of it already", {"Brick_1", "Brick_2", "Brick_2", "Brick_3"}, {"Special_Brick"},
         {"Brick_1", "Brick_2", "Brick_2", "Brick_3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        start_quiet(w);
        const double x = 250;
        lay_column(w, column_of(x), c.start);
        // The drops of a case fall one after another in the same world, so the second snow drop
        // finds Snow_1 on top and fills the row below with Snow_2.
        for (const char* kind : c.drops) {
            Special* drop = let_go(w, kind, x, 380);
            ASSERT_TRUE(until_gone(w, drop));
        }
        EXPECT_EQ(column(w, column_of(x)), c.end);
        EXPECT_EQ(column(w, column_of(x) + 1), kDefaultSoil) << "one column only";
    }
}

TEST(TerrainDrops, MeadowUnderADeadTreeTurnsItInTheSameFrameADeeperChangeDoesNot) {
    TestWorld w;
    start_quiet(w);
    lay_column(w, column_of(200), {"Snow_1", "Soil_2", "Soil_2", "Soil_3"});
    // The top is sand already, so the sand drop passes it and changes the second row, leaving the
    // surface under this tree as it was.
    lay_column(w, column_of(500), {"Sand_1", "Soil_2", "Soil_2", "Soil_3"});
    ASSERT_NE(place<game::Nature>(w, "Nature_Tree_Dead", 200), nullptr);
    ASSERT_NE(place<game::Nature>(w, "Nature_Tree_Dead", 500), nullptr);

    Special* meadow = let_go(w, "Special_Meadow", 200, 300);
    ASSERT_TRUE(until_gone(w, meadow));
    auto count_at = [&](std::string_view kind, double x) {
        int n = 0;
        // A replaced tree may still be a child of the layer while it waits for deletion, so queued
        // things are left out of the count.
        for (game::Thing* t : all_of(w.layer(Layer::Natures), kind)) n += t->position.x == x && !t->is_queued_for_deletion();
        return n;
    };
    // No frame runs between the drop's leaving and this count, so the tree must have turned in the
    // frame in which the drop landed.
    EXPECT_EQ(count_at("Nature_Tree_1", 200), 1);
    EXPECT_EQ(count_at("Nature_Tree_Dead", 200), 0);

    Special* sand = let_go(w, "Special_Sand", 500, 300);
    ASSERT_TRUE(until_gone(w, sand));
    EXPECT_EQ(column(w, column_of(500))[1], "Sand_2");
    EXPECT_EQ(count_at("Nature_Tree_Dead", 500), 1);
    EXPECT_EQ(count_at("Nature_Tree_1", 500), 0);
}

// Lets one water drop fall on every 8 units of a stretch laid with `tile`,
// and gives the kinds of the plants that grew, by count.
std::map<std::string, int> water_a_stretch(const char* tile, int* drops_out = nullptr) {
    TestWorld w;
    start_quiet(w);
    lay_surface(w, column_of(-400), column_of(1400), tile);
    std::vector<engine::NodeRef<Special>> drops;
    // 1800 units in steps of 8 make 225 drops, two to a column of 16.
    for (double x = -400; x < 1400; x += 8) {
        w.spawn("Special_Water", x, 300);
        if (drops_out) ++*drops_out;
    }
    // The drops must have joined the layer before references to them can be gathered.
    w.frames(1);
    for (Special* d : all_of<Special>(w.layer(Layer::Specials_Front), "Special_Water")) drops.emplace_back(d);
    // The fall from 300 to 448 takes 47 steps, so 90 frames leave ample room. A reference to a
    // freed drop then reads as null.
    w.frames(90);
    for (const auto& d : drops) EXPECT_EQ(d.get(), nullptr) << "every drop met the ground";
    std::map<std::string, int> grown;
    for (game::Thing* t : TestWorld::things_of(w.layer(Layer::Natures))) {
        EXPECT_EQ(t->position.y, GROUND_POS);
        // Plants are counted under the name of their kind, because a node's own name carries
        // further numbers.
        for (const game::KindInfo& k : game::GlobalScene::kinds()) {
            if (k.family == game::Family::Nature && t->is(k.name)) grown[std::string(k.name)]++;
        }
    }
    return grown;
}

std::set<std::string> kinds(const std::map<std::string, int>& grown) {
    std::set<std::string> out;
    for (const auto& [k, n] : grown) out.insert(k);
    return out;
}

TEST(Water, GrowsOneTimeInElevenByTheSurfaceTileAndNothingOnSoil) {
    int drops = 0;
    EXPECT_TRUE(water_a_stretch("Soil_1", &drops).empty());
    // The bounds further down rest on this number of drops.
    ASSERT_EQ(drops, 225);
    const std::set<std::string> meadowish = {"Nature_Grass_1", "Nature_Tree_1", "Nature_Flower_Purple",
                                             "Nature_Flower_Red", "Nature_Flower_Yellow"};
    const struct {
        const char* tile;
        std::set<std::string> may_grow;
    } cases[] = {
        {"Meadow_1", meadowish},
        {"Brick_1", meadowish},
        {"Sand_1", {"Nature_Cactus_1", "Nature_Tree_Palm"}},
        {"Snow_1", {"Nature_Grass_1", "Nature_Tree_Dead", "Nature_Tree_Conifer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        const std::map<std::string, int> grown = water_a_stretch(c.tile);
        // The one in eleven is the chance that a drop grows anything, so all kinds are added up.
        // With 225 tries the standard deviation is about 4.3, which puts both bounds well away
        // from the mean.
        int total = 0;
        for (const auto& [k, n] : grown) total += n;
        // About 225 / 11 = 20.
        EXPECT_GE(total, 8);
        EXPECT_LE(total, 40);
        for (const std::string& k : kinds(grown)) EXPECT_TRUE(c.may_grow.count(k)) << k;
    }
}

TEST(Water, PutsOutABonfireAndFallsThroughOtherBuildings) {
    TestWorld w;
    start_quiet(w);
    auto* bonfire = place<game::Building>(w, "Building_Bonfire", 300);
    auto* house = place<game::Building>(w, "Building_House_1", 600);
    ASSERT_NE(bonfire, nullptr);
    ASSERT_NE(house, nullptr);
    // The house must be through its Spawn clip before its hp is read, so that later differences
    // could only come from the drop.
    w.frames(clip_frames(*house, "Spawn") + 1);
    const double hp = house->params.get("hp");

    Special* on_fire = let_go(w, "Special_Water", 300, 380);
    // From 380 a drop needs at most 32 steps to the ground, from 300 it needs 47, so this one is
    // still in the air when the other has gone.
    Special* on_house = let_go(w, "Special_Water", 600, 300);
    const engine::NodeRef<Special> on_house_ref(on_house);
    ASSERT_TRUE(until_gone(w, on_fire, 60));
    EXPECT_EQ(bonfire->clip(), "Death");
    EXPECT_NE(on_house_ref.get(), nullptr) << "still falling through the house";
    ASSERT_TRUE(until_gone(w, on_house));
    EXPECT_NE(house->clip(), "Death");
    EXPECT_EQ(house->params.get("hp"), hp);
}

}  // namespace
}  // namespace sprout::testing
