// Whole worlds set up and run through the automation driver, read back
// through its dump: the stories the game must tell by itself.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "app/Driver.hpp"

namespace sprout::testing {
namespace {

using Json = nlohmann::ordered_json;

// rfind with position 0 can match only at the start of the name, so this is a prefix test. The
// added underscore keeps a longer word from matching: Creature_Rabbit counts "Creature_Rabbit_3"
// but would not count "Creature_Rabbits_3". Dead things still in the layer are counted too.
int count_kind(const Json& layer, const std::string& kind) {
    int n = 0;
    for (const Json& t : layer) n += t["name"].get<std::string>().rfind(kind + "_", 0) == 0 ? 1 : 0;
    return n;
}

// Gives the first match in the layer's order, or null when there is none. The pointer leads into
// the caller's document, so the ScriptRun that holds it must be kept in a variable for as long as
// the pointer is used.
const Json* find_thing(const Json& layer, const std::string& kind) {
    for (const Json& t : layer) {
        if (t["name"].get<std::string>().rfind(kind + "_", 0) == 0) return &t;
    }
    return nullptr;
}

// Both ends are included: meadow(0, 70) lays 71 tiles in row 28. A from_col beyond to_col gives an
// empty script.
std::string meadow(int from_col, int to_col) {
    std::string s;
    for (int c = from_col; c <= to_col; ++c) s += "tile " + std::to_string(c) + " 28 Meadow_1\n";
    return s;
}

TEST(Scenario, MeadowWithGrassGrowsRabbitsDeerAndCats) {
    TestWorld world;
    world.start();
    std::string script = meadow(-10, 70);
    // x runs from 0 to 950 in steps of 50, which makes 20 tufts of grass over the meadow.
    for (int x = 0; x < 1000; x += 50) script += "spawn Nature_Grass_1 " + std::to_string(x) + " 448\n";
    script += "frames 1\ntimescale 16\n";
    for (int i = 0; i < 12; ++i) script += "seconds 60\ndump -\n";
    const ScriptRun run = run_script(world, script);
    int rabbits = 0, deer = 0, cats = 0;
    for (const Json& d : run.dumps) {
        // The highest count over the twelve dumps is kept for each kind, since animals that
        // appeared may be gone again by the last dump, and the kinds need not be there together.
        rabbits = std::max(rabbits, count_kind(d["layers"]["Creatures"], "Creature_Rabbit"));
        deer = std::max(deer, count_kind(d["layers"]["Creatures"], "Creature_Deer"));
        cats = std::max(cats, count_kind(d["layers"]["Creatures"], "Creature_Cat"));
    }
    EXPECT_GT(rabbits, 0);
    EXPECT_GT(deer, 0);
    EXPECT_GT(cats, 0);
}

TEST(Scenario, HungryFoxKillsRabbitsAndStopsOnceFed) {
    TestWorld world({9, 0, 0});
    world.start();
    const ScriptRun first = run_script(world,
                                 "spawn Creature_Fox 300 448\n"
                                 "spawn Creature_Rabbit 306 448\n"
                                 "spawn Creature_Rabbit 296 448\n"
                                 "frames 2\ndump -\n");
    const Json* fox = find_thing(first.dumps[0]["layers"]["Creatures"], "Creature_Fox");
    ASSERT_NE(fox, nullptr);
    // The set command below needs the thing's full name, which is known only from the dump, as the
    // script spawned it by kind.
    const std::string name = (*fox)["name"];
    // Both rabbits, 6 to the right and 4 to the left, must be targets before the hunt; otherwise a
    // surviving rabbit would prove nothing about the fox being fed.
    ASSERT_EQ((*fox)["target_list"].size(), 2u);

    const ScriptRun hunt = run_script(world, "set " + name + " stamina 20\nseconds 8\ndump -\n");
    const Json& after = hunt.dumps.back();
    const Json* fed = find_thing(after["layers"]["Creatures"], "Creature_Fox");
    ASSERT_NE(fed, nullptr);
    // One kill refills the fox, which then leaves the other rabbit alone.
    EXPECT_GE((*fed)["params"]["stamina"].get<double>(), 90.0);
    // A killed rabbit may still lie in the layer, so only those not marked dead are counted.
    int alive = 0;
    for (const Json& t : after["layers"]["Creatures"]) {
        if (t["name"].get<std::string>().rfind("Creature_Rabbit_", 0) == 0 && !t["isDead"].get<bool>()) ++alive;
    }
    EXPECT_EQ(alive, 1);
    const ScriptRun calm = run_script(world, "seconds 10\ndump -\n");
    // count_kind includes the dead, so exactly 1 means both that the killed rabbit has left the
    // layer and that the other is still there.
    EXPECT_EQ(count_kind(calm.dumps.back()["layers"]["Creatures"], "Creature_Rabbit"), 1);
}

TEST(Scenario, ZombieAtNightWalksToTheFirstHumanAndDiesAtDawn) {
    TestWorld world({23, 0, 0});
    world.start();
    // datetime counts game minutes, so 300 is 05:00. Six seconds at 0.5 s a minute bring it to
    // about 312, still before 05:20.
    const ScriptRun run = run_script(world,
                               "datetime 300\n"
                               "spawn Creature_Human_Knight 600 448\n"
                               "spawn Creature_Zombie_1 300 448\n"
                               "frames 1\n"
                               "seconds 6\ndump -\n");
    const Json* zombie = find_thing(run.dumps[0]["layers"]["Creatures"], "Creature_Zombie_1");
    ASSERT_NE(zombie, nullptr);
    EXPECT_GT((*zombie)["x"].get<double>(), 300.0);  // toward the knight
    // 05:20 comes at datetime 320: 20 game minutes of 0.5 s each.
    const ScriptRun dawn = run_script(world, "seconds 11\ndump -\n");
    const Json* dying = find_thing(dawn.dumps.back()["layers"]["Creatures"], "Creature_Zombie_1");
    // Eleven more seconds lead to about 334, past dawn. The zombie may be dying or already removed
    // by then, so its absence is accepted here and required only after the next run.
    if (dying) {
        EXPECT_TRUE((*dying)["isDead"].get<bool>());
    }
    const ScriptRun gone = run_script(world, "seconds 3\ndump -\n");
    EXPECT_EQ(find_thing(gone.dumps.back()["layers"]["Creatures"], "Creature_Zombie_1"), nullptr);
}

TEST(Scenario, BarricadeStopsAZombieUntilItFallsAndLeavesDust) {
    TestWorld world({23, 0, 0});
    world.start();
    // 1300 is 21:40. The barricade at 400 stands between the zombie at 420 and the human at 100,
    // so the way to the human is blocked.
    const ScriptRun run = run_script(world,
                               "datetime 1300\n"
                               "spawn Creature_Human_1 100 448\n"
                               "spawn Building_Barricade_1 400 448\n"
                               "spawn Creature_Zombie_1 420 448\n"
                               "frames 1\nseconds 1\ndump -\n");
    const Json* zombie = find_thing(run.dumps[0]["layers"]["Creatures"], "Creature_Zombie_1");
    ASSERT_NE(zombie, nullptr);
    EXPECT_TRUE((*zombie)["isBarricade"].get<bool>());
    const double x0 = (*zombie)["x"];
    bool dust = false;
    bool fell = false;
    double stuck_x = x0;
    // At most 200 steps of half a second, 100 seconds in all, so a barricade that never falls
    // fails the test instead of hanging it.
    for (int i = 0; i < 200 && !fell; ++i) {
        const ScriptRun step = run_script(world, "seconds 0.5\ndump -\n");
        const Json& d = step.dumps.back();
        // Looked for before fell is set, so dust in the very dump where the barricade is first
        // missing still counts.
        for (const Json& t : d["things_direct"]) dust = dust || t["name"].get<std::string>().rfind("Effect_Dust", 0) == 0;
        fell = find_thing(d["layers"]["Buildings_Front"], "Building_Barricade_1") == nullptr;
        if (!fell) {
            // Updated only while the barricade stands; steps taken after the fall would otherwise
            // spoil the comparison with x0.
            if (const Json* z = find_thing(d["layers"]["Creatures"], "Creature_Zombie_1")) stuck_x = (*z)["x"];
        }
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(dust);
    EXPECT_NEAR(stuck_x, x0, 1e-9);  // it walked on the spot while the barricade stood
}

TEST(Scenario, HouseSendsOutHumans) {
    TestWorld world({10, 0, 0});
    world.start();
    const ScriptRun run = run_script(world, "spawn Building_House_1 500 448\nframes 1\nseconds 300\ndump -\n");
    int humans = 0;
    for (const Json& t : run.dumps.back()["layers"]["Creatures"]) {
        humans += t["name"].get<std::string>().rfind("Creature_Human", 0) == 0 ? 1 : 0;
    }
    // The script spawns only the house, so every human counted here appeared during the run.
    EXPECT_GT(humans, 0);
}

std::string village_script() {
    std::string s = meadow(0, 70);
    s += "spawn Creature_Human_1 400 448\nspawn Creature_Human_1 600 448\ntimescale 16\n";
    // A dump every 80 game minutes: five game days at time scale 16.
    for (int i = 0; i < 5 * 18; ++i) s += "frames 150\ndump -\n";
    return s;
}

TEST(Scenario, VillageGrowsOverFiveDaysAndRunsTheSameTwice) {
    std::vector<Json> runs[2];
    // The reference writes each run into the array. Each turn builds its own world from the same
    // arguments and destroys it at the end, so nothing passes from the first run to the second
    // except through state outside the world.
    for (auto& dumps : runs) {
        TestWorld world({8, 0, 0}, 42);
        world.start();
        dumps = run_script(world, village_script()).dumps;
    }
    ASSERT_EQ(runs[0].size(), 90u);
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
        // These are copies, so erasing error_log takes it out of the comparison but leaves the
        // stored dumps whole.
        Json a = runs[0][i], b = runs[1][i];
        a.erase("error_log");
        b.erase("error_log");
        EXPECT_EQ(a, b) << "dump " << i;
    }
    bool bonfire = false, house = false;
    for (const Json& d : runs[0]) {
        // One dump with the building is enough, even if it is gone later. The script spawns
        // neither building, so both must come from play.
        bonfire = bonfire || find_thing(d["layers"]["Buildings_Front"], "Building_Bonfire") != nullptr;
        house = house || find_thing(d["layers"]["Buildings_Behind"], "Building_House_1") != nullptr;
    }
    EXPECT_TRUE(bonfire);
    EXPECT_TRUE(house);
}

}  // namespace
}  // namespace sprout::testing
