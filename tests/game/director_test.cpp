// The world director: its 3-second tick and the hours of its steps, the
// laying out of bonfires, sites and barricades, plants by terrain,
// carnivores by their prey and zombies at the edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/globals/KindInfo.hpp"
#include "game/scenes/Camera.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/creatures/Creature.hpp"

namespace sprout::testing {
namespace {

using game::Creature;
using game::GROUND_POS;
using game::Layer;
using game::Thing;

constexpr double kViewWidth = 1067;  // the headless system's view

// The real things of a layer whose name contains `part`.
std::vector<Thing*> real(TestWorld& w, Layer layer, std::string_view part) { return all_of(w.layer(layer), part); }

// Takes the real things of a layer out of the world; stand-ins stay.
void clear_real(TestWorld& w, Layer layer) {
    engine::Node& l = w.layer(layer);
    for (std::size_t i = l.child_count(); i-- > 0;) {
        if (dynamic_cast<Thing*>(l.child(i))) w.game().tree.free_detached(l.child(i)->detach());
    }
}

// What one laying-out step left, once it has joined.
struct Laid {
    std::vector<Thing*> bonfires, sites, barricades;
};
Laid build_once(TestWorld& w) {
    // Calls the step directly rather than through the timer, so a test decides how many steps are
    // made. The frame after it lets the new building join its layer, where it can be counted.
    w.things()._build_building();
    w.frames(1);
    return {real(w, Layer::Buildings_Front, "Building_Bonfire"),
            real(w, Layer::Buildings_Behind, "Building_UnderConstruction"),
            real(w, Layer::Buildings_Front, "Building_Barricade")};
}

// --- Laying out ---------------------------------------------------------------

TEST(DirectorBuild, LaysOutFrom0600To2000BothIncluded) {
    // Minutes of the day: 6 x 60 = 360 and 20 x 60 = 1200 are the first and last that build, with
    // 359 and 1201 just outside.
    const struct {
        double datetime;
        bool builds;
    } cases[] = {{0, false},   {359, false}, {360, true},   {720, true},
                 {1100, true}, {1200, true}, {1201, false}, {1439, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datetime);
        TestWorld w;
        start_quiet(w);
        // At 500 the human is inside the village and nothing stands yet, so a step that runs has
        // exactly one thing to lay, a bonfire.
        ASSERT_NE(place<Creature>(w, "Creature_Human_1", 500), nullptr);
        hold_clock(w, c.datetime);
        const Laid laid = build_once(w);
        EXPECT_EQ(laid.bonfires.size(), c.builds ? 1u : 0u);
        EXPECT_TRUE(laid.sites.empty());
        EXPECT_TRUE(laid.barricades.empty());
    }
}

TEST(DirectorBuild, LoneHumanLaysABonfireThenASiteThenWaitsForTheSite) {
    TestWorld w;
    start_quiet(w);
    Creature* builder = place<Creature>(w, "Creature_Human_1", 500);
    ASSERT_NE(builder, nullptr);
    Laid laid = build_once(w);
    ASSERT_EQ(laid.bonfires.size(), 1u);
    // A building goes up at the builder's own x, on the ground line.
    EXPECT_EQ(laid.bonfires[0]->position, (engine::Vec2{500, GROUND_POS}));
    EXPECT_TRUE(laid.sites.empty());

    // Gives the new bonfire a frame in which to meet the builder; without it the list could be
    // empty merely because contact had not been noted yet.
    w.frames(1);
    EXPECT_TRUE(builder->near_building_list.empty()) << "a bonfire does not hold a builder back";
    laid = build_once(w);
    ASSERT_EQ(laid.sites.size(), 1u) << "one human and no houses: 1 >= 2 x 0";
    EXPECT_EQ(laid.sites[0]->position, (engine::Vec2{500, GROUND_POS}));
    EXPECT_EQ(laid.bonfires.size(), 1u);

    w.frames(1);
    EXPECT_TRUE(builder->near_building_list.empty()) << "nor does a site";
    laid = build_once(w);
    EXPECT_EQ(laid.sites.size(), 1u) << "no second site while one stands";
    EXPECT_EQ(laid.bonfires.size(), 1u);
    EXPECT_TRUE(laid.barricades.empty());
}

TEST(DirectorBuild, OnlyFirstStageHumansLayOutAnything) {
    TestWorld w;
    start_quiet(w);
    // One of them stands at the edge, where a builder would lay barricades.
    double x = 100;
    for (const char* kind : {"Creature_Human_Archer", "Creature_Human_2", "Creature_Human_3", "Creature_Human_Knight",
                             "Creature_Human_Lady", "Creature_Human_Nun", "Creature_Human_Guru"}) {
        // The seven kinds stand 90 apart, from 100 to 640.
        ASSERT_NE(place<Creature>(w, kind, x), nullptr) << kind;
        x += 90;
    }
    // The builder is drawn at random, so one empty step would prove little; twenty give each of
    // the seven a fair chance to be picked.
    for (int i = 0; i < 20; ++i) {
        const Laid laid = build_once(w);
        ASSERT_TRUE(laid.bonfires.empty() && laid.sites.empty() && laid.barricades.empty());
    }
    // The same world builds as soon as a Creature_Human_1 arrives, which shows that the steps
    // above were empty for want of a builder and not for some other reason.
    ASSERT_NE(place<Creature>(w, "Creature_Human_1", 800), nullptr);
    EXPECT_EQ(build_once(w).bonfires.size(), 1u);
}

TEST(DirectorBuild, SiteNeedsTwoHumansOfAnyKindPerHouseAndFewerThan23Houses) {
    // A site needs humans >= 2 x houses and houses < 23. With 3 houses, 5 humans fall short of 6
    // and 6 suffice. 22 houses with 44 humans pass both tests; 23 with 46 meet the first but not
    // the second. Houses of all stages count, while the cafes, tower and windmills do not: 2
    // humans are enough beside one house. In the last row it is the standing site that blocks
    // another.
    const struct {
        int humans;  // the builder included
        std::vector<std::pair<const char*, int>> behind;
        bool site;
    } cases[] = {
        {1, {}, true},
        {5, {{"Building_House_1", 3}}, false},
        {6, {{"Building_House_1", 3}}, true},
        {5, {{"Building_House_1", 1}, {"Building_House_2", 1}, {"Building_House_3_c", 1}}, false},
        {6, {{"Building_House_1", 1}, {"Building_House_2", 1}, {"Building_House_3_c", 1}}, true},
        {2, {{"Building_House_1", 1}, {"Building_Cafe_1", 3}, {"Building_Tower", 1}, {"Building_Windmill", 2}}, true},
        {44, {{"Building_House_1", 10}, {"Building_House_2", 7}, {"Building_House_3_a", 5}}, true},  // 22
        {46, {{"Building_House_1", 10}, {"Building_House_2", 7}, {"Building_House_3_a", 6}}, false},  // 23
        {100, {{"Building_House_3_e", 30}}, false},
        {10, {{"Building_UnderConstruction", 1}}, false},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        TestWorld w;
        start_quiet(w);
        ASSERT_NE(place<Creature>(w, "Creature_Human_1", 500), nullptr);
        // One fewer than the row says, because the real builder is a human too.
        add_stand_ins(w, Layer::Creatures, "Creature_Human_Knight", c.humans - 1);
        // With a bonfire already standing, a site is the next thing due; otherwise the step would
        // lay a bonfire and tell nothing about sites.
        add_stand_ins(w, Layer::Buildings_Front, "Building_Bonfire", 1);
        for (const auto& [kind, n] : c.behind) add_stand_ins(w, Layer::Buildings_Behind, kind, n);
        const Laid laid = build_once(w);
        EXPECT_EQ(laid.sites.size(), c.site ? 1u : 0u);
        EXPECT_TRUE(laid.bonfires.empty());
        EXPECT_TRUE(laid.barricades.empty());
    }
}

TEST(DirectorBuild, VillageZoneIsStrictlyInsideItsMarkers) {
    // Started only to read where the markers stand, so the cases follow the scene if they are
    // moved.
    TestWorld probe;
    probe.start();
    const double lo = probe.game().world.BuildMinPos->position.x;
    const double hi = probe.game().world.BuildMaxPos->position.x;
    // A builder exactly on a marker counts as outside, and half a unit further in is enough to be
    // inside.
    const struct {
        double x;
        bool inside;
    } cases[] = {{lo, false},       {lo + 0.5, true}, {(lo + hi) / 2, true}, {hi - 0.5, true},
                 {hi, false},       {lo - 200, false}, {hi + 300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        TestWorld w;
        start_quiet(w);
        ASSERT_NE(place<Creature>(w, "Creature_Human_1", c.x), nullptr);
        const Laid laid = build_once(w);
        if (c.inside) {
            EXPECT_EQ(laid.bonfires.size(), 1u);
            EXPECT_TRUE(laid.barricades.empty());
            continue;
        }
        EXPECT_TRUE(laid.bonfires.empty()) << "never a bonfire at the edge";
        // Guards the index below, since a step that laid nothing would leave the list empty.
        ASSERT_EQ(laid.barricades.size(), 1u);
        EXPECT_TRUE(laid.barricades[0]->is("Building_Barricade_1"));
        EXPECT_EQ(laid.barricades[0]->position, (engine::Vec2{c.x, GROUND_POS}));
    }
}

TEST(DirectorBuild, BarricadeStageFollowsTheSecondAndThirdStageHouses) {
    // The second-stage houses decide first: with none of them it stays at stage 1, even beside two
    // third-stage houses. With at least one, any third-stage house raises it to 3, and without
    // those it is 2. The numbers beyond one make no difference.
    const struct {
        int second, third;
        const char* barricade;
    } cases[] = {
        {0, 0, "Building_Barricade_1"}, {0, 2, "Building_Barricade_1"}, {1, 0, "Building_Barricade_2"},
        {4, 0, "Building_Barricade_2"}, {1, 1, "Building_Barricade_3"}, {3, 7, "Building_Barricade_3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.second) + " second-stage, " + std::to_string(c.third) + " third-stage");
        TestWorld w;
        start_quiet(w);
        // 100 lies outside the village zone, where the builder lays barricades and not bonfires.
        ASSERT_NE(place<Creature>(w, "Creature_Human_1", 100), nullptr);
        add_stand_ins(w, Layer::Buildings_Behind, "Building_House_2", c.second);
        add_stand_ins(w, Layer::Buildings_Behind, "Building_House_3_b", c.third);
        const Laid laid = build_once(w);
        ASSERT_EQ(laid.barricades.size(), 1u);
        EXPECT_TRUE(laid.barricades[0]->is(c.barricade)) << laid.barricades[0]->name();
    }
}

TEST(DirectorBuild, TwelveBarricadesEndTheLayingOutAtTheEdgesOnly) {
    const struct {
        int standing;
        bool one_more;
    } cases[] = {{0, true}, {11, true}, {12, false}, {15, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standing);
        TestWorld w;
        start_quiet(w);
        ASSERT_NE(place<Creature>(w, "Creature_Human_1", 1000), nullptr);
        add_stand_ins(w, Layer::Buildings_Front, "Building_Barricade_2", c.standing);
        EXPECT_EQ(build_once(w).barricades.size(), c.one_more ? 1u : 0u);
    }
    TestWorld w;
    start_quiet(w);
    ASSERT_NE(place<Creature>(w, "Creature_Human_1", 500), nullptr);
    add_stand_ins(w, Layer::Buildings_Front, "Building_Barricade_1", 12);
    // Fills the bonfire's place so that this step is due to lay a site.
    add_stand_ins(w, Layer::Buildings_Front, "Building_Bonfire", 1);
    EXPECT_EQ(build_once(w).sites.size(), 1u) << "inside the village the cap does not apply";
}

// The count takes in the building placed by the test. In the first row 1 is the barricade already
// there and no new one; in the second, 2 is that one and another. Inside the village a house stops
// the bonfire (0), while a site does not (1).
TEST(DirectorBuild, BuilderTouchingAHouseOrBarricadeBuildsNothingButBonfiresAndSitesDoNotHoldItBack) {
    const struct {
        const char* trace;
        double builder_x;
        const char* building;
        double building_x;
        bool touches;
        // A pointer to member, so each row names the list of Laid it is about and one line at the
        // end can check them all.
        std::vector<Thing*> Laid::*laid;
        std::size_t count;
    } cases[] = {
        {"at the edge, touching a barricade: no second one", 100, "Building_Barricade_1", 110, true,
         &Laid::barricades, 1},
        {"at the edge, a barricade nearby that does not touch", 100, "Building_Barricade_1", 200, false,
         &Laid::barricades, 2},
        {"inside, touching a house but not its door", 500, "Building_House_1", 535, true, &Laid::bonfires, 0},
        {"inside, touching only a site", 500, "Building_UnderConstruction", 500, false, &Laid::bonfires, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        TestWorld w;
        start_quiet(w);
        Creature* b = place<Creature>(w, "Creature_Human_1", c.builder_x);
        w.spawn(c.building, c.building_x, GROUND_POS);
        // The building needs a frame to join its layer and another for its contact with the
        // builder to be noted.
        w.frames(2);
        ASSERT_EQ(b->near_building_list.size(), c.touches ? 1u : 0u);
        EXPECT_EQ((build_once(w).*c.laid).size(), c.count);
    }
}

TEST(DirectorBuild, BuilderIsDrawnAmongTheFirstStageHumans) {
    TestWorld w;
    start_quiet(w);
    Creature* held = place<Creature>(w, "Creature_Human_1", 500);
    // Placed 35 from the first builder so that it touches him without his standing at the door. He
    // then builds nothing whenever he is picked.
    w.spawn("Building_House_1", 535, GROUND_POS);
    Creature* loose = place<Creature>(w, "Creature_Human_1", 100);
    w.frames(1);
    ASSERT_TRUE(held && loose);
    ASSERT_EQ(held->near_building_list.size(), 1u);
    constexpr int kCalls = 60;
    // Barricades join only at the end of the frame, so every pick of the
    // free builder lays one.
    for (int i = 0; i < kCalls; ++i) w.things()._build_building();
    w.frames(1);
    const auto barricades = real(w, Layer::Buildings_Front, "Building_Barricade");
    // Each call picks one of two builders, so about 30 of the 60 fall to the free one; 15 is
    // nearly four standard deviations (about 3.9 each). Were the held builder left out of the
    // draw, all 60 would lay a barricade.
    EXPECT_NEAR(static_cast<double>(barricades.size()), kCalls / 2.0, 15.0);
    // No barricade at 500: the held builder's turns are spent without result, not passed on.
    for (const Thing* b : barricades) EXPECT_EQ(b->position.x, 100);
}

// --- Plants -----------------------------------------------------------------

// The plants that `calls` nature steps grow, by kind, taken out once counted.
std::map<std::string, int> grow(TestWorld& w, int calls, std::vector<double>* xs = nullptr) {
    // All the steps run before the single frame, so the plants join together. Kinds and positions
    // are copied out as values because clear_real frees the plants before the function returns.
    std::map<std::string, int> by_kind;
    for (int i = 0; i < calls; ++i) w.things()._spawn_nature();
    w.frames(1);
    for (Thing* p : real(w, Layer::Natures, "Nature")) {
        ++by_kind[std::string(p->kind().name)];
        EXPECT_EQ(p->position.y, GROUND_POS);
        if (xs) xs->push_back(p->position.x);
    }
    clear_real(w, Layer::Natures);
    return by_kind;
}

TEST(DirectorNature, PlantsGrowByTheTerrainUnderTheirPoint) {
    // The flowers share a quarter among three colours, 1/4 / 3, which together with 0.5 for grass
    // and 0.25 for trees makes 1.
    const double flower = 1.0 / 12.0;
    const struct {
        const char* tile;  // "" empties the cells; null keeps the default soil
        std::map<std::string, double> shares;
    } cases[] = {
        {"Meadow_1",
         {{"Nature_Grass_1", 0.5}, {"Nature_Tree_1", 0.25}, {"Nature_Flower_Purple", flower},
          {"Nature_Flower_Red", flower}, {"Nature_Flower_Yellow", flower}}},
        {"Meadow_3",
         {{"Nature_Grass_1", 0.5}, {"Nature_Tree_1", 0.25}, {"Nature_Flower_Purple", flower},
          {"Nature_Flower_Red", flower}, {"Nature_Flower_Yellow", flower}}},
        {"Sand_2", {{"Nature_Cactus_1", 0.5}, {"Nature_Tree_Palm", 0.5}}},
        {"Snow_1", {{"Nature_Grass_1", 0.5}, {"Nature_Tree_Dead", 0.25}, {"Nature_Tree_Conifer", 0.25}}},
        {nullptr, {}},
        {"Soil_3", {}},
        {"Brick_1", {}},
        {"", {}},
    };
    constexpr int kCalls = 600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile ? (*c.tile ? c.tile : "empty") : "default soil");
        TestWorld w;
        start_quiet(w);
        // These columns must lie under every x from 0 to the view's width. A plant's point beyond
        // them would fall on default soil, where nothing grows, and the total below would come out
        // short.
        if (c.tile) lay_surface(w, 0, 67, c.tile);
        std::vector<double> xs;
        const auto grown = grow(w, kCalls, &xs);
        int total = 0;
        for (const auto& [kind, n] : grown) {
            total += n;
            // Catches kinds the row does not list; the shares loop after it sees only listed ones,
            // including any that never grew.
            EXPECT_TRUE(c.shares.count(kind)) << kind << " does not grow here";
        }
        for (const auto& [kind, share] : c.shares) {
            const double expected = kCalls * share;
            // The margin grows with the expected number: 300 of grass may be off by about 69, 50
            // of one flower by about 28. It is wider than four standard deviations, since a
            // share's spread is below the root of its mean.
            EXPECT_NEAR(grown.count(kind) ? grown.at(kind) : 0, expected, 4 * std::sqrt(expected)) << kind;
        }
        EXPECT_EQ(total, c.shares.empty() ? 0 : kCalls) << "every step on growing ground grows one plant";
        for (double x : xs) {
            EXPECT_EQ(x, std::floor(x)) << "a whole x";
            EXPECT_GE(x, 0);
            EXPECT_LE(x, kViewWidth);
        }
    }
}

TEST(DirectorNature, PlantsGrowOnlyBetweenZeroAndTheViewsWidthWhereverTheCameraLooks) {
    TestWorld w;
    start_quiet(w);
    // The whole ground is meadow, so no step can come to nothing and all 800 plants are there to
    // measure.
    lay_surface(w, game::kGroundFirstColumn, game::kGroundLastColumn, "Meadow_2");
    // Looks far to the right, so plants placed relative to the view would land well past its
    // width.
    w.game().camera().position = {1400, 72};
    std::vector<double> xs;
    grow(w, 800, &xs);
    ASSERT_EQ(xs.size(), 800u);
    const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
    EXPECT_GE(*lo, 0);
    // 800 points over 1067 units leave gaps of little more than 1 on average, so having none in
    // the first or last 20 would mean that the range is narrower than it should be.
    EXPECT_LT(*lo, 20);
    EXPECT_LE(*hi, kViewWidth);
    EXPECT_GT(*hi, kViewWidth - 20);
}

// --- Carnivores --------------------------------------------------------------

TEST(DirectorCarnivore, PreyCountsBringTheirHunters) {
    using Slot = std::set<std::string>;
    // Each slot is the set of kinds that may arrive at one place in the order; two names mean the
    // director chooses between them by chance.
    const Slot wolf{"Creature_Wolf"}, wolf_or_cheetah{"Creature_Wolf", "Creature_Cheetah"}, snake{"Creature_Snake"},
        fox_or_snake{"Creature_Fox", "Creature_Snake"}, fox{"Creature_Fox"};
    // Two of a prey is the least that brings a hunter. For deer, 2 and 3 bring a wolf, 4 to 7 a
    // wolf or a cheetah, and 8 nothing, while 9 pigeons still bring a snake. Devil rabbits are not
    // rabbits here: one rabbit and two of them bring nobody. The last row shows that each prey is
    // judged by itself, in the order deer, pigeons, rabbits, squirrels.
    const struct {
        int deer, pigeons, rabbits, devil_rabbits, squirrels;
        std::vector<Slot> brings;  // per call, in this order
    } cases[] = {
        {0, 0, 0, 0, 0, {}},
        {1, 1, 1, 0, 1, {}},
        {2, 0, 0, 0, 0, {wolf}},
        {3, 0, 0, 0, 0, {wolf}},
        {4, 0, 0, 0, 0, {wolf_or_cheetah}},
        {7, 0, 0, 0, 0, {wolf_or_cheetah}},
        {8, 0, 0, 0, 0, {}},
        {0, 2, 0, 0, 0, {snake}},
        {0, 9, 0, 0, 0, {snake}},
        {0, 0, 2, 0, 0, {fox_or_snake}},
        {0, 0, 1, 2, 0, {}},
        {0, 0, 0, 2, 0, {}},
        {0, 0, 0, 0, 2, {fox}},
        {5, 3, 2, 1, 4, {wolf_or_cheetah, snake, fox_or_snake, fox}},
    };
    constexpr int kCalls = 90;
    for (const auto& c : cases) {
        SCOPED_TRACE("deer " + std::to_string(c.deer) + " pigeons " + std::to_string(c.pigeons) + " rabbits " +
                     std::to_string(c.rabbits) + " devil rabbits " + std::to_string(c.devil_rabbits) +
                     " squirrels " + std::to_string(c.squirrels));
        TestWorld w;
        start_quiet(w);
        add_stand_ins(w, Layer::Creatures, "Creature_Deer", c.deer);
        add_stand_ins(w, Layer::Creatures, "Creature_Pigeon", c.pigeons);
        add_stand_ins(w, Layer::Creatures, "Creature_Rabbit", c.rabbits);
        add_stand_ins(w, Layer::Creatures, "Creature_DevilRabbit", c.devil_rabbits);
        add_stand_ins(w, Layer::Creatures, "Creature_Squirrel", c.squirrels);
        const double lo = w.game().world.CreatureMinPos->position.x;
        const double hi = w.game().world.CreatureMaxPos->position.x;
        std::vector<std::map<std::string, int>> seen(c.brings.size());
        std::set<double> places;
        for (int i = 0; i < kCalls; ++i) {
            w.things()._spawn_carnivore();
            w.frames(1);
            const auto came = real(w, Layer::Creatures, "Creature");
            // Stops before the loop uses k to index c.brings and seen, which have only as many
            // entries as the row has slots.
            ASSERT_EQ(came.size(), c.brings.size());
            for (std::size_t k = 0; k < came.size(); ++k) {
                const std::string kind(came[k]->kind().name);
                EXPECT_TRUE(c.brings[k].count(kind)) << kind;
                ++seen[k][kind];
                EXPECT_EQ(came[k]->position, came[0]->position) << "one point per call";
                EXPECT_EQ(came[k]->position.y, GROUND_POS);
                EXPECT_GE(came[k]->position.x, lo);
                EXPECT_LE(came[k]->position.x, hi);
            }
            if (!came.empty()) places.insert(came[0]->position.x);
            // Empties the layer of hunters so that the next call's arrivals are counted from zero.
            clear_real(w, Layer::Creatures);
        }
        if (!c.brings.empty()) {
            // More than 45 different points in 90 calls; a point fixed once would give 1.
            EXPECT_GT(places.size(), kCalls / 2u) << "a fresh point each call";
        }
        for (std::size_t k = 0; k < c.brings.size(); ++k) {
            if (c.brings[k] == wolf_or_cheetah) {
                // About 30 of 90, with 16 being some three and a half standard deviations.
                EXPECT_NEAR(seen[k]["Creature_Cheetah"], kCalls / 3.0, 16) << "1 in 3";
            }
            if (c.brings[k] == fox_or_snake) {
                // About 45 of 90; the standard deviation is near 4.7, so 18 leaves room for chance
                // but not for a different share.
                EXPECT_NEAR(seen[k]["Creature_Fox"], kCalls / 2.0, 18) << "1 in 2";
            }
        }
    }
}

// --- Zombies ------------------------------------------------------------------

TEST(DirectorZombie, ZombiesComeInNearEitherEdgeMostlyAsFirstKind) {
    TestWorld w;
    start_quiet(w);
    // Cut to whole numbers, since zombies stand at whole x and the ends of their ranges are
    // compared exactly below.
    const auto zmin = static_cast<std::int64_t>(w.game().world.ZombieMinPos->position.x);
    const auto zmax = static_cast<std::int64_t>(w.game().world.ZombieMaxPos->position.x);
    std::map<std::string, int> kinds;
    std::vector<double> left, right;
    constexpr int kBatches = 10, kPerBatch = 200;
    // Spread over ten batches, each cleared before the next, so that no more than 200 zombies are
    // in the world at once.
    for (int b = 0; b < kBatches; ++b) {
        for (int i = 0; i < kPerBatch; ++i) w.things()._spawn_zombie();
        w.frames(1);
        const auto came = real(w, Layer::Creatures, "Creature");
        ASSERT_EQ(came.size(), static_cast<std::size_t>(kPerBatch));
        for (const Thing* z : came) {
            ++kinds[std::string(z->kind().name)];
            const double x = z->position.x;
            EXPECT_EQ(z->position.y, GROUND_POS);
            EXPECT_EQ(x, std::floor(x));
            (x < (static_cast<double>(zmin + zmax) / 2) ? left : right).push_back(x);
        }
        clear_real(w, Layer::Creatures);
    }
    constexpr int kAll = kBatches * kPerBatch;
    EXPECT_EQ(kinds.size(), 3u);
    // The weights are 1, 4 and 38 out of 43. For 2000 zombies that is about 47 monsters, 186 dogs
    // and 1767 of the first kind, each with a margin of roughly three standard deviations.
    EXPECT_NEAR(kinds["Creature_Zombie_Monster"], kAll / 43.0, 20);
    EXPECT_NEAR(kinds["Creature_Zombie_Dog"], kAll * 4 / 43.0, 40);
    EXPECT_NEAR(kinds["Creature_Zombie_1"], kAll * 38 / 43.0, 45);
    EXPECT_NEAR(static_cast<double>(left.size()), kAll / 2.0, 100);
    // An empty side would make min_element return the end, which must not be dereferenced.
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    // Zombies arrive 10 to 100 inward from a marker, both ends included. That is 91 whole
    // positions for about 1000 zombies a side, so each end is all but certain to be hit and can be
    // checked exactly.
    EXPECT_EQ(*std::min_element(left.begin(), left.end()), static_cast<double>(zmin + 10));
    EXPECT_EQ(*std::max_element(left.begin(), left.end()), static_cast<double>(zmin + 100));
    EXPECT_EQ(*std::min_element(right.begin(), right.end()), static_cast<double>(zmax - 100));
    EXPECT_EQ(*std::max_element(right.begin(), right.end()), static_cast<double>(zmax - 10));
}

// --- The tick ---------------------------------------------------------------

TEST(DirectorTick, TicksEveryThreeGameSecondsFromThreeSecondsAfterStart) {
    TestWorld w;
    w.start();
    ASSERT_TRUE(common_timer(w).is_running());
    // In an empty world nothing else draws from the director's generator.
    std::vector<int> ticks;
    // A tick leaves no direct trace in an empty world, so it is recognised by the generator's
    // state changing from one frame to the next.
    std::uint64_t state = w.things().random().state();
    for (int f = 1; f <= 600; ++f) {
        w.frames(1);
        if (w.things().random().state() != state) ticks.push_back(f);
        state = w.things().random().state();
    }
    // Three seconds of 60 frames are 180. The first tick comes after a full interval rather than
    // at the start.
    EXPECT_EQ(ticks, (std::vector<int>{180, 360, 540}));
}

TEST(DirectorTick, ZombieStepIsRolledOnlyAfter1820AndBefore0600) {
    // 1100 is 18:20 and still excluded, 1101 is the first minute that rolls. The span runs over
    // midnight: 1439, 0 and 359 are inside, and 360, which is 06:00, is out again.
    const struct {
        double datetime;
        bool rolled;
    } cases[] = {{1100, false}, {1101, true}, {1200, true}, {0, true},
                 {359, true},   {360, false}, {720, false}, {1439, true}};
    constexpr int kTicks = 160;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datetime);
        TestWorld w;
        start_quiet(w);
        hold_clock(w, c.datetime);
        int zombies = 0;
        for (int i = 0; i < kTicks; ++i) {
            // Calls the timer's handler itself, so 160 ticks take 160 frames in place of 480
            // seconds of game time.
            w.things()._on_CommonTimer_timeout();
            w.frames(1);
            zombies += static_cast<int>(real(w, Layer::Creatures, "Creature_Zombie").size());
            clear_real(w, Layer::Creatures);
        }
        if (c.rolled) {
            // About 80 of 160, with a standard deviation near 6.3. The margin is generous but
            // still far from the 0 or 160 that a step never or always taken would give.
            EXPECT_NEAR(zombies, kTicks / 2.0, 30) << "1 in 2";
        } else {
            EXPECT_EQ(zombies, 0);
        }
    }
}

TEST(DirectorTick, NatureCarnivoreAndZombieStepsRollTheirOwnChancesEachTick) {
    TestWorld w;
    start_quiet(w);
    // 00:30 lies within the zombies' hours.
    hold_clock(w, 30);
    // On meadow every nature step grows exactly one plant, so counting plants counts the steps
    // taken.
    lay_surface(w, 0, 67, "Meadow_1");
    add_stand_ins(w, Layer::Creatures, "Creature_Squirrel", 2);
    constexpr int kTicks = 900;
    int plants = 0, foxes = 0, zombies = 0, both = 0;
    for (int i = 0; i < kTicks; ++i) {
        w.things()._on_CommonTimer_timeout();
        w.frames(1);
        const int p = static_cast<int>(real(w, Layer::Natures, "Nature").size());
        const int z = static_cast<int>(real(w, Layer::Creatures, "Creature_Zombie").size());
        plants += p;
        zombies += z;
        foxes += static_cast<int>(real(w, Layer::Creatures, "Creature_Fox").size());
        // Counts ticks in which both steps came up. Separate chances of one half give 900 / 4 =
        // 225; a single roll shared by the two would give about 450, or 0 if they excluded each
        // other.
        both += (p > 0 && z > 0) ? 1 : 0;
        clear_real(w, Layer::Natures);
        clear_real(w, Layer::Creatures);
    }
    EXPECT_NEAR(plants, kTicks / 2.0, 60) << "1 in 2";
    EXPECT_NEAR(zombies, kTicks / 2.0, 60) << "1 in 2";
    // About 53 foxes in 900 ticks, with a standard deviation near 7.
    EXPECT_NEAR(foxes, kTicks / 17.0, 25) << "1 in 17";
    EXPECT_NEAR(both, kTicks / 4.0, 50) << "independent of each other";
    EXPECT_TRUE(real(w, Layer::Buildings_Front, "Building").empty()) << "nobody to build";
}

}  // namespace
}  // namespace sprout::testing
