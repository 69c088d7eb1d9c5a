// The spawner: every kind by name, in new mode and rebuilt from a saved record.

#include <algorithm>
#include <cctype>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/GlobalScene.hpp"

namespace sprout::testing {
namespace {

using game::GROUND_POS;
using game::Layer;
using game::Params;

// Where a kind ends up: one of the layers, Things itself, or nowhere.
enum class Where { Buildings_Behind, Creatures, Natures, Buildings_Front, Specials_Front, Things, Refused };

// One row of the expected catalogue. params is the record a new thing starts with, while max_hp
// and max_stamina are limits the thing holds outside that record, so the tests compare them
// separately. Kinds without such limits keep the zero defaults.
struct KindCase {
    const char* kind;
    Where where;
    Params params;
    double max_hp = 0;
    double max_stamina = 0;
};

// GoogleTest finds this overload by argument type and uses it in failure messages; without it a
// row would be printed as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind; }

// hp and stamina are each used twice, as the starting value and as the limit, because a new
// creature starts full. Creature_Ogre, for example, starts with hp 480 and stamina 70, and those
// are also its max_hp and max_stamina.
KindCase creature(const char* kind, double lifespan, double hp, double stamina, double attack, double span,
                  double speed) {
    return {kind,
            Where::Creatures,
            Params{{"lifespan", lifespan},
                   {"hp", hp},
                   {"stamina", stamina},
                   {"attack", attack},
                   {"attack_span", span},
                   {"speed", speed}},
            hp,
            stamina};
}
// Plants have no stamina entry in their record, and their stamina limit is expected to be 0.
KindCase plant(const char* kind, double lifespan, double hp) {
    return {kind, Where::Natures, Params{{"lifespan", lifespan}, {"hp", hp}}, hp, 0};
}
// For buildings without out_span. The key is left out rather than set to 0, because the tests
// compare whole records and an extra entry would make them differ.
KindCase building(const char* kind, Where where, double hp) {
    return {kind, where, Params{{"hp", hp}, {"point", 0}}, hp, 0};
}
KindCase building(const char* kind, Where where, double hp, double out_span) {
    return {kind, where, Params{{"hp", hp}, {"point", 0}, {"out_span", out_span}}, hp, 0};
}
// Kinds with an empty record and no limits. The refused kinds use it too, though their stats are
// not compared since nothing is made from them.
KindCase other(const char* kind, Where where) { return {kind, where, Params{}, 0, 0}; }

constexpr Where kBehind = Where::Buildings_Behind;
constexpr Where kFront = Where::Buildings_Front;

// Every kind in catalogue order, with where it goes and what it starts with.
const std::vector<KindCase>& kind_cases() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. The order of rows matters: the catalogue test compares it position by position.
    static const std::vector<KindCase> cases = {
        other("Cloud_1", Where::Refused),
        other("Cloud_2", Where::Refused),
        creature("Creature_Bee", 80, 10, 100, 2, 2, 3),
        creature("Creature_Butterfly", 60, 5, 100, 1, 4, 3),
        creature("Creature_Camel", 280, 180, 100, 16, 3, 8),
        creature("Creature_Cat", 190, 40, 100, 8, 2, 11),
        creature("Creature_Cheetah", 290, 160, 100, 28, 1, 22),
        creature("Creature_Deer", 270, 160, 100, 14, 2, 14),
        creature("Creature_DevilRabbit", 250, 390, 60, 38, 1, 21),
        creature("Creature_Fox", 230, 90, 100, 12, 1, 12),
        creature("Creature_Human_1", 450, 140, 100, 12, 1, 11),
        creature("Creature_Human_2", 470, 180, 100, 16, 1, 11),
        creature("Creature_Human_3", 490, 260, 100, 28, 1, 12),
        creature("Creature_Human_Archer", 480, 160, 100, 32, 6, 11),
        creature("Creature_Human_Knight", 460, 380, 100, 46, 1, 15),
        creature("Creature_Human_Lady", 500, 100, 100, 8, 2, 10),
        creature("Creature_Human_Nun", 480, 100, 100, 7, 3, 10),
        creature("Creature_Human_Guru", 280, 140, 100, 36, 2, 11),
        creature("Creature_Ogre", 500, 480, 70, 54, 1, 11),
        creature("Creature_Pigeon", 130, 22, 100, 4, 2, 7),
        creature("Creature_Rabbit", 140, 20, 100, 3, 3, 7),
        creature("Creature_Samurai", 420, 170, 100, 58, 1, 11),
        creature("Creature_Snake", 130, 25, 100, 9, 2, 7),
        creature("Creature_Squirrel", 110, 18, 100, 3, 1, 12),
        creature("Creature_TRex", 540, 1100, 60, 120, 2, 13),
        creature("Creature_Wolf", 240, 130, 100, 24, 1, 13),
        creature("Creature_Zombie_1", 400, 120, 48, 12, 2, 11),
        creature("Creature_Zombie_Dog", 360, 100, 48, 22, 1, 13),
        creature("Creature_Zombie_Monster", 390, 3300, 48, 150, 2, 11),
        plant("Nature_Grass_1", 280, 8),
        plant("Nature_Flower_Red", 320, 12),
        plant("Nature_Flower_Yellow", 320, 12),
        plant("Nature_Flower_Purple", 320, 12),
        plant("Nature_Tree_1", 520, 300),
        plant("Nature_Tree_Conifer", 520, 300),
        plant("Nature_Tree_Dead", 520, 300),
        plant("Nature_Tree_Palm", 520, 300),
        plant("Nature_Cactus_1", 460, 30),
        building("Building_Bonfire", kFront, 200),
        building("Building_UnderConstruction", kBehind, 280),
        building("Building_House_1", kBehind, 600, 5),
        building("Building_House_2", kBehind, 800, 4),
        building("Building_House_3_a", kBehind, 1200, 4),
        building("Building_House_3_b", kBehind, 1200, 4),
        building("Building_House_3_c", kBehind, 1200, 4),
        building("Building_House_3_d", kBehind, 1200, 4),
        building("Building_House_3_e", kBehind, 1200, 4),
        building("Building_Windmill", kBehind, 780),
        building("Building_Cafe_1", kBehind, 720, 6),
        building("Building_Church_1", kBehind, 740, 6),
        building("Building_Statue_Rabbit", kBehind, 1400),
        building("Building_Tower", kBehind, 2500, 4),
        building("Building_HighTower", kBehind, 2200),
        building("Building_FerrisWheel", kBehind, 1600),
        building("Building_Barricade_1", kFront, 300),
        building("Building_Barricade_2", kFront, 350),
        building("Building_Barricade_3", kFront, 480),
        other("Missile_Arrow", Where::Refused),
        other("Special_Water", Where::Specials_Front),
        other("Special_Soil", Where::Specials_Front),
        other("Special_Sand", Where::Specials_Front),
        other("Special_Meadow", Where::Specials_Front),
        other("Special_Snow", Where::Specials_Front),
        other("Special_Brick", Where::Specials_Front),
        other("Special_SpeedUp", Where::Specials_Front),
        other("Special_Hunger", Where::Specials_Front),
        other("Special_Bomb", Where::Specials_Front),
        other("Special_UFO", Where::Specials_Front),
        other("Special_Virus", Where::Specials_Front),
        other("Special_ZombieVirus", Where::Specials_Front),
        other("Effect_Bombing", Where::Things),
        other("Effect_Dust", Where::Things),
    };
    return cases;
}

// Null stands for a kind that new mode refuses. The switch has no default, so a compiler that
// warns about unhandled enumerators will point here when Where grows; the return after it covers
// values outside the enumeration.
engine::Node* destination(TestWorld& world, Where where) {
    switch (where) {
        case Where::Buildings_Behind: return &world.layer(Layer::Buildings_Behind);
        case Where::Creatures: return &world.layer(Layer::Creatures);
        case Where::Natures: return &world.layer(Layer::Natures);
        case Where::Buildings_Front: return &world.layer(Layer::Buildings_Front);
        case Where::Specials_Front: return &world.layer(Layer::Specials_Front);
        case Where::Things: return &world.things();
        case Where::Refused: return nullptr;
    }
    return nullptr;
}

// Every thing in the world, wherever it lives (clouds included).
std::vector<game::Thing*> all_things(TestWorld& world) {
    // Effects are placed directly under Things, so its own children are gathered first and the
    // layers are walked separately.
    std::vector<game::Thing*> out = TestWorld::things_of(world.things());
    for (std::size_t i = 0; i < game::kLayerNames.size(); ++i) {
        // The cast relies on kLayerNames having one entry for each Layer, in the enumeration's
        // order and counted from 0.
        for (game::Thing* t : world.things_of(static_cast<Layer>(i))) out.push_back(t);
    }
    // Clouds live outside Things. Including them lets the refusal tests notice a cloud that was
    // made after all.
    for (game::Thing* t : TestWorld::things_of(*world.game().world.clouds)) out.push_back(t);
    return out;
}

TEST(SpawnerTable, CoversTheWholeCatalogueInOrder) {
    std::vector<std::string> table, catalogue;
    for (const KindCase& c : kind_cases()) table.emplace_back(c.kind);
    for (const game::KindInfo& k : game::GlobalScene::kinds()) catalogue.emplace_back(k.name);
    // Comparing vectors checks order as well as content, so a kind added to, removed from or moved
    // within the catalogue fails here until the table follows.
    EXPECT_EQ(table, catalogue);
}

class SpawnByName : public ::testing::TestWithParam<KindCase> {};

TEST_P(SpawnByName, JoinsItsLayerAtTheEndOfTheFrameWithItsStats) {
    const KindCase& c = GetParam();
    TestWorld world;
    world.start();
    // The fractions would expose any rounding of the position. Both values are exact in binary, so
    // comparing with == further down is sound.
    const engine::Vec2 at{123.5, 440.25};
    world.things().spawn(c.kind, at);
    engine::Node* home = destination(world, c.where);
    // Holds for every row given to this suite, since spawnable_cases() leaves the refused ones
    // out.
    ASSERT_NE(home, nullptr);
    // spawn() only asks for the thing; it joins its parent when the frame ends. Code that looks
    // for it in the same frame finds nothing.
    EXPECT_TRUE(TestWorld::things_of(*home).empty()) << "not before the frame ends";
    world.frames(1);

    const std::vector<game::Thing*> everything = all_things(world);
    // Counting the whole world, not just the expected layer, also catches a second copy or a side
    // product placed elsewhere.
    ASSERT_EQ(everything.size(), 1u);
    game::Thing* thing = everything[0];
    EXPECT_EQ(thing->parent(), home);
    EXPECT_EQ(thing->kind().name, c.kind);
    // MatchesRegex must match the whole name, so nothing may stand before the kind or after the
    // final digits.
    EXPECT_THAT(thing->name(), ::testing::MatchesRegex(std::string(c.kind) + "_957_[0-9]+"));
    if (std::string_view(c.kind) == "Special_UFO") {
        EXPECT_NE(thing->position, at) << "the UFO places itself";
    } else {
        EXPECT_EQ(thing->position, at);
    }
    const game::Family family = thing->family();
    // An effect has no sprite, so the checks that read one have to stay behind this test or the
    // matching family test below.
    if (family == game::Family::Effect) {
        EXPECT_EQ(thing->sprite(), nullptr);
    } else {
        EXPECT_FALSE(thing->isLoad);
        ASSERT_NE(thing->sprite(), nullptr);
    }
    // Only buildings have a fixed direction. Other kinds with a sprite are mirrored at random,
    // which NewFlip measures over many spawns.
    if (family == game::Family::Building) {
        EXPECT_FALSE(thing->sprite()->flip_h);
    }
    // The whole record is compared, so an entry too many fails just like a wrong value.
    EXPECT_EQ(thing->params.entries(), c.params.entries());
    EXPECT_EQ(thing->max_hp, c.max_hp);
    EXPECT_EQ(thing->max_stamina, c.max_stamina);
}

class RefusedByName : public ::testing::TestWithParam<std::string> {};

TEST_P(RefusedByName, MakesNothingAndDrawsNoName) {
    // Two worlds built alike give out the same unique names, so the second serves as the yardstick
    // for the first. If the refused spawn had drawn a name before giving up, the next name of the
    // first world would no longer match.
    TestWorld world, fresh;
    world.start();
    fresh.start();
    world.things().spawn(GetParam(), {100, GROUND_POS});
    world.frames(1);
    EXPECT_TRUE(all_things(world).empty());
    EXPECT_EQ(world.game().utils.create_unique_name("X"), fresh.game().utils.create_unique_name("X"));
}

// Joins the table's refused kinds (both clouds and the arrow) with names that are close to a kind
// but are none. Building_House_3, for example, is only the common beginning of the kinds ending in
// _a to _e.
std::vector<std::string> refused_names() {
    std::vector<std::string> out;
    for (const KindCase& c : kind_cases()) {
        if (c.where == Where::Refused) out.emplace_back(c.kind);
    }
    // New mode wants a kind name exactly: no groups, thing names or catalogue entries.
    for (const char* name : {"", "Creature", "Creature_Human", "Creature_Unicorn", "Creature_Rabbit_957_1",
                             "creature_bee", "Building_House_3", "Special_UFO "}) {
        out.emplace_back(name);
    }
    return out;
}

// The counterpart of the first loop in refused_names(): each table row goes to one suite or the
// other, so changing a row's where value moves its test too.
std::vector<KindCase> spawnable_cases() {
    std::vector<KindCase> out;
    for (const KindCase& c : kind_cases()) {
        if (c.where != Where::Refused) out.push_back(c);
    }
    return out;
}

// GoogleTest accepts only letters, digits and underscores in a test name, and no empty one.
// "Special_UFO " becomes "Special_UFO_", and the empty string becomes "empty".
std::string case_name(const std::string& text) {
    std::string out;
    // isalnum is undefined for negative values other than EOF, and plain char may be signed, hence
    // the cast.
    for (char ch : text) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out.empty() ? "empty" : out;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpawnByName, ::testing::ValuesIn(spawnable_cases()),
                         [](const auto& param_info) { return std::string(param_info.param.kind); });
INSTANTIATE_TEST_SUITE_P(Names, RefusedByName, ::testing::ValuesIn(refused_names()),
                         [](const auto& param_info) {
                             // The index keeps names unique even when case_name() turns two
                             // different texts into the same one.
                             return case_name(param_info.param) + "_" + std::to_string(param_info.index);
                         });

// Rebuild mode: the kind is found inside the saved name, and only creatures,
// plants and buildings are rebuilt; the layer follows the name, not the list.
struct RebuildCase {
    // The key in the save under which the record is written. It may disagree with where, which is
    // how the cases show that the name, not the list, picks the layer.
    const char* list;
    const char* name;
    Where where;
    const char* kind;  // null: skipped
    // These limits come from the catalogue, not from the record, which is the same for every case
    // and holds hp 17.
    double max_hp = 0;
    double max_stamina = 0;
};

void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.list << ": " << c.name; }

class Rebuild : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(Rebuild, FindsTheKindInTheSavedNameAndKeepsTheRecord) {
    const RebuildCase& c = GetParam();
    TestWorld world;
    // Every kind gets the same odd record: a creature would not normally have point, nor a plant
    // attack. Getting it back unchanged shows that loading neither adds missing entries nor drops
    // foreign ones. The file has to exist before start() reads it.
    world.write_save(std::string(R"({")") + c.list + R"(":[{"name":")" + c.name +
                     R"(","pos_x":210.5,"pos_y":448,"flip_h":true,"params":{"hp":17.0,"point":11,"attack":99.5}}]})");
    world.start();
    // No frame has run yet. Unlike spawned things, rebuilt ones are already in place when start()
    // returns.
    const std::vector<game::Thing*> everything = all_things(world);
    if (!c.kind) {
        EXPECT_TRUE(everything.empty());
        return;
    }
    ASSERT_EQ(everything.size(), 1u);
    const game::Thing* thing = everything[0];
    EXPECT_EQ(thing->parent(), destination(world, c.where));
    EXPECT_EQ(thing->kind().name, c.kind);
    // The saved name is kept whole, with no new unique name drawn for it.
    EXPECT_EQ(thing->name(), c.name);
    EXPECT_EQ(thing->position, (engine::Vec2{210.5, 448}));
    // A saved mirror flag is honoured for buildings as well, although a newly spawned building
    // starts unmirrored.
    EXPECT_TRUE(thing->sprite()->flip_h);
    EXPECT_TRUE(thing->isLoad);
    EXPECT_EQ(thing->params.entries(), (Params{{"hp", 17}, {"point", 11}, {"attack", 99.5}}.entries()))
        << "the saved record, unchanged";
    EXPECT_EQ(thing->max_hp, c.max_hp);
    EXPECT_EQ(thing->max_stamina, c.max_stamina);
}

// The cases cover a kind whose own name ends in a suffix (Building_House_3_e), a name with no
// numbers after it (Creature_Human_Guru), records in the wrong list (Building_House_2 under
// creatures, Creature_Fox under natures) and kinds that can be spawned but not rebuilt, such as
// Special_Bomb.
INSTANTIATE_TEST_SUITE_P(
    SavedNames, Rebuild,
    ::testing::Values(
        RebuildCase{"buildings_behind", "Building_HighTower_1530_77", kBehind, "Building_HighTower", 2200},
        RebuildCase{"buildings_behind", "Building_Tower_1530_77", kBehind, "Building_Tower", 2500},
        RebuildCase{"buildings_behind", "Building_House_3_e_000_0", kBehind, "Building_House_3_e", 1200},
        RebuildCase{"buildings_front", "Building_Barricade_2_1_2", kFront, "Building_Barricade_2", 350},
        RebuildCase{"buildings_front", "Building_Bonfire_235959_99999999", kFront, "Building_Bonfire", 200},
        RebuildCase{"creatures", "Creature_DevilRabbit_957_4213", Where::Creatures, "Creature_DevilRabbit", 390, 60},
        RebuildCase{"creatures", "Creature_Rabbit_957_4213", Where::Creatures, "Creature_Rabbit", 20, 100},
        RebuildCase{"creatures", "Creature_Human_Guru", Where::Creatures, "Creature_Human_Guru", 140, 100},
        RebuildCase{"natures", "Nature_Tree_Palm_1_2", Where::Natures, "Nature_Tree_Palm", 300},
        RebuildCase{"natures", "Nature_Flower_Purple_1_2", Where::Natures, "Nature_Flower_Purple", 12},
        RebuildCase{"creatures", "Building_House_2_1_2", kBehind, "Building_House_2", 800},
        RebuildCase{"natures", "Creature_Fox_1_2", Where::Creatures, "Creature_Fox", 90, 100},
        RebuildCase{"creatures", "Special_Bomb_1_2", Where::Refused, nullptr},
        RebuildCase{"creatures", "Special_UFO_1_2", Where::Refused, nullptr},
        RebuildCase{"creatures", "Effect_Dust_1_2", Where::Refused, nullptr},
        RebuildCase{"natures", "Cloud_1_1_2", Where::Refused, nullptr},
        RebuildCase{"creatures", "Missile_Arrow_1_2", Where::Refused, nullptr},
        RebuildCase{"creatures", "Creature_Unicorn_1_2", Where::Refused, nullptr},
        RebuildCase{"creatures", "creature_rabbit_1_2", Where::Refused, nullptr},
        RebuildCase{"creatures", "", Where::Refused, nullptr}));

// The kind of a saved name is the last creature, plant or building kind
// in the resolution order (creatures, plants, buildings, each in catalogue
// order) whose name it contains, wherever it stands.
TEST(RebuildNames, TheKindIsTheLastRebuiltKindWhoseNameTheSavedNameContains) {
    // Holds addresses of catalogue entries, so the comparison at the end is by identity:
    // resolve_saved() must return a pointer into the same table, or null when nothing matches.
    std::vector<const game::KindInfo*> order;
    for (game::Family family : {game::Family::Creature, game::Family::Nature, game::Family::Building}) {
        for (const game::KindInfo& k : game::GlobalScene::kinds()) {
            if (k.family == family) order.push_back(&k);
        }
    }
    // A plain model to compare resolve_saved() with: it tries every kind and lets later matches
    // overwrite earlier ones. Creature_Rabbit_Nature_Tree_1_5 and Nature_Tree_1_Creature_Rabbit_5
    // both give Nature_Tree_1, because plants follow creatures in order; the position within the
    // name plays no part.
    auto plain = [&](std::string_view saved) {
        const game::KindInfo* chosen = nullptr;
        for (const game::KindInfo* k : order) {
            if (saved.find(k->name) != std::string_view::npos) chosen = k;
        }
        return chosen;
    };
    // Awkward names for a faster search. In Creature_Creature_Cat_2 the match begins inside a
    // failed one, so the search must not skip past it. Creature_Human_Archer_Human_1 holds
    // Creature_Human_Archer but not Creature_Human_1, whose letters do not stand together there.
    std::vector<std::string> names = {"Creature_Rabbit_Nature_Tree_1_5", "Nature_Tree_1_Creature_Rabbit_5",
                                      "x_Creature_Cat_1_2", "Creature_Creature_Cat_2", "Creature_Human_Archer_Human_1",
                                      "Building_House_Creature_Human_1", "Creature_Human_", "Creature_",
                                      "Building_Tower_Building_HighTower", "Special_UFO_Creature_Bee_1", ""};
    for (const game::KindInfo& k : game::GlobalScene::kinds()) {
        // Each kind is tried in three forms: with a numeric tail as in a save, with a letter in
        // front so that the match does not begin at the start, and with its last character cut off
        // so that its own name no longer matches.
        names.push_back(std::string(k.name) + "_1205_3");
        names.push_back("a" + std::string(k.name));
        names.push_back(std::string(k.name).substr(0, k.name.size() - 1));
    }
    for (const std::string& name : names) {
        EXPECT_EQ(game::Things::resolve_saved(name), plain(name)) << name;
    }
}

TEST(RebuiltStats, SavedValuesStayAndLimitsComeFromTheTable) {
    TestWorld world;
    // The saved numbers differ from the catalogue on purpose. The human's attack of 40.5 and speed
    // of 14.2 are above the 28 and 12 a new one starts with, and hp 30 is far below its limit of
    // 260. Neither a reset to the starting values nor a limit taken from the saved hp would pass.
    world.write_save(R"({"buildings_behind":[{"name":"Building_House_1_1_1","pos_x":300,"pos_y":448,"flip_h":false,)"
                     R"("params":{"hp":350.0,"point":11.0,"out_span":5.0}}],)"
                     R"("creatures":[{"name":"Creature_Human_3_1_2","pos_x":400,"pos_y":448,"flip_h":false,)"
                     R"("params":{"lifespan":12.0,"hp":30.0,"stamina":77.0,"attack":40.5,"attack_span":1.0,)"
                     R"("speed":14.2}}]})");
    world.start();
    // at() throws when the layer is empty, so a failed load ends the test instead of reading past
    // the end.
    const game::Thing* house = world.things_of(Layer::Buildings_Behind).at(0);
    EXPECT_EQ(house->params.entries(), (Params{{"hp", 350}, {"point", 11}, {"out_span", 5}}.entries()));
    EXPECT_EQ(house->max_hp, 600);
    const game::Thing* human = world.things_of(Layer::Creatures).at(0);
    EXPECT_EQ(human->params.get("attack"), 40.5);
    EXPECT_EQ(human->params.get("speed"), 14.2);
    EXPECT_EQ(human->max_hp, 260);
    EXPECT_EQ(human->max_stamina, 100);
}

TEST(NewStats, EveryThingHasARecordOfItsOwn) {
    TestWorld world;
    world.start();
    world.spawn("Building_House_1", 200, GROUND_POS);
    world.spawn("Building_House_1", 400, GROUND_POS);
    world.frames(1);
    const auto houses = world.things_of(Layer::Buildings_Behind);
    ASSERT_EQ(houses.size(), 2u);
    // Both houses come from the same catalogue entry. If they shared its record instead of each
    // having a copy, this write would show up in the second house.
    houses[0]->params.set("point", 7);
    EXPECT_EQ(houses[1]->params.get("point"), 0);
}

TEST(ScatteredDrop, LandsWithinFiftyAcrossAndTwentyUpOrDown) {
    TestWorld world;
    world.start();
    // Enough drops to reach the edges. The limits further down ask for a drop in the outer tenth
    // of each side, for example x below 60 in a box from 50 to 150. With an even spread, the
    // chance that 200 drops all miss one such strip is 0.9 to the power 200, less than one in a
    // billion.
    constexpr int kDrops = 200;
    for (int i = 0; i < kDrops; ++i) world.things()._spawn_random_drop("Special_Water", 100, 200);
    world.frames(1);
    const auto drops = world.things_of(Layer::Specials_Front);
    ASSERT_EQ(drops.size(), static_cast<std::size_t>(kDrops));
    // Start values far outside the box, so the first drop replaces all four.
    double min_x = 1e9, max_x = -1e9, min_y = 1e9, max_y = -1e9;
    std::vector<std::pair<double, double>> points;
    for (const game::Thing* d : drops) {
        EXPECT_FALSE(d->isLoad);
        EXPECT_THAT(d->name(), ::testing::StartsWith("Special_Water_957_"));
        min_x = std::min(min_x, d->position.x);
        max_x = std::max(max_x, d->position.x);
        min_y = std::min(min_y, d->position.y);
        max_y = std::max(max_y, d->position.y);
        points.emplace_back(d->position.x, d->position.y);
    }
    // The hard limits of the box around (100, 200): 50 to either side and 20 up or down, edges
    // included.
    EXPECT_GE(min_x, 50.0);
    EXPECT_LE(max_x, 150.0);
    EXPECT_GE(min_y, 180.0);
    EXPECT_LE(max_y, 220.0);
    // Spread over the whole box, and drops of one frame never share a point.
    EXPECT_LT(min_x, 60.0);
    EXPECT_GT(max_x, 140.0);
    EXPECT_LT(min_y, 184.0);
    EXPECT_GT(max_y, 216.0);
    // Sorting by x and then y brings equal points next to each other, so looking at neighbours is
    // enough to find any repeat.
    std::sort(points.begin(), points.end());
    EXPECT_EQ(std::adjacent_find(points.begin(), points.end()), points.end());
}

struct FlipCase {
    const char* kind;
    Layer layer;
    bool random;  // false: never mirrored
};

void PrintTo(const FlipCase& c, std::ostream* os) { *os << c.kind; }

// Pairs each kind with a seed or with none, so the result has to hold both for one fixed random
// sequence and for a world given no seed.
class NewFlip : public ::testing::TestWithParam<std::tuple<FlipCase, std::optional<std::uint64_t>>> {};

TEST_P(NewFlip, IsACoinTossExceptForBuildings) {
    const auto& [c, seed] = GetParam();
    TestWorld world({9, 5, 7}, seed);
    world.start();
    constexpr int kSpawns = 60;
    // Places the things 20 apart, from -400 to 780, so that no two share a position.
    for (int i = 0; i < kSpawns; ++i) world.spawn(c.kind, -400.0 + 20.0 * i, GROUND_POS);
    world.frames(1);
    const auto things = world.things_of(c.layer);
    ASSERT_EQ(things.size(), static_cast<std::size_t>(kSpawns));
    const auto mirrored = std::count_if(things.begin(), things.end(), [](const game::Thing* t) {
        return t->sprite()->flip_h;
    });
    if (c.random) {
        // Sixty fair tosses give 30 on average with a standard deviation near 3.9. Accepting 16 to
        // 44 allows for almost four deviations either way, so chance seldom fails this while a
        // lopsided toss does.
        EXPECT_GT(mirrored, 15);
        EXPECT_LT(mirrored, 45);
    } else {
        // Must be exactly zero: a single mirrored building means that the random flip was applied
        // to it.
        EXPECT_EQ(mirrored, 0);
    }
}

// Combine runs each of the five kinds with both seed choices, ten tests in all. The kinds cover
// the five layers in destination(), so a flip rule that differs by layer would be noticed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NewFlip,
    ::testing::Combine(::testing::Values(FlipCase{"Creature_Rabbit", Layer::Creatures, true},
                                         FlipCase{"Nature_Grass_1", Layer::Natures, true},
                                         FlipCase{"Special_Soil", Layer::Specials_Front, true},
                                         FlipCase{"Building_House_1", Layer::Buildings_Behind, false},
                                         FlipCase{"Building_Barricade_3", Layer::Buildings_Front, false}),
                       ::testing::Values(std::optional<std::uint64_t>{1}, std::optional<std::uint64_t>{})));

TEST(RandomFlip, GivesBothValuesAboutEquallyOften) {
    TestWorld world;
    world.start();
    int mirrored = 0;
    // Asks the coin toss directly, without spawning, which makes a larger sample cheap.
    for (int i = 0; i < 1000; ++i) mirrored += world.things()._set_random_flip() ? 1 : 0;
    // A thousand fair tosses average 500 with a standard deviation near 16, so the allowed
    // distance of 70 is more than four deviations.
    EXPECT_GT(mirrored, 430);
    EXPECT_LT(mirrored, 570);
}

}  // namespace
}  // namespace sprout::testing
