// Plants: start, the terrain check and turning, sending out animals, the
// once-a-second tick, blows and death, over real worlds stepped frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/natures/Nature.hpp"

namespace sprout::testing {
namespace {

using game::GROUND_POS;
using game::Layer;
using game::Nature;

// Every plant whose name contains `part`, in layer order.
std::vector<Nature*> plants(TestWorld& w, std::string_view part) {
    return all_of<Nature>(w.layer(Layer::Natures), part);
}

// The positions can be compared exactly because the tests look up a plant by the same x it was
// spawned with. A turned plant stands at its predecessor's x, so the kind in `part` is what tells
// the two apart. Null means no such plant is in the layer, which the tests use as proof that it
// has left.
Nature* plant_at(TestWorld& w, std::string_view part, double x) {
    for (Nature* p : plants(w, part)) {
        if (p->position.x == x) return p;
    }
    return nullptr;
}

// Lays a tile (or an empty cell, for an empty name) on the surface row of
// the column under x.
void set_surface(TestWorld& w, double x, std::string_view tile) {
    // Rounds down instead of truncating, since tests place plants at negative x: -0.5 belongs to
    // column -1, while a bare cast would give column 0.
    const int col = static_cast<int>(std::floor(x / game::kTileSize));
    lay_surface(w, col, col, tile);
}

// Spawns a new plant and lets it join and finish its Spawn clip.
Nature* grown(TestWorld& w, std::string_view kind, double x) {
    Nature* p = place<Nature>(w, kind, x);
    // A failed spawn is handed back as null for the caller's ASSERT_NE, so clip_frames must not
    // dereference it here.
    if (p) w.frames(clip_frames(*p, "Spawn") + 1);
    return p;
}

// Matches the whole cue name, and a cue played several times counts the same as one played once.
bool played(const std::vector<std::string>& cues, std::string_view cue) {
    return std::find(cues.begin(), cues.end(), cue) != cues.end();
}

TEST(PlantStart, NewPlantPlaysSpawnWithItsCueThenIdles) {
    TestWorld w;
    start_quiet(w);
    // Throws away the cues of the start, so an effect_add found below can come only from this
    // plant.
    w.game().global.take_played();
    w.things().spawn("Nature_Grass_1", {100, GROUND_POS});
    w.frames(1);
    Nature* grass = plant_at(w, "Nature_Grass_1", 100);
    ASSERT_NE(grass, nullptr);
    EXPECT_FALSE(grass->isLoad);
    EXPECT_EQ(grass->clip(), "Spawn");
    EXPECT_TRUE(played(w.game().global.take_played(), "effect_add"));

    // The plant has already joined and shows Spawn, so these frames run that clip out and one more
    // lets Idle take over.
    w.frames(clip_frames(*grass, "Spawn") + 1);
    EXPECT_EQ(grass->clip(), "Idle");
}

TEST(PlantStart, RebuiltPlantIdlesAtOnceWithoutCue) {
    TestWorld w;
    // The save has to exist before start_quiet, which rebuilds the world from it.
    w.write_save(R"({"natures":[{"name":"Nature_Tree_1_957_42","pos_x":200,"pos_y":448,"flip_h":true,
                    "params":{"lifespan":100,"hp":30}}]})");
    start_quiet(w);
    Nature* tree = plant_at(w, "Nature_Tree_1", 200);
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isLoad);
    EXPECT_EQ(tree->clip(), "Idle");
    EXPECT_FALSE(played(w.game().global.take_played(), "effect_add"));
    EXPECT_DOUBLE_EQ(tree->params.get("lifespan"), 100.0);
    // The saved hp is 30, so 300 shows that the limit comes from the stats of the kind and not
    // from the saved record.
    EXPECT_DOUBLE_EQ(tree->max_hp, 300.0);
}

// Twelve plants join in the same frame and their timers are read at once. The bounds hold for each
// period, and the set drops equal ones, so its size tells how many different periods were drawn.
TEST(PlantStart, OutPeriodIsDrawnOnceBetween3_8And6_2Seconds) {
    TestWorld w;
    start_quiet(w);
    for (int i = 0; i < 12; ++i) w.things().spawn("Nature_Grass_1", {i * 40.0, GROUND_POS});
    w.frames(1);
    std::set<double> periods;
    for (Nature* p : plants(w, "Nature_Grass_1")) {
        const engine::Timer* t = p->timer("AnimalOutTimer");
        ASSERT_TRUE(t->is_running());
        EXPECT_GE(t->wait_time(), 3.8);
        EXPECT_LE(t->wait_time(), 6.2);
        periods.insert(t->wait_time());
        EXPECT_DOUBLE_EQ(p->timer("LifespanTimer")->wait_time(), 1.0);
    }
    // More than half of the twelve must differ. This leaves room for a few equal draws but fails
    // if the plants share one period.
    EXPECT_GT(periods.size(), 6u) << "each plant draws its own period";
}

TEST(PlantStart, TintFollowsTheTimeOfDay) {
    TestWorld w;
    start_quiet(w);
    // Set before the plant is spawned, so the first check covers the tint it takes at its start
    // and the second one covers a change during its life.
    w.game().data.set_datetime(0);
    Nature* grass = grown(w, "Nature_Grass_1", 100);
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->sprite()->modulate, (engine::Color{0.5, 0.5, 0.5, 1.0}));
    w.game().data.set_datetime(720);
    // Emitted by hand because no frame is stepped between the change of the clock and the check.
    w.game().world.hud->signal_change_things_modulate.emit();
    EXPECT_EQ(grass->sprite()->modulate, engine::kWhite);
}

// What a change of the surface tile does to each kind: "" stays, "death"
// dies, anything else is the kind it turns into.
struct TerrainCase {
    // Serves both as the name to spawn and as the part of the name to search for afterwards.
    const char* kind;
    const char* sand;
    const char* meadow;
    const char* brick;
    const char* snow;
};
// Each turn in the table ends in Nature_Tree_1 or Nature_Tree_Dead, and the test expects the same
// lifespan of 520 and hp of 300 from both. A row that turns into a kind with other stats would
// need expected numbers of its own.
constexpr TerrainCase kTerrainCases[] = {
    {"Nature_Grass_1", "", "", "", ""},
    {"Nature_Flower_Red", "death", "", "", "death"},
    {"Nature_Flower_Yellow", "death", "", "", "death"},
    {"Nature_Flower_Purple", "death", "", "", "death"},
    {"Nature_Tree_1", "Nature_Tree_Dead", "", "", "Nature_Tree_Dead"},
    {"Nature_Tree_Conifer", "Nature_Tree_Dead", "", "", ""},
    {"Nature_Tree_Dead", "", "Nature_Tree_1", "Nature_Tree_1", ""},
    {"Nature_Tree_Palm", "", "", "", "death"},
    {"Nature_Cactus_1", "", "", "", "death"},
};

struct Terrain {
    const char* tile;
    // Picks the column of TerrainCase that holds for this tile; null means that no kind reacts.
    // For Sand_2, applying it to the Nature_Tree_1 row gives "Nature_Tree_Dead".
    const char* TerrainCase::*outcome;
};
constexpr Terrain kTerrains[] = {
    {"Sand_2", &TerrainCase::sand},   {"Meadow_1", &TerrainCase::meadow}, {"Brick_3", &TerrainCase::brick},
    {"Snow_1", &TerrainCase::snow},   {"Soil_2", nullptr},                {"", nullptr},
};

// Runs one world per tile and looks twice: right after the check, when deaths and queued removals
// already show but successors are not yet looked for, and one frame later, when the old plants
// have left and the new ones have joined.
TEST(PlantTerrain, EveryKindReactsToTheNewSurfaceTileByTheTable) {
    for (const Terrain& terrain : kTerrains) {
        SCOPED_TRACE(std::string("tile '") + terrain.tile + "'");
        TestWorld w;
        start_quiet(w);
        // One plant of each kind on soil, worn down so a turn shows fresh stats.
        std::vector<Nature*> grown_plants;
        for (std::size_t i = 0; i < std::size(kTerrainCases); ++i) {
            // The nine plants stand 200 apart, from x -400 to 1200, so that laying a tile under
            // one does not change the ground of another. The same formula finds them again after
            // the frame.
            Nature* p = grown(w, kTerrainCases[i].kind, 200.0 * static_cast<double>(i) - 400.0);
            ASSERT_NE(p, nullptr) << kTerrainCases[i].kind;
            p->params.set("hp", 3);
            // Plants grown earlier go on ticking while the later ones play Spawn, so this value
            // must outlast the remaining clips. A much smaller one could let a plant die of age
            // before the terrain check.
            p->params.set("lifespan", 7);
            grown_plants.push_back(p);
        }
        for (Nature* p : grown_plants) set_surface(w, p->position.x, terrain.tile);
        // Drops the effect_add cues of the plants just grown; otherwise the last check would find
        // one on soil too.
        w.game().global.take_played();
        // The checks take effect within this call, so the loop below can look at the results
        // without stepping a frame.
        w.game().utils.all_check_env();

        for (std::size_t i = 0; i < std::size(kTerrainCases); ++i) {
            const TerrainCase& c = kTerrainCases[i];
            SCOPED_TRACE(c.kind);
            // The null test must come first, since a null member pointer cannot be applied to the
            // row.
            const std::string outcome = terrain.outcome ? c.*terrain.outcome : "";
            Nature* p = grown_plants[i];
            if (outcome.empty()) {
                EXPECT_FALSE(p->isDead);
                EXPECT_FALSE(p->is_queued_for_deletion());
            } else if (outcome == "death") {
                EXPECT_TRUE(p->isDead);
                EXPECT_EQ(p->clip(), "Death");
                EXPECT_FALSE(p->is_queued_for_deletion()) << "a dying plant stays for 2 seconds";
            } else {
                // A turn goes around the death path: the old plant is queued for removal at once,
                // without the Death clip or the 2 seconds of a dying plant.
                EXPECT_FALSE(p->isDead) << "turning is no death";
                EXPECT_NE(p->clip(), "Death");
                EXPECT_TRUE(p->is_queued_for_deletion());
            }
        }
        w.frames(1);
        bool any_turn = false;
        for (std::size_t i = 0; i < std::size(kTerrainCases); ++i) {
            const TerrainCase& c = kTerrainCases[i];
            SCOPED_TRACE(c.kind);
            const std::string outcome = terrain.outcome ? c.*terrain.outcome : "";
            const double x = 200.0 * static_cast<double>(i) - 400.0;
            if (outcome.empty() || outcome == "death") {
                // A dying plant is still in the layer one frame later, so both outcomes expect to
                // find it here.
                ASSERT_NE(plant_at(w, c.kind, x), nullptr);
                continue;
            }
            any_turn = true;
            EXPECT_EQ(plant_at(w, c.kind, x), nullptr) << "the old plant has left";
            Nature* turned = plant_at(w, outcome, x);
            ASSERT_NE(turned, nullptr) << "turned into " << outcome;
            EXPECT_DOUBLE_EQ(turned->position.y, GROUND_POS);
            EXPECT_FALSE(turned->isLoad);
            EXPECT_FALSE(turned->isDead);
            EXPECT_EQ(turned->clip(), "Spawn");
            EXPECT_DOUBLE_EQ(turned->params.get("lifespan"), 520.0) << "fresh stats of its kind";
            EXPECT_DOUBLE_EQ(turned->params.get("hp"), 300.0);
        }
        // Sand, meadow, brick and snow each turn at least one tree, so the cue is expected there.
        // On soil and on an empty cell nothing turns, and no cue may be heard.
        EXPECT_EQ(played(w.game().global.take_played(), "effect_add"), any_turn) << "a new plant's cue";
    }
}

// The second check reaches the tree while it is already queued for removal but has not left the
// layer. If it reacted again, two dead trees would stand at the same x.
TEST(PlantTerrain, TurnedPlantHasOneSuccessorEvenWhenCheckedTwiceInAFrame) {
    TestWorld w;
    start_quiet(w);
    Nature* tree = grown(w, "Nature_Tree_1", 300);
    ASSERT_NE(tree, nullptr);
    set_surface(w, 300, "Sand_1");
    w.game().utils.all_check_env();
    w.game().utils.all_check_env();
    w.frames(1);
    EXPECT_EQ(plants(w, "Nature_Tree_Dead").size(), 1u);
    EXPECT_TRUE(plants(w, "Nature_Tree_1").empty());
}

TEST(PlantTerrain, DeadTreeComesBackOnMeadowAndTheNewTreeKeepsToItself) {
    TestWorld w;
    start_quiet(w);
    // The pointer is not kept, because this tree is removed when it turns.
    ASSERT_NE(grown(w, "Nature_Tree_Dead", 300), nullptr);
    set_surface(w, 300, "Meadow_2");
    w.game().utils.all_check_env();
    // One second is enough for the old tree to leave and for its successor to join and go through
    // its start-up check.
    w.frames(frames_for(1.0));
    ASSERT_EQ(plants(w, "Nature_Tree_1").size(), 1u);
    // The new tree ran its own check on meadow: it stays a broad-leaf tree.
    EXPECT_TRUE(plants(w, "Nature_Tree_Dead").empty());
    // A further check on the same meadow must change nothing, or the two tree kinds would keep
    // turning into each other.
    w.game().utils.all_check_env();
    w.frames(1);
    EXPECT_EQ(plants(w, "Nature_Tree_1").size(), 1u);
    EXPECT_TRUE(plants(w, "Nature_Tree_Dead").empty());
}

TEST(PlantTerrain, DyingPlantNoLongerChecksTerrain) {
    TestWorld w;
    start_quiet(w);
    Nature* tree = grown(w, "Nature_Tree_Dead", 300);
    ASSERT_NE(tree, nullptr);
    // Called before the tile changes, so the check meets a plant that is already dying. By the
    // table, brick would turn a living Nature_Tree_Dead into Nature_Tree_1.
    tree->_death();
    set_surface(w, 300, "Brick_1");
    w.game().utils.all_check_env();
    w.frames(1);
    EXPECT_TRUE(plants(w, "Nature_Tree_1").empty());
    // Comparing the pointer shows that this is the same plant and not a new one of the same kind
    // at the same x.
    ASSERT_EQ(plant_at(w, "Nature_Tree_Dead", 300), tree);
    EXPECT_EQ(tree->clip(), "Death");
}

// The start-up check runs before the plant starts its timers. The death inside it therefore stops
// nothing that lasts: the rest of the start sets both timers going, and the dying flower ages
// until it is removed.
TEST(PlantTerrain, NewFlowerOnSnowDiesInItsStartUpCheckAndTicksUntilRemoved) {
    TestWorld w;
    start_quiet(w);
    // Laid before the spawn, because the check during the plant's first frame must already find
    // snow.
    set_surface(w, 100, "Snow_3");
    w.game().global.take_played();
    w.things().spawn("Nature_Flower_Yellow", {100, GROUND_POS});
    w.frames(1);
    Nature* flower = plant_at(w, "Nature_Flower_Yellow", 100);
    ASSERT_NE(flower, nullptr);
    EXPECT_TRUE(played(w.game().global.take_played(), "effect_add"));
    EXPECT_TRUE(flower->isDead);
    EXPECT_EQ(flower->clip(), "Death");
    // Its start went on after the death: both timers run.
    EXPECT_TRUE(flower->timer("LifespanTimer")->is_running());
    EXPECT_TRUE(flower->timer("AnimalOutTimer")->is_running());

    w.frames(frames_for(1.5));
    // 1.5 seconds hold one tick of the one-second timer, which takes the lifespan from 320 to 319.
    EXPECT_DOUBLE_EQ(flower->params.get("lifespan"), 319.0);
    EXPECT_TRUE(flower->isDead);
    // Together with the 1.5 seconds above this comes to one frame short of 2 seconds, counted from
    // the frame in which the flower joined and died. The next frame must remove it.
    w.frames(frames_for(2.0) - frames_for(1.5) - 1);
    ASSERT_EQ(plant_at(w, "Nature_Flower_Yellow", 100), flower) << "still there just before 2 seconds";
    w.frames(1);
    EXPECT_EQ(plant_at(w, "Nature_Flower_Yellow", 100), nullptr) << "gone 2 seconds after its start";
    // The shortest out period is 3.8 seconds, so a plant removed after 2 seconds cannot reach its
    // first roll.
    EXPECT_EQ(w.layer(Layer::Creatures).child_count(), 0u) << "no out roll before the removal";
}

// The flower would die on sand or snow and the dead tree would turn on meadow or brick, so both
// are kinds that do react elsewhere. They go through the start-up check first and then through one
// called for the whole world.
TEST(PlantTerrain, PlantOnEmptyCellOrSoilNeverReacts) {
    TestWorld w;
    start_quiet(w);
    set_surface(w, 100, "");
    set_surface(w, 300, "Soil_3");
    w.things().spawn("Nature_Flower_Red", {100, GROUND_POS});
    w.things().spawn("Nature_Tree_Dead", {300, GROUND_POS});
    w.frames(frames_for(1.0));
    w.game().utils.all_check_env();
    w.frames(1);
    ASSERT_NE(plant_at(w, "Nature_Flower_Red", 100), nullptr);
    ASSERT_NE(plant_at(w, "Nature_Tree_Dead", 300), nullptr);
    EXPECT_FALSE(plant_at(w, "Nature_Flower_Red", 100)->isDead);
    EXPECT_FALSE(plant_at(w, "Nature_Tree_Dead", 300)->isDead);
    EXPECT_TRUE(plants(w, "Nature_Tree_1").empty());
}

// The once-a-second tick of a rebuilt grass (max_hp 8): lifespan runs down,
// hp heals up to max_hp.
struct TickCase {
    // The values written into the save, from which the plant is rebuilt; `hp_after` is the hp
    // expected after the last tick.
    double lifespan, hp;
    int ticks;
    bool dies;
    double hp_after;
};
// A tick takes 1 from the lifespan and adds 1 to hp within max_hp. In the last row three ticks
// bring hp from 2 to 5 and the lifespan from 50 to 47. Healing also happens in the tick that
// kills, so the rows that die still go from 4 to 5.
constexpr TickCase kTickCases[] = {
    {0, 4, 1, true, 5},        // saved with no life left: dies at its first tick
    {-5, 4, 1, true, 5},
    {1, 4, 1, true, 5},        // 1 - 1 = 0 is death too
    {2, 4, 1, false, 5},
    {50, 7.5, 1, false, 8},    // passing max_hp is capped
    {50, 20, 1, false, 8},     // above max_hp comes down to it
    {50, 2, 3, false, 5},
};

TEST(PlantTick, AgesAndHealsOnceASecond) {
    for (const TickCase& c : kTickCases) {
        SCOPED_TRACE("lifespan " + std::to_string(c.lifespan) + " hp " + std::to_string(c.hp));
        TestWorld w;
        w.write_save(R"({"natures":[{"name":"Nature_Grass_1_957_1","pos_x":100,"pos_y":448,"flip_h":false,"params":{"lifespan":)" +
                     std::to_string(c.lifespan) + R"(,"hp":)" + std::to_string(c.hp) + "}}]}");
        start_quiet(w);
        Nature* grass = plant_at(w, "Nature_Grass_1", 100);
        ASSERT_NE(grass, nullptr);
        // Stops one frame before the last tick, to pin the moment it falls. With 3 ticks the
        // lifespan must read 50 - 2 = 48 here and 47 a frame later; with 1 tick it is still the
        // saved value, and even a plant saved at 0 is alive.
        w.frames(frames_for(c.ticks) - 1);
        EXPECT_DOUBLE_EQ(grass->params.get("lifespan"), c.lifespan - (c.ticks - 1));
        EXPECT_FALSE(grass->isDead);
        w.frames(1);
        EXPECT_DOUBLE_EQ(grass->params.get("lifespan"), c.lifespan - c.ticks);
        EXPECT_DOUBLE_EQ(grass->params.get("hp"), c.hp_after);
        EXPECT_EQ(grass->isDead, c.dies);
    }
}

TEST(PlantDeath, DyingPlantStaysTwoSecondsWithItsTimersStopped) {
    TestWorld w;
    start_quiet(w);
    Nature* flower = grown(w, "Nature_Flower_Purple", 100);
    ASSERT_NE(flower, nullptr);
    flower->params.set("hp", 5);
    flower->_death();
    EXPECT_EQ(flower->clip(), "Death");
    EXPECT_FALSE(flower->timer("AnimalOutTimer")->is_running());
    EXPECT_FALSE(flower->timer("LifespanTimer")->is_running());
    // Read after the death and not written as a number, since the plant may already have aged
    // while it grew.
    const double lifespan = flower->params.get("lifespan");

    // The wait is split so that the second death falls halfway. If that call restarted the
    // removal, the flower would stay until 3 seconds after the first one and the last check would
    // fail.
    w.frames(frames_for(1.0));
    flower->_death();  // a second death changes nothing, not even the removal time
    flower->_damage();
    EXPECT_EQ(flower->clip(), "Death") << "a dying plant takes no blows";
    w.frames(frames_for(2.0) - frames_for(1.0) - 1);
    ASSERT_EQ(plant_at(w, "Nature_Flower_Purple", 100), flower);
    EXPECT_DOUBLE_EQ(flower->params.get("lifespan"), lifespan) << "no ageing while dying";
    EXPECT_DOUBLE_EQ(flower->params.get("hp"), 5.0) << "no healing while dying";
    EXPECT_EQ(w.game().utils.get_number_of_thing("Nature_Flower"), 1) << "counted while dying";
    w.frames(1);
    EXPECT_EQ(plant_at(w, "Nature_Flower_Purple", 100), nullptr);
}

TEST(PlantDeath, EndOfLifespanKillsThePlant) {
    TestWorld w;
    start_quiet(w);
    Nature* cactus = grown(w, "Nature_Cactus_1", 100);
    ASSERT_NE(cactus, nullptr);
    cactus->params.set("lifespan", 3);
    // Whatever the phase of the timer, 3 seconds hold three ticks, so the lifespan reaches 0. The
    // death comes at most a second before the end of this wait, so the plant is still in its 2
    // seconds of dying and the pointer can be used.
    w.frames(frames_for(3.0));
    EXPECT_TRUE(cactus->isDead);
    EXPECT_EQ(cactus->clip(), "Death");
    w.frames(frames_for(2.0));
    EXPECT_TRUE(plants(w, "Nature_Cactus").empty());
}

// Unlike Spawn, which goes over into Idle, Damage has no clip after it, so the name is empty once
// it has run out.
TEST(PlantBlow, BlowPlaysDamageAndLeavesNoClipAfterIt) {
    TestWorld w;
    start_quiet(w);
    Nature* tree = grown(w, "Nature_Tree_Palm", 100);
    ASSERT_NE(tree, nullptr);
    tree->_damage();
    EXPECT_EQ(tree->clip(), "Damage");
    w.frames(clip_frames(*tree, "Damage") + 1);
    EXPECT_EQ(tree->clip(), "") << "nothing plays after Damage";
    EXPECT_FALSE(tree->isDead);
}

// Sending out animals, by group. Each plant stands alone on its terrain;
// every animal that comes out is recorded and taken out of the world at once
// so the animals do not act on one another.
struct OutCase {
    const char* plant;
    const char* tile;
    // The exact set of kinds that must come out: each at least once, and no other. The order does
    // not matter.
    std::vector<const char*> animals;
    // Smaller y is higher up: these animals must appear 10 to 50 above GROUND_POS, the others
    // exactly on it.
    bool in_air;
    int chance;  // N of the 1-in-N roll; 0: never sends out
};

struct Sent {
    std::string kind;
    engine::Vec2 at;
};

// The rolls are random, so the count is checked against a range around its expected value. Twenty
// plants with periods of 5 seconds make 20 * 54 = 1080 rolls in 270 seconds; at 1 in 49 that is
// about 22 animals, and 12 to 35 pass.
TEST(PlantSendOut, EachGroupSendsOutItsAnimalsByItsRoll) {
    const std::vector<OutCase> cases = {
        {"Nature_Grass_1", "Meadow_1", {"Creature_Cat", "Creature_Rabbit", "Creature_Deer"}, false, 49},
        {"Nature_Flower_Red", "Meadow_2", {"Creature_Bee", "Creature_Butterfly"}, true, 55},
        {"Nature_Tree_1", "Meadow_3", {"Creature_Pigeon", "Creature_Rabbit", "Creature_Squirrel"}, false, 45},
        {"Nature_Cactus_1", "Sand_1", {"Creature_Camel"}, false, 51},
        {"Nature_Tree_Dead", "Soil_1", {}, false, 0},
        {"Nature_Tree_Conifer", "Snow_1", {}, false, 0},
        {"Nature_Tree_Palm", "Sand_2", {}, false, 0},
    };
    constexpr int kPlants = 20;
    constexpr double kSeconds = 270.0;  // inside the shortest lifespan (grass, 280)
    for (const OutCase& c : cases) {
        SCOPED_TRACE(c.plant);
        TestWorld w;
        start_quiet(w);
        w.game().tree.set_time_scale(16);
        std::vector<double> xs;
        for (int i = 0; i < kPlants; ++i) {
            const double x = -500.0 + 100.0 * i;
            set_surface(w, x, c.tile);
            w.things().spawn(c.plant, {x, GROUND_POS});
            xs.push_back(x);
        }
        // The plants must have joined before their timers are read, since the period is drawn at
        // the start.
        w.frames(1);
        ASSERT_EQ(plants(w, c.plant).size(), static_cast<std::size_t>(kPlants));
        double rolls = 0;
        // Only whole periods end in a roll: a period of 3.8 seconds gives 71 of them, one of 6.2
        // seconds gives 43.
        for (Nature* p : plants(w, c.plant)) rolls += std::floor(kSeconds / p->timer("AnimalOutTimer")->wait_time());

        std::vector<Sent> sent;
        // Each frame advances the game by 16 times its usual step, so a sixteenth of the frames
        // covers the same game time.
        const int frames = static_cast<int>(kSeconds * kFps / 16.0);
        engine::Node& creatures = w.layer(Layer::Creatures);
        for (int f = 0; f < frames; ++f) {
            w.frames(1);
            // Detaching shortens the list, so the first child is taken until none is left. Name
            // and position are read before the animal is freed.
            while (creatures.child_count() > 0) {
                engine::Node* animal = creatures.child(0);
                const std::string name = animal->name();
                // Cuts the name at its second underscore, so "Creature_Cat_957_42" is recorded as
                // "Creature_Cat".
                sent.push_back({name.substr(0, name.find('_', name.find('_') + 1)), animal->position});
                w.game().tree.free_detached(animal->detach());
            }
        }
        // The expected count assumes that all plants rolled for the whole time.
        EXPECT_EQ(plants(w, c.plant).size(), static_cast<std::size_t>(kPlants)) << "no plant died on the way";

        // Has to leave before the division below, as a chance of 0 stands for no roll at all.
        if (c.chance == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        const double expected = rolls / c.chance;
        EXPECT_GT(static_cast<double>(sent.size()), expected * 0.5);
        EXPECT_LT(static_cast<double>(sent.size()), expected * 1.6);
        std::map<std::string, int> by_kind;
        for (const Sent& s : sent) {
            ++by_kind[s.kind];
            const bool near_a_plant = std::any_of(xs.begin(), xs.end(), [&](double x) { return std::fabs(s.at.x - x) <= 50.0; });
            EXPECT_TRUE(near_a_plant) << s.kind << " at x " << s.at.x;
            if (c.in_air) {
                EXPECT_GE(s.at.y, GROUND_POS - 50.0) << s.kind;
                EXPECT_LE(s.at.y, GROUND_POS - 10.0) << s.kind;
            } else {
                EXPECT_DOUBLE_EQ(s.at.y, GROUND_POS) << s.kind;
            }
        }
        std::set<std::string> kinds;
        for (const auto& [kind, n] : by_kind) kinds.insert(kind);
        EXPECT_EQ(kinds, std::set<std::string>(c.animals.begin(), c.animals.end()));
    }
}

}  // namespace
}  // namespace sprout::testing
