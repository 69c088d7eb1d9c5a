// Village growth: humans at work on building sites, the construction ladder,
// going in through doors and the upgrades of houses, and the list of
// buildings that touch a human.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "engine/Random.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/creatures/VillageGrowth.hpp"

namespace sprout::testing {
namespace {

using game::Creature;
using game::GROUND_POS;
using game::Layer;
using game::Thing;

// --- The construction ladder ---------------------------------------------

struct LadderRow {
    // Kinds already in the village, without the number that ends a node's name; the test adds that
    // itself.
    std::vector<std::string> standing;
    // The kind the rung gives when its draw comes up 0, or outright when chance is 0. A draw that
    // misses gives Building_House_1 instead.
    const char* result;
    int chance;  // the rung's 1 in N; 0 when no draw is made
};

// Gives a village that has passed the early rungs: a first-stage house, cafe, statue, windmill and
// church stand, so the count of third-stage houses and the kinds in `more` decide what comes next.
std::vector<std::string> village(int third_stage, std::initializer_list<const char*> more = {}) {
    std::vector<std::string> out = {"Building_House_1", "Building_Cafe_1", "Building_Statue_Rabbit",
                                    "Building_Windmill", "Building_Church_1"};
    // The letter runs from a to e and then starts again, so village(9) holds a to e and then a to
    // d. The ladder has to count third-stage houses across the letters, repeats included.
    for (int i = 0; i < third_stage; ++i) out.push_back(std::string("Building_House_3_") + static_cast<char>('a' + i % 5));
    for (const char* k : more) out.push_back(k);
    return out;
}

// Rows follow the ladder from the bottom up. Three third-stage houses open the Tower, four the
// HighTower and five the FerrisWheel, and a kind that already stands is passed over. The rows just
// below a threshold, such as village(2), fall back to a first-stage house without a draw.
std::vector<LadderRow> ladder_rows() {
    const std::vector<std::string> nine_second_stage(9, "Building_House_2");
    // Nine second-stage houses and no third-stage one: the expected Building_House_1 shows that
    // second-stage houses don't count towards the Tower.
    std::vector<std::string> full_with_second = village(0);
    full_with_second.insert(full_with_second.end(), nine_second_stage.begin(), nine_second_stage.end());
    return {
        {{}, "Building_House_1", 0},
        {{"Building_House_2", "Building_House_3_a", "Building_Cafe_1", "Building_Windmill"}, "Building_House_1", 0},
        {{"Building_House_1"}, "Building_Cafe_1", 2},
        {{"Building_House_1", "Building_Statue_Rabbit", "Building_Windmill", "Building_Church_1"}, "Building_Cafe_1", 2},
        {{"Building_House_1", "Building_Cafe_1"}, "Building_Statue_Rabbit", 3},
        {{"Building_House_1", "Building_Cafe_1", "Building_Statue_Rabbit"}, "Building_Windmill", 3},
        {{"Building_House_1", "Building_Cafe_1", "Building_Statue_Rabbit", "Building_Windmill"}, "Building_Church_1", 2},
        {full_with_second, "Building_House_1", 0},
        {village(2), "Building_House_1", 0},
        {village(3), "Building_Tower", 3},
        {village(3, {"Building_HighTower"}), "Building_Tower", 3},
        {village(3, {"Building_Tower"}), "Building_House_1", 0},
        {village(4, {"Building_Tower"}), "Building_HighTower", 3},
        {village(4, {"Building_Tower", "Building_HighTower"}), "Building_House_1", 0},
        {village(5, {"Building_Tower", "Building_HighTower"}), "Building_FerrisWheel", 3},
        {village(5, {"Building_HighTower", "Building_FerrisWheel"}), "Building_Tower", 3},
        {village(5, {"Building_Tower", "Building_FerrisWheel"}), "Building_HighTower", 3},
        {village(9, {"Building_Tower", "Building_HighTower", "Building_FerrisWheel"}), "Building_House_1", 0},
    };
}

TEST(VillageLadder, FirstRungWhoseConditionHoldsDecidesWithOneDrawOfItsOwn) {
    int row_number = 0;
    for (const LadderRow& row : ladder_rows()) {
        SCOPED_TRACE("row " + std::to_string(row_number++) + ": " + row.result);
        engine::Node behind("Buildings_Behind");
        int n = 0;
        for (const std::string& kind : row.standing) {
            // The running number keeps sibling names distinct even where a kind is repeated, and
            // gives the ladder full node names, from which it must recognise the kind.
            behind.add_child(std::make_unique<engine::Node>(kind + "_957_" + std::to_string(n++)));
        }
        std::set<std::string> outcomes;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            engine::Random random(seed);
            // A twin generator with the same seed foretells the ladder's draw. If the ladder drew
            // twice, or over another range, the results or the states would part.
            engine::Random same(seed);
            const std::string got = game::construction_ladder(behind, random);
            std::string want = row.result;
            // The test on chance comes first so that the twin makes no draw on a rung without one;
            // otherwise the state comparison below would fail. With chance 3 the twin draws 0, 1
            // or 2: 0 keeps the row's result, 1 and 2 turn it into Building_House_1.
            if (row.chance > 0 && same.randi_range(0, row.chance - 1) != 0) want = "Building_House_1";
            EXPECT_EQ(got, want) << "seed " << seed;
            EXPECT_EQ(random.state(), same.state()) << "seed " << seed << ": one draw on a rung with a chance, else none";
            outcomes.insert(got);
        }
        // A rung with a chance must show both its hit and its miss within the 60 seeds. No such
        // row has Building_House_1 as its result, so the two outcomes are different names.
        const std::size_t expected_outcomes = row.chance > 0 ? 2 : 1;
        EXPECT_EQ(outcomes.size(), expected_outcomes);
    }
}

// --- Building sites ---------------------------------------------------------

// A world rebuilt with one building site, started quiet; gives the site.
Thing* start_with_site(TestWorld& w, double point, double x = 400) {
    // The save has to be written before the world starts, since the site is rebuilt from it. Its
    // hp of 280 and its points come back through params, so a test can begin one blow short of
    // completion.
    w.write_save(R"({"datetime":720,"buildings_behind":[{"name":"Building_UnderConstruction_957_1","pos_x":)" +
                 std::to_string(x) + R"(,"pos_y":448,"flip_h":false,"params":{"hp":280,"point":)" +
                 std::to_string(point) + "}}]}");
    start_quiet(w);
    // This can be null if the site was not rebuilt, so callers check it before use.
    return newest(w, "Building_UnderConstruction");
}

TEST(VillageBuild, SiteRebuiltAt29PointsBecomesAHouseAtTheNextBlow) {
    TestWorld w;
    Thing* site = start_with_site(w, 29);
    ASSERT_NE(site, nullptr);
    Creature* human = place_still<Creature>(w, "Creature_Human_1", 400);
    w.frames(1);
    ASSERT_NE(human, nullptr);
    ASSERT_EQ(names_in(human->target_list), std::vector<std::string>{site->name()});
    ASSERT_GE(human->params.get("stamina"), 50) << "not hungry: a site needs no hunger";

    // The site is destroyed during the loop, which leaves the raw pointer dangling. The reference
    // turns null at that point, and the loop reads `site` only while the reference still holds it.
    engine::NodeRef<Thing> ref(site);
    for (int f = 0; f < kFps * 3 && ref.get(); ++f) {
        // The points must stay at 29 as long as the site stands: the blow that makes 30 also
        // removes it, so 30 is not seen between frames.
        EXPECT_DOUBLE_EQ(site->params.get("point"), 29);
        w.frames(1);
    }
    ASSERT_EQ(ref.get(), nullptr) << "one attack period sees it through";
    EXPECT_EQ(human->clip(), "Attack");
    const auto houses = all_of(w, "Building_House_1");
    ASSERT_EQ(houses.size(), 1u) << "with no first-stage house standing, the ladder's first rung";
    EXPECT_EQ(houses[0]->position, (engine::Vec2{400, GROUND_POS}));
    // The house starts its own count and its own hp; neither the site's 30 points nor its 280 hp
    // carry over.
    EXPECT_DOUBLE_EQ(houses[0]->params.get("point"), 0);
    EXPECT_DOUBLE_EQ(houses[0]->params.get("hp"), 600);
    EXPECT_TRUE(all_of(w, "Building_UnderConstruction").empty());
}

TEST(VillageBuild, EachBlowAddsAPointAndPlaysDamageWithoutHurtingTheSite) {
    TestWorld w;
    Thing* site = start_with_site(w, 27);
    Creature* human = place_still<Creature>(w, "Creature_Human_3", 400);
    w.frames(1);
    ASSERT_TRUE(site && human);
    // Calling the attack directly gives exactly one blow, without waiting for the attack period.
    // Two of them go from 27 to 28 to 29, one short of the 30 that completes a site.
    human->_attack();
    EXPECT_DOUBLE_EQ(site->params.get("point"), 28);
    EXPECT_DOUBLE_EQ(site->params.get("hp"), 280);
    EXPECT_EQ(site->clip(), "Damage");
    EXPECT_EQ(human->clip(), "Attack");
    human->_attack();
    // A frame has to pass before looking for a house, because a finished site is replaced when the
    // frame runs and not inside the blow.
    w.frames(1);
    EXPECT_DOUBLE_EQ(site->params.get("point"), 29);
    EXPECT_EQ(newest(w, "Building_UnderConstruction"), site);
    EXPECT_TRUE(all_of(w, "Building_House_1").empty());
}

TEST(VillageBuild, TwoBlowsThatReach30And31InOneFrameMakeOneBuilding) {
    TestWorld w;
    Thing* site = start_with_site(w, 29);
    Creature* a = place_still<Creature>(w, "Creature_Human_1", 390);
    Creature* b = place_still<Creature>(w, "Creature_Human_2", 410);
    w.frames(1);
    ASSERT_TRUE(site && a && b);
    // Both blows land before a frame runs. The first takes the site from 29 to 30 and completes
    // it, yet the site must stay alive for the second, which takes it to 31. Completion must
    // therefore act once, or two houses would stand here.
    a->_build(*site);
    b->_build(*site);
    EXPECT_DOUBLE_EQ(site->params.get("point"), 31);
    w.frames(1);
    EXPECT_EQ(all_of(w, "Building_House_1").size(), 1u);
    EXPECT_TRUE(all_of(w, "Building_UnderConstruction").empty());
}

TEST(VillageBuild, HumanThatIsNotHungryLeavesTheSiteBehindAPlantAlone) {
    TestWorld w;
    Thing* site = start_with_site(w, 10);
    // The grass joins the human's reach first, the site after it.
    site->position.x = 900;
    w.frames(1);
    Creature* human = place_still<Creature>(w, "Creature_Human_1", 400);
    Thing* grass = place_still(w, "Nature_Grass_1", 400);
    w.frames(1);
    site->position.x = 400;
    w.frames(1);
    ASSERT_TRUE(human && grass);
    ASSERT_EQ(names_in(human->target_list), (std::vector<std::string>{grass->name(), site->name()}));

    // The grass heads the list and the human is not hungry, so the attack touches neither target;
    // the site in second place gets no blow in its stead.
    human->params.set("stamina", 100);
    human->_attack();
    EXPECT_DOUBLE_EQ(site->params.get("point"), 10);
    EXPECT_DOUBLE_EQ(grass->params.get("hp"), 8);

    // At 40 the human is hungry enough to eat. The kill takes the grass off the list at once,
    // without a frame, which leaves the site first for the next attack.
    human->params.set("stamina", 40);
    human->_attack();  // 12 on a grass of 8: a kill, and the human is fed again
    EXPECT_EQ(names_in(human->target_list), std::vector<std::string>{site->name()});
    EXPECT_DOUBLE_EQ(human->params.get("stamina"), human->max_stamina);
    human->_attack();
    EXPECT_DOUBLE_EQ(site->params.get("point"), 11) << "a site first in the list is worked on whatever the stamina";
}

// --- Doors and upgrades -------------------------------------------------------

// Calls the gate roll until the human goes in; the number of calls, or 0.
int go_in(Creature& human, Thing& building) {
    // A successful roll shows as a change in the building's points, so the value from before the
    // first roll is kept for comparison.
    const double point = building.params.get("point");
    // At 1 in 6 a roll, 400 misses in a row have a chance of about 2 in 10^32, so running out
    // means the door does not let the human in.
    for (int tries = 1; tries <= 400; ++tries) {
        human._enter_gate(building);
        // This check has to come before the one on deletion: a human who goes in is also queued
        // for deletion, and the other order would report success as 0.
        if (building.params.get("point") != point) return tries;
        if (human.is_queued_for_deletion()) return 0;  // a failed roll must leave the human outside
    }
    return 0;
}

// The count after the visit decides: a first-stage house at 11 reaches 12 and upgrades, while one
// at 12 reaches 13 and stays. Second-stage houses do the same at 18, and a count that suits the
// other stage changes nothing.
TEST(VillageGate, FirstStageHouseUpgradesAtTwelvePointsAndSecondStageAtEighteen) {
    const struct {
        const char* kind;
        double point;
        const char* becomes;  // null: stays, one point up
    } cases[] = {
        {"Building_House_1", 11, "Building_House_2"},
        {"Building_House_1", 5, nullptr},
        {"Building_House_1", 12, nullptr},  // equality, not at-least
        {"Building_House_1", 17, nullptr},
        {"Building_House_2", 17, "Building_House_3"},
        {"Building_House_2", 11, nullptr},
        {"Building_House_3_b", 17, nullptr},
        {"Building_House_3_e", 11, nullptr},
        {"Building_Cafe_1", 11, nullptr},
        {"Building_Church_1", 17, nullptr},
        {"Building_Tower", 11, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.point));
        TestWorld w;
        start_quiet(w);
        Thing* b = place_still(w, c.kind, 300);
        // The human stands 500 units from the building, so the rolls come from go_in and not from
        // touching the door.
        Creature* human = place_still<Creature>(w, "Creature_Human_1", 800);
        ASSERT_TRUE(b && human);
        b->params.set("point", c.point);
        ASSERT_GT(go_in(*human, *b), 0);
        // The old building can still be read here even when it upgrades, because it is not
        // destroyed until the frame runs. The visit that triggers the upgrade is counted on it
        // first.
        EXPECT_DOUBLE_EQ(b->params.get("point"), c.point + 1);
        EXPECT_TRUE(human->is_queued_for_deletion());
        w.frames(1);
        EXPECT_EQ(w.game().utils.get_number_of_thing("Creature_Human"), 0) << "the human has gone in";
        if (!c.becomes) {
            ASSERT_EQ(all_of(w, c.kind).size(), 1u);
            // A building that stays must not have produced a second-stage house beside it; one is
            // expected only where the case itself began as Building_House_2.
            EXPECT_EQ(all_of(w, "Building_House_2").size(), std::string(c.kind) == "Building_House_2" ? 1u : 0u);
            continue;
        }
        EXPECT_TRUE(all_of(w, c.kind).empty()) << "the old house is gone";
        // Names are matched by their beginning, so Building_House_3 finds whichever of the five
        // lettered houses was drawn.
        const auto next = all_of(w, c.becomes);
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0]->position, (engine::Vec2{300, GROUND_POS}));
        EXPECT_DOUBLE_EQ(next[0]->params.get("point"), 0);
        EXPECT_DOUBLE_EQ(next[0]->params.get("hp"), next[0]->max_hp);
    }
}

TEST(VillageGate, SecondStageHousesBecomeEachOfTheFiveThirdStageHouses) {
    std::set<std::string> kinds;
    int tries = 0, upgrades = 0;
    for (std::uint64_t world = 0; world < 4; ++world) {
        TestWorld w({9, 5, 7}, 100 + world);  // four different runs
        start_quiet(w);
        std::vector<Thing*> houses;
        for (int i = 0; i < 8; ++i) {
            // Houses stand 200 apart and each human is placed 100 to the right of its house,
            // midway to the next, to keep it clear of the doors.
            houses.push_back(place_still(w, "Building_House_2", -400.0 + 200.0 * i));
            ASSERT_NE(houses.back(), nullptr);
            houses.back()->params.set("point", 17);
        }
        for (Thing* h : houses) {
            Creature* human = place_still<Creature>(w, "Creature_Human_2", h->position.x + 100);
            ASSERT_NE(human, nullptr);
            const int n = go_in(*human, *h);
            ASSERT_GT(n, 0);
            tries += n;
            ++upgrades;
        }
        w.frames(1);
        EXPECT_TRUE(all_of(w, "Building_House_2").empty());
        const auto third = all_of(w, "Building_House_3");
        EXPECT_EQ(third.size(), 8u);
        // Cutting the name to the 18 characters of Building_House_3_a drops the number behind it,
        // so houses of one kind fall together in the set.
        for (const Thing* t : third) kinds.insert(t->name().substr(0, std::string("Building_House_3_a").size()));
    }
    // With 32 upgrades the average number of tries strays from 6 by about 1 as a standard
    // deviation, so 2.5 leaves room for chance and still tells 1 in 6 from, say, 1 in 2.
    EXPECT_NEAR(static_cast<double>(tries) / upgrades, 6.0, 2.5) << "a roll of 1 in 6 at the door";
    EXPECT_EQ(kinds, (std::set<std::string>{"Building_House_3_a", "Building_House_3_b", "Building_House_3_c",
                                            "Building_House_3_d", "Building_House_3_e"}));
}

TEST(VillageGate, EachHumanAtADoorRollsOnceAndThoseWhoGoInAreCounted) {
    TestWorld w;
    start_quiet(w);
    Thing* house = place_still(w, "Building_House_1", 400);
    ASSERT_NE(house, nullptr);
    constexpr int kHumans = 36;
    for (int i = 0; i < kHumans; ++i) w.spawn("Creature_Human_1", 400, GROUND_POS);
    w.frames(1);
    ASSERT_EQ(w.game().utils.get_number_of_thing("Creature_Human_1"), kHumans);
    // Stopping the humans keeps them in the doorway; one who walked out and back in would roll
    // again and spoil the count.
    for (Thing* h : all_of(w, "Creature_Human_1")) h->params.set("speed", 0);
    w.frames(1);
    const int left = w.game().utils.get_number_of_thing("Creature_Human_1");
    const int went_in = kHumans - left;
    EXPECT_GT(went_in, 0);
    // Six of the 36 are expected. Staying below 12 also keeps the house from upgrading, so the
    // pointer to it remains good for the checks that follow.
    EXPECT_LT(went_in, 12) << "about one in six";
    EXPECT_DOUBLE_EQ(house->params.get("point"), went_in);
    for (Thing* t : all_of(w, "Creature_Human_1")) {
        EXPECT_EQ(names_in(static_cast<Creature*>(t)->near_building_list), std::vector<std::string>{house->name()});
    }
    // The remaining humans stand in the door for 30 more frames. A roll made per frame would empty
    // the doorway almost completely, so an unchanged count shows that standing there is not
    // entering.
    w.frames(30);
    EXPECT_EQ(w.game().utils.get_number_of_thing("Creature_Human_1"), left) << "one roll per entering of the door";
    EXPECT_DOUBLE_EQ(house->params.get("point"), went_in);
}

TEST(VillageGate, NobodyGoesIntoAHighTower) {
    TestWorld w;
    start_quiet(w);
    Thing* tower = place_still(w, "Building_HighTower", 400);
    ASSERT_NE(tower, nullptr);
    // If the door did roll at 1 in 6, all 30 would stay outside with a chance of only about 0.4
    // percent.
    for (int i = 0; i < 30; ++i) w.spawn("Creature_Human_1", 390.0 + i, GROUND_POS);
    w.frames(3);
    EXPECT_EQ(w.game().utils.get_number_of_thing("Creature_Human_1"), 30);
    EXPECT_DOUBLE_EQ(tower->params.get("point"), 0);
}

// --- The near-building list ---------------------------------------------------

TEST(VillageNearBuildings, HumanListsTouchingBuildingsInOrderButNeverBonfiresOrSites) {
    TestWorld w;
    start_quiet(w);
    Creature* human = place_still<Creature>(w, "Creature_Human_1", 500);
    Thing* bonfire = place_still(w, "Building_Bonfire", 500);
    Thing* site = place_still(w, "Building_UnderConstruction", 510);
    Thing* house = place_still(w, "Building_House_1", 540);  // its body touches the human, its door does not
    Thing* barricade = place_still(w, "Building_Barricade_1", 480);
    w.frames(1);
    ASSERT_TRUE(human && bonfire && site && house && barricade);
    // The order is that in which the buildings were placed. The bonfire and the site overlap the
    // human as well and must be missing.
    EXPECT_EQ(names_in(human->near_building_list), (std::vector<std::string>{house->name(), barricade->name()}));
    EXPECT_DOUBLE_EQ(house->params.get("point"), 0);

    human->_remove_from_near_building_list(*site);
    EXPECT_EQ(human->near_building_list.size(), 2u) << "a building not in the list: nothing happens";
    // A building that goes away has to leave the list by the end of the frame, or the human would
    // keep a pointer to a destroyed building.
    house->remove_at_frame_end();
    w.frames(1);
    EXPECT_EQ(names_in(human->near_building_list), std::vector<std::string>{barricade->name()});
    human->position.x = 1000;
    w.frames(1);
    EXPECT_TRUE(human->near_building_list.empty());
}

}  // namespace
}  // namespace sprout::testing
