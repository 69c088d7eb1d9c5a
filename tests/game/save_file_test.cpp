// The save file: loading at start, rebuilding the world from it, writing it
// back, and what a broken or hostile file does.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::testing {
namespace {

using game::Json;
using game::Layer;
using game::Params;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both ends count, so the columns number 104 + 40 + 1 = 145, and with four rows that makes 580
// cells. The tile tests add one to this for a saved cell outside the block, so a change to the
// scene's ground has to be carried over here.
constexpr std::size_t kSceneCells = 145 * 4;  // columns -40 to 104, rows 28 to 31

// The names keep the order in which the layer lists its things. Callers compare them with
// ElementsAre, so a change of order fails a test just as a missing thing does.
std::vector<std::string> names_in(TestWorld& world, Layer layer) {
    std::vector<std::string> out;
    for (const game::Thing* t : world.things_of(layer)) out.push_back(t->name());
    return out;
}

// Walks the layers by index and casts the index to Layer, so the enumerators must run from 0 in
// step with kLayerNames. One child in one layer is enough for false.
bool no_things(TestWorld& world) {
    for (std::size_t i = 0; i < game::kLayerNames.size(); ++i) {
        if (world.layer(static_cast<Layer>(i)).child_count() != 0) return false;
    }
    return true;
}

// Soil is judged by tile name and row: row 28 must be Soil_1, rows 29 and 30 Soil_2, row 31
// Soil_3. The count is compared first, because the loop looks at used cells and would not notice
// one that is missing.
bool is_default_soil(TestWorld& world) {
    const engine::TileMap& map = world.game().world.ground->tile_map();
    if (map.used_count() != kSceneCells) return false;
    for (const engine::Cell& cell : map.used_cells()) {
        const char* want = cell.row == 28 ? "Soil_1" : cell.row == 31 ? "Soil_3" : "Soil_2";
        if (map.tile_set().name_of(map.get_cell(cell)) != want) return false;
    }
    return true;
}

// The order matters as well as the names: the tests compare this vector with the keys of the
// written object in sequence. Keys the game does not know follow after these.
const std::vector<std::string> kRecordKeys = {"isReviewed",       "datetime", "ground_tiles", "buildings_behind",
                                              "creatures",        "natures",  "buildings_front"};

// Reals everywhere, a key the game does not know, a thing whose name names
// no kind, a tile above the ground rows and one below them.
const char* const kHandWritten =
    R"({"isReviewed":true,"datetime":735.0,)"
    R"("ground_tiles":[{"tile_id":3.0,"pos_x":0.0,"pos_y":28.0},{"tile_id":9.0,"pos_x":1.0,"pos_y":27.0},)"
    R"({"tile_id":6.0,"pos_x":2.0,"pos_y":32.0}],)"
    R"("buildings_behind":[)"
    R"({"name":"Building_House_1_1530_77","pos_x":300.0,"pos_y":448.0,"flip_h":false,)"
    R"("params":{"hp":350.0,"point":11.0,"out_span":5.0}},)"
    R"({"name":"Building_HighTower_1530_78","pos_x":700.25,"pos_y":448.0,"flip_h":false,)"
    R"("params":{"hp":2000.5,"point":0.0}}],)"
    R"("creatures":[)"
    R"({"name":"Creature_Rabbit_957_1","pos_x":100.5,"pos_y":448.0,"flip_h":true,)"
    R"("params":{"lifespan":100.0,"hp":17.0,"stamina":90.0,"attack":3.0,"attack_span":3.0,"speed":7.0}},)"
    R"({"name":"Creature_Unicorn_957_2","pos_x":120.0,"pos_y":448.0,"flip_h":false,"params":{"hp":1.0}},)"
    R"({"name":"Creature_Human_1_957_3","pos_x":-20.0,"pos_y":448.0,"flip_h":false,)"
    R"("params":{"lifespan":400.0,"hp":140.0,"stamina":100.0,"attack":12.3,"attack_span":1.0,"speed":11.0}}],)"
    R"("natures":[{"name":"Nature_Grass_1_957_4","pos_x":600.0,"pos_y":448.0,"flip_h":true,)"
    R"("params":{"lifespan":200.0,"hp":8.0}}],)"
    R"("buildings_front":[{"name":"Building_Bonfire_957_5","pos_x":500.0,"pos_y":448.0,"flip_h":false,)"
    R"("params":{"hp":200.0,"point":0.0}}],)"
    R"("modVersion":{"note":"kept","list":[1,2.5]}})";

// The maximum hit points stand apart from the params because the file does not carry them. The
// house below is saved with hp 350 and still expects a maximum of 600.
struct Expected {
    const char* name;
    engine::Vec2 at;
    bool flip;
    Params params;
    double max_hp;
};

// Compares the layer with the expected list position by position, so the load order is part of
// what is checked.
void expect_things(TestWorld& world, Layer layer, const std::vector<Expected>& want) {
    const auto things = world.things_of(layer);
    // An ASSERT, since the loop indexes both lists by the same number. It leaves this helper but
    // not the calling test, which goes on to its next layer.
    ASSERT_EQ(things.size(), want.size()) << game::kLayerNames[static_cast<std::size_t>(layer)];
    for (std::size_t i = 0; i < want.size(); ++i) {
        const game::Thing& t = *things[i];
        EXPECT_EQ(t.name(), want[i].name);
        EXPECT_EQ(t.position, want[i].at) << t.name();
        // The record's flip_h ends up on the sprite, not on the thing itself.
        EXPECT_EQ(t.sprite()->flip_h, want[i].flip) << t.name();
        // The flag must be set on a thing that came from a file.
        EXPECT_TRUE(t.isLoad) << t.name();
        EXPECT_EQ(t.params.entries(), want[i].params.entries()) << t.name();
        EXPECT_EQ(t.max_hp, want[i].max_hp) << t.name();
    }
}

TEST(SaveFile, AHandWrittenFileIsRebuiltAsWritten) {
    TestWorld world;
    world.write_save(kHandWritten);
    game::Game& g = world.start();

    EXPECT_THAT(g.log.lines(), IsEmpty());
    EXPECT_TRUE(g.data.isReviewed());
    EXPECT_EQ(g.data.datetime(), 735.0);
    // The time counts minutes of the day: 735 is 12 * 60 + 15, hence 12 : 15.
    EXPECT_EQ(g.world.hud->date_label().text, "12 : 15");
    // A key the game does not know stays in userData with its nested content, which is what lets a
    // later save write it back.
    EXPECT_EQ(g.data.userData["modVersion"], Json::parse(R"({"note":"kept","list":[1,2.5]})"));

    // The saved hp stands as it was, with its fraction (2000.5), and is not raised to the maximum
    // of 600 or 2200.
    expect_things(world, Layer::Buildings_Behind,
                  {{"Building_House_1_1530_77", {300, 448}, false, {{"hp", 350}, {"point", 11}, {"out_span", 5}}, 600},
                   {"Building_HighTower_1530_78", {700.25, 448}, false, {{"hp", 2000.5}, {"point", 0}}, 2200}});
    // The file lists three creatures, but the unicorn names no kind, so two remain and the human
    // moves up to second place. Nothing is logged about the one left out.
    expect_things(world, Layer::Creatures,
                  {{"Creature_Rabbit_957_1",
                    {100.5, 448},
                    true,
                    {{"lifespan", 100}, {"hp", 17}, {"stamina", 90}, {"attack", 3}, {"attack_span", 3}, {"speed", 7}},
                    20},
                   {"Creature_Human_1_957_3",
                    {-20, 448},
                    false,
                    {{"lifespan", 400},
                     {"hp", 140},
                     {"stamina", 100},
                     {"attack", 12.3},
                     {"attack_span", 1},
                     {"speed", 11}},
                    140}});
    expect_things(world, Layer::Natures,
                  {{"Nature_Grass_1_957_4", {600, 448}, true, {{"lifespan", 200}, {"hp", 8}}, 8}});
    expect_things(world, Layer::Buildings_Front,
                  {{"Building_Bonfire_957_5", {500, 448}, false, {{"hp", 200}, {"point", 0}}, 200}});

    const engine::TileMap& map = g.world.ground->tile_map();
    // Tile 3 replaces what the scene held in a cell of its own top row.
    EXPECT_EQ(map.tile_set().name_of(map.get_cell({0, 28})), "Sand_1");
    EXPECT_EQ(map.tile_set().name_of(map.get_cell({1, 27})), "Snow_1") << "a saved cell above the ground rows";
    // Here -1 is what an empty cell gives. Row 32 is the first below the ground rows, so that
    // record is dropped while its two neighbours in the list are laid.
    EXPECT_EQ(map.get_cell({2, 32}), -1) << "rows below the ground rows are not laid";
}

TEST(SaveFile, SavingWritesTheRecordBackInOrderWithWholeRealsAsIntegers) {
    TestWorld world;
    world.write_save(kHandWritten);
    game::Game& g = world.start();
    g.data.save();
    const std::string text = world.read_save();

    EXPECT_THAT(text, ::testing::StartsWith(R"({"isReviewed":true,"datetime":735,"ground_tiles":[)"));
    EXPECT_THAT(text, ::testing::EndsWith(R"(,"modVersion":{"note":"kept","list":[1,2.5]}})"));
    // This works on the whole text because no string in the hand-written file holds a blank.
    EXPECT_EQ(text.find_first_of("\n\t "), std::string::npos) << "one compact object";
    // A whole real left with its fraction would show up as .0 before a comma, a brace or a
    // bracket. The file read in is full of these, so a writer that passed them through would be
    // caught.
    for (const char* fraction : {".0,", ".0}", ".0]"}) EXPECT_EQ(text.find(fraction), std::string::npos) << fraction;
    EXPECT_THAT(text, ::testing::HasSubstr(R"("pos_x":100.5,)"));

    const Json written = Json::parse(text);
    // A copy of the fixed keys with the unknown one at the end, since the writer puts its own
    // seven first.
    std::vector<std::string> keys = kRecordKeys;
    keys.emplace_back("modVersion");
    EXPECT_EQ(keys_of(written), keys);

    // The thing lists come back as they were read, less the thing of no kind.
    Json original = Json::parse(kHandWritten);
    // Index 1 is the unicorn, which was not built and so is not written.
    original["creatures"].erase(1);
    for (const char* list : {"buildings_behind", "creatures", "natures", "buildings_front"}) {
        // Json compares numbers by value, so the 350 written equals the 350.0 read. The form of
        // the numbers is checked on the text above instead.
        EXPECT_EQ(written[list], original[list]) << list;
        for (const Json& record : written[list]) {
            EXPECT_EQ(keys_of(record), (std::vector<std::string>{"name", "pos_x", "pos_y", "flip_h", "params"}));
        }
    }
    // Every used cell, in the grid's order: the cell above the ground rows comes first.
    const Json& tiles = written["ground_tiles"];
    // Of the three saved tiles, the one at 0,28 replaces a scene cell, the one at 1,27 adds a
    // cell, and the one at 2,32 is dropped: 580 + 1.
    EXPECT_EQ(tiles.size(), kSceneCells + 1);
    // The grid runs row by row, so row 27 comes before row 28. The numbers are integers here
    // though the file had 9.0, 1.0 and 27.0.
    EXPECT_EQ(tiles.front().dump(), R"({"tile_id":9,"pos_x":1,"pos_y":27})");
    // The scene's first cell, top row and leftmost column, holds tile 0. With tiles in the file
    // the default soil is not laid over the other cells.
    EXPECT_EQ(tiles.at(1).dump(), R"({"tile_id":0,"pos_x":-40,"pos_y":28})");
}

// The proof is in the bytes: the text saved from the running world must equal the text saved after
// loading it. Loaded and spawned things are mixed, so both have to go through the file without
// change.
TEST(SaveFile, SaveAndStartAgainGivesTheSameWorld) {
    TestWorld world;
    world.write_save(kHandWritten);
    world.start();
    world.spawn("Creature_Fox", 250, game::GROUND_POS);
    world.spawn("Nature_Tree_1", 800, game::GROUND_POS);
    world.spawn("Building_Barricade_3", 1000, game::GROUND_POS);
    world.spawn("Special_Bomb", 400, 100);  // tool objects are not saved
    world.frames(1);
    world.game().data.save();
    // Taken after the one frame has run. The test asks for no frames between the restart and the
    // second save, so what is compared is loading and writing, not the world moving on.
    const std::string first = world.read_save();

    world.restart();
    // A spawned thing's name is its kind plus a tail made at run time, so the test can fix just
    // the start of it. The fox was added last and must come back last.
    EXPECT_THAT(names_in(world, Layer::Creatures),
                ElementsAre("Creature_Rabbit_957_1", "Creature_Human_1_957_3", ::testing::StartsWith("Creature_Fox_")));
    EXPECT_THAT(names_in(world, Layer::Natures),
                ElementsAre("Nature_Grass_1_957_4", ::testing::StartsWith("Nature_Tree_1_")));
    // The bomb was in the world when it was saved, yet nothing of it comes back.
    EXPECT_THAT(names_in(world, Layer::Specials_Front), IsEmpty());
    world.game().data.save();
    EXPECT_EQ(world.read_save(), first);
}

// The file says 300 without a fraction, which a JSON parser reads as an integer. After loading,
// the value in userData must be a real, so code that reads the time meets one number type.
TEST(SaveFile, EveryNumberComesBackReal) {
    TestWorld world;
    world.write_save(R"({"datetime":300})");
    game::Game& g = world.start();
    EXPECT_TRUE(g.data.userData["datetime"].is_number_float());
}

// Missing keys are not an error: they take a new world's values and nothing is logged. The time
// alone comes from the file.
TEST(SaveFile, AFileWithOnlyATimeStartsANewWorldAtThatTime) {
    TestWorld world;
    world.write_save(R"({"datetime":300})");
    game::Game& g = world.start();
    EXPECT_THAT(g.log.lines(), IsEmpty());
    EXPECT_EQ(g.data.datetime(), 300.0);
    // 300 minutes are five hours exactly, and the hour is padded to two digits.
    EXPECT_EQ(g.world.hud->date_label().text, "05 : 00");
    EXPECT_TRUE(no_things(world));
    EXPECT_TRUE(is_default_soil(world));
    g.data.save();
    const Json written = Json::parse(world.read_save());
    // The file had one key; the save writes all seven.
    EXPECT_EQ(keys_of(written), kRecordKeys);
    EXPECT_EQ(written["datetime"].dump(), "300");
}

// A missing file is told apart from a broken one by the logged line, but both lead to the same
// world: time 720, which is noon, no things and default soil.
TEST(SaveFile, NoFileMeansANewWorld) {
    TestWorld world;
    game::Game& g = world.start();
    EXPECT_THAT(g.log.lines(), ElementsAre("No saved data"));
    EXPECT_EQ(g.data.datetime(), 720.0);
    EXPECT_FALSE(g.data.isReviewed());
    EXPECT_TRUE(no_things(world));
    EXPECT_TRUE(is_default_soil(world));
    g.data.save();
    const std::string text = world.read_save();
    EXPECT_THAT(text, ::testing::StartsWith(R"({"isReviewed":false,"datetime":720,"ground_tiles":[{"tile_id":0,)"));
    // With no unknown keys, buildings_front closes the object, and empty layers are written as
    // empty lists instead of being left out.
    EXPECT_THAT(text,
                ::testing::EndsWith(R"(],"buildings_behind":[],"creatures":[],"natures":[],"buildings_front":[]})"));
}

// A reset works on the data in memory alone. It puts back the time and the five lists, while the
// review flag read from the file stays true and unknown keys stay where they are.
TEST(SaveFile, ResetKeepsTheReviewFlagAndUnknownKeys) {
    TestWorld world;
    world.write_save(kHandWritten);
    game::Game& g = world.start();
    g.data.reset();
    EXPECT_EQ(g.data.datetime(), 720.0);
    EXPECT_TRUE(g.data.isReviewed());
    for (const char* list : {"ground_tiles", "buildings_behind", "creatures", "natures", "buildings_front"}) {
        EXPECT_EQ(g.data.userData[list], Json::array()) << list;
    }
    EXPECT_TRUE(g.data.userData.contains("modVersion"));
    EXPECT_EQ(world.read_save(), kHandWritten) << "the file is not touched";
}

// The text is a std::string and not a pointer because some cases hold NUL bytes, which would end a
// C string early.
struct CorruptCase {
    const char* what;
    std::string text;
};

// GoogleTest finds this by its name and the parameter's namespace. Without it a failure could
// print the raw case, which runs to 100000 brackets.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.what; }

class Corrupted : public ::testing::TestWithParam<CorruptCase> {};

// A broken file is given up as a whole. Many cases hold a readable time of 300, so the 720
// expected here shows that no part of the text is used.
TEST_P(Corrupted, LogsCorruptedDataAndStartsANewWorld) {
    TestWorld world;
    world.write_save(GetParam().text);
    game::Game& g = world.start();
    EXPECT_THAT(g.log.lines(), ElementsAre("Corrupted data"));
    EXPECT_EQ(g.data.datetime(), 720.0);
    EXPECT_FALSE(g.data.isReviewed());
    EXPECT_TRUE(no_things(world));
    EXPECT_TRUE(is_default_soil(world));
    // Running frames must not write the file. The player's broken save is still there until a save
    // is asked for.
    world.frames(2);
    EXPECT_EQ(world.read_save(), GetParam().text) << "the file stays until the next save";
    g.data.save();
    // A save after a failed load writes a complete record over the broken text.
    EXPECT_EQ(keys_of(Json::parse(world.read_save())), kRecordKeys);
}

// For a depth of 3 this gives [[[]]], which is well-formed JSON.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Texts that parse but are not an object count as corrupted too, and so does anything behind the
// closing brace, even a lone NUL. The strings with inner NULs are given their length (4 and 13),
// as they would otherwise stop at the first one. The cases are named by index because GoogleTest
// takes just letters, digits and underscores in names, and the labels have spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, Corrupted,
    ::testing::Values(CorruptCase{"cut off", std::string(kHandWritten).substr(0, 400)},
                      CorruptCase{"cut after the first key", R"({"datetime":300)"},
                      CorruptCase{"empty", ""},
                      CorruptCase{"a list", R"([{"datetime":300}])"},
                      CorruptCase{"a text", R"("datetime")"},
                      CorruptCase{"a number", "300"},
                      CorruptCase{"null", "null"},
                      CorruptCase{"two objects", R"({"datetime":300}{"datetime":400})"},
                      CorruptCase{"a number beyond any real", R"({"datetime":1e400})"},
                      CorruptCase{"binary", std::string("\x00\xff\xfe{", 4)},
                      CorruptCase{"junk after a NUL", std::string(R"({"isReviewed":false,"datetime":300})") +
                                                          std::string("\0\0{{{{garbage", 13)},
                      CorruptCase{"a NUL after the document", std::string(R"({"datetime":300})") + '\0'},
                      CorruptCase{"junk after the document", R"({"datetime":300} x)"},
                      CorruptCase{"deep brackets", std::string(100000, '[')},
                      CorruptCase{"deep braces", std::string(100000, '{')},
                      CorruptCase{"deep but closed", nested(50000)},
                      CorruptCase{"an object nesting too deep", R"({"datetime":300,"extra":)" + nested(40) + "}"}),
    [](const auto& param_info) { return "case_" + std::to_string(param_info.index); });

// The last accepted depth and the first refused one are tested side by side, so a limit that is
// off by one in either direction fails.
TEST(SaveFile, NestingUpToTheLimitLoadsAndOneLevelMoreIsCorrupted) {
    struct Case {
        std::string text;
        bool loads;
    };
    const std::string head = R"({"datetime":300,"extra":)";
    // The outer object is a level of its own: with kMaxSaveDepth - 1 lists inside it the depth is
    // exactly the limit, and with one more it is over. The third text also has an escaped quote,
    // after which the string goes on, so a depth count that took it for the end would see the
    // brackets behind it.
    const Case cases[] = {
        {head + nested(game::kMaxSaveDepth - 1) + "}", true},
        {head + nested(game::kMaxSaveDepth) + "}", false},
        {head + R"("[[[[[[[[[[{{{{{{{{{{ \" [[[[[[[[[["})", true},  // brackets in a text do not nest
    };
    // A new world for each text, so neither a file nor a log line carries over from the one
    // before.
    for (const Case& c : cases) {
        TestWorld world;
        world.write_save(c.text);
        game::Game& g = world.start();
        EXPECT_EQ(g.data.datetime(), c.loads ? 300.0 : 720.0) << c.text;
        EXPECT_EQ(g.log.lines().empty(), c.loads) << c.text;
    }
}

// The value is JSON text, pasted into the file as it stands.
struct WrongTypeCase {
    const char* key;
    const char* value;
};

void PrintTo(const WrongTypeCase& c, std::ostream* os) { *os << c.key << ": " << c.value; }

class WrongType : public ::testing::TestWithParam<WrongTypeCase> {};

// One wrong value costs that key alone. It falls back to the new world's value without a log line,
// and the rest of the file loads as usual.
TEST_P(WrongType, AKnownKeyOfTheWrongTypeKeepsTheNewWorldsValue) {
    const auto& [key, value] = GetParam();
    const bool bad_time = std::string_view(key) == "datetime";
    // Left out when the time itself is under test, so that the file has one datetime and it is the
    // bad one.
    const std::string good_time = bad_time ? "" : R"("datetime":300,)";
    TestWorld world;
    // For the key creatures this gives an object with datetime 300, a list with one grass, and
    // then the bad creatures value. For the key natures the file names that key twice, and the
    // later, bad value is the one that counts.
    world.write_save("{" + good_time + R"("natures":[{"name":"Nature_Grass_1_1_1","pos_x":50,"pos_y":448,)"
                                       R"("flip_h":false,"params":{"hp":8}}],")" +
                     key + "\":" + value + "}");
    game::Game& g = world.start();
    EXPECT_THAT(g.log.lines(), IsEmpty());
    EXPECT_EQ(g.data.userData[key], game::GlobalData::new_world()[key]);
    EXPECT_EQ(g.data.datetime(), bad_time ? 720.0 : 300.0) << "the other keys still load";
    // When natures is the key under test, its good list was overridden by the bad value, so there
    // is no grass to count.
    if (std::string_view(key) != "natures") {
        EXPECT_EQ(world.layer(Layer::Natures).child_count(), 1u);
    }
    g.data.save();
    const Json written = Json::parse(world.read_save());
    EXPECT_EQ(keys_of(written), kRecordKeys);
    // Compares the names of the types, not the values. Integers and reals are both called
    // "number", so a time written as 720 matches the real 720.0 of a new world.
    EXPECT_STREQ(written[key].type_name(), game::GlobalData::new_world()[key].type_name());
}

// There is no conversion between types: 1 is not taken for a true flag, true is not taken for a
// time, and a single creature record is not taken for a list of one.
INSTANTIATE_TEST_SUITE_P(Keys, WrongType,
                         ::testing::Values(WrongTypeCase{"datetime", R"("noon")"}, WrongTypeCase{"datetime", "null"},
                                           WrongTypeCase{"datetime", "[300]"}, WrongTypeCase{"datetime", "true"},
                                           WrongTypeCase{"isReviewed", "1"}, WrongTypeCase{"isReviewed", R"("yes")"},
                                           WrongTypeCase{"ground_tiles", "{}"}, WrongTypeCase{"ground_tiles", "5"},
                                           WrongTypeCase{"buildings_behind", "null"},
                                           WrongTypeCase{"creatures",
                                                         R"({"name":"Creature_Rabbit_1_1","pos_x":1,"pos_y":448,)"
                                                         R"("flip_h":false,"params":{}})"},
                                           WrongTypeCase{"natures", R"("Nature_Grass_1")"},
                                           WrongTypeCase{"buildings_front", "false"}));

// The cases above look at the stored value; this one looks at the ground laid from it. The record
// inside the object would be a good tile, but it must not be picked out.
TEST(WrongTypeTiles, ATileListOfTheWrongTypeLaysDefaultSoil) {
    TestWorld world;
    world.write_save(R"({"ground_tiles":{"tile_id":3,"pos_x":0,"pos_y":28}})");
    world.start();
    EXPECT_TRUE(is_default_soil(world));
}

// One mutation of a record: a key replaced by a value, or removed.
struct Mutation {
    const char* key;    // null: the whole record is replaced by `value`
    const char* value;  // null: the key is removed
};

// Writes words for null pointers, because a null const char* must not be streamed.
void PrintTo(const Mutation& m, std::ostream* os) {
    *os << (m.key ? m.key : "record") << " = " << (m.value ? m.value : "(missing)");
}

// With pos_x and "true" the good record gets a boolean position, with pos_x and null it loses the
// key, and with a null key and "5" the whole record becomes the number 5. Key and value must not
// both be null, since the first line parses the value.
Json mutated(const char* good, const Mutation& m) {
    if (!m.key) return Json::parse(m.value);
    Json record = Json::parse(good);
    if (m.value) {
        record[m.key] = Json::parse(m.value);
    } else {
        record.erase(m.key);
    }
    return record;
}

class BadThingRecord : public ::testing::TestWithParam<Mutation> {};

// The bad record stands before the good one, so the loader has to go on past it. The fox would
// load if it were left as it is, which makes the one mutation the cause of its absence.
TEST_P(BadThingRecord, IsSkippedAndTheOthersStillLoad) {
    const char* const fox = R"({"name":"Creature_Fox_1_1","pos_x":300,"pos_y":448,"flip_h":false,"params":{"hp":90}})";
    Json save = Json::object();
    save["creatures"] = Json::array({mutated(fox, GetParam()), Json::parse(R"({"name":"Creature_Rabbit_1_2",)"
                                                                           R"("pos_x":100,"pos_y":448,)"
                                                                           R"("flip_h":false,"params":{"hp":17}})")});
    TestWorld world;
    world.write_save(save.dump());
    game::Game& g = world.start();
    // A skipped record is not reported, unlike a file that cannot be read at all.
    EXPECT_THAT(g.log.lines(), IsEmpty());
    EXPECT_THAT(names_in(world, Layer::Creatures), ElementsAre("Creature_Rabbit_1_2"));
}

// The first five replace the whole record; the others take the five keys in turn, each missing
// once and then with wrong types. A 0 for flip_h is refused as well, since a number does not stand
// in for a boolean.
INSTANTIATE_TEST_SUITE_P(
    Records, BadThingRecord,
    ::testing::Values(Mutation{nullptr, "5"}, Mutation{nullptr, R"("Creature_Fox_1_1")"}, Mutation{nullptr, "[]"},
                      Mutation{nullptr, "null"}, Mutation{nullptr, "{}"}, Mutation{"name", nullptr},
                      Mutation{"name", "5"}, Mutation{"name", "null"}, Mutation{"name", R"(["Creature_Fox_1_1"])"},
                      Mutation{"pos_x", nullptr}, Mutation{"pos_x", R"("300")"}, Mutation{"pos_x", "true"},
                      Mutation{"pos_y", nullptr}, Mutation{"pos_y", "null"}, Mutation{"pos_y", "{}"},
                      Mutation{"flip_h", nullptr}, Mutation{"flip_h", "0"}, Mutation{"flip_h", R"("true")"},
                      Mutation{"params", nullptr}, Mutation{"params", "[]"}, Mutation{"params", "null"},
                      Mutation{"params", "90"}));

// A bad param is treated more mildly than a bad record: the entry goes and the thing stays. The
// params object itself must still be an object, as the cases above show.
TEST(ThingRecord, ParamsThatAreNotNumbersAreDropped) {
    TestWorld world;
    world.write_save(R"({"creatures":[{"name":"Creature_Fox_1_1","pos_x":300,"pos_y":448,"flip_h":false,)"
                     R"("params":{"hp":17,"mood":"happy","stamina":null,"lifespan":[1],"attack":{},"speed":7.5}}]})");
    world.start();
    const auto foxes = world.things_of(Layer::Creatures);
    ASSERT_EQ(foxes.size(), 1u);
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the macro.
    EXPECT_EQ(foxes[0]->params.entries(), (Params{{"hp", 17}, {"speed", 7.5}}.entries()));
    // The maximum belongs to the kind, so it is 90 although the file gives the fox 17 hp.
    EXPECT_EQ(foxes[0]->max_hp, 90);
}

class BadTileRecord : public ::testing::TestWithParam<Mutation> {};

// Column 200 lies beyond the scene's last column, 104, so a bad record that kept this place and
// was laid by mistake would add a cell and break the count.
TEST_P(BadTileRecord, IsSkippedAndTheOthersStillLoad) {
    Json save = Json::object();
    save["ground_tiles"] = Json::array({mutated(R"({"tile_id":6,"pos_x":200,"pos_y":28})", GetParam()),
                                        Json::parse(R"({"tile_id":3,"pos_x":201,"pos_y":28})")});
    TestWorld world;
    world.write_save(save.dump());
    game::Game& g = world.start();
    EXPECT_THAT(g.log.lines(), IsEmpty());
    // The scene's cells keep what they held; only the good record added a cell.
    const engine::TileMap& map = g.world.ground->tile_map();
    EXPECT_EQ(map.used_count(), kSceneCells + 1);
    for (const engine::Cell& cell : map.used_cells()) {
        const bool good = cell == engine::Cell{201, 28};
        // The scene's cells hold tile 0 in each of their rows, not just the top one, because
        // default soil is not laid when the file brings a tile.
        EXPECT_EQ(map.get_cell(cell), good ? 3 : 0) << cell.col << "," << cell.row;
    }
}

// Several numbers test the range before a conversion to int: 4294967302 is 2^32 + 6 and would turn
// into the valid tile 6 if cut to 32 bits, while 3e9 and 1e300 do not fit an int at all. Row 32 is
// the first one past the ground.
INSTANTIATE_TEST_SUITE_P(
    Records, BadTileRecord,
    ::testing::Values(Mutation{nullptr, "5"}, Mutation{nullptr, R"("Meadow_1")"}, Mutation{nullptr, "[6,200,28]"},
                      Mutation{nullptr, "null"}, Mutation{nullptr, "{}"}, Mutation{"tile_id", nullptr},
                      Mutation{"tile_id", "15"}, Mutation{"tile_id", "-1"}, Mutation{"tile_id", "[6]"},
                      Mutation{"tile_id", R"("6")"}, Mutation{"tile_id", "null"}, Mutation{"tile_id", "4294967302"},
                      Mutation{"pos_x", nullptr}, Mutation{"pos_x", R"("200")"}, Mutation{"pos_x", "3e9"},
                      Mutation{"pos_x", "-3e9"}, Mutation{"pos_x", "1e300"}, Mutation{"pos_y", nullptr},
                      Mutation{"pos_y", "32"}, Mutation{"pos_y", "1000"}, Mutation{"pos_y", "3e9"},
                      Mutation{"pos_y", "true"}));

// A directory is listed in no fixed order, so the names are sorted to make the result comparable
// with a list. Callers must give their expected names in the same order.
std::vector<std::string> files_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each real a thing holds goes out in a form that reads back to the same
// value, and short: whole values without a fraction only while they are
// exact integers, any other in the shortest exact form.
TEST(SaveFile, RealsAreWrittenShortAndReadBackExactly) {
    struct Case {
        const char* saved;
        const char* written;
    };
    // The large values lie around 2^53, where doubles stop holding each integer: 9007199254740991
    // is 2^53 - 1 and 18014398509481984 is 2^54, still exact and written in full. 1e20 is whole
    // too but shorter with an exponent. 5e-324 is the smallest positive double.
    const Case cases[] = {
        {"720.0", "720"},
        {"-3.0", "-3"},
        {"100.5", "100.5"},
        {"0.30000000000000004", "0.30000000000000004"},
        {"9000000000000002.0", "9000000000000002"},
        {"9007199254740991.0", "9007199254740991"},
        {"18014398509481984.0", "18014398509481984"},
        {"1e20", "1e+20"},
        {"1e300", "1e+300"},
        {"-1.5e300", "-1.5e+300"},
        {"5e-324", "5e-324"},
    };
    std::string params;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Builds one params object with the keys p0, p1 and so on, beginning "p0":720.0,"p1":-3.0.
        // The raw text of the case is pasted in, so the loader sees the spelling under test.
        params += (i ? ",\"p" : "\"p") + std::to_string(i) + "\":" + cases[i].saved;
    }
    TestWorld world;
    world.write_save(R"({"creatures":[{"name":"Creature_Fox_1_1","pos_x":1e300,"pos_y":448,"flip_h":false,)"
                     R"("params":{)" + params + "}}]}");
    game::Game& g = world.start();
    ASSERT_TRUE(g.data.save());
    const std::string text = world.read_save();
    EXPECT_THAT(text, ::testing::HasSubstr(R"("pos_x":1e+300,)"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The character after the number is part of the search, a comma or the closing brace for
        // the last one. Without it, a written 720.5 or 7200 would also pass for 720.
        EXPECT_THAT(text, ::testing::HasSubstr("\"p" + std::to_string(i) + "\":" + cases[i].written + (i + 1 < std::size(cases) ? "," : "}")));
    }
    // A copy, so that the comparison after the restart does not depend on a thing of the old
    // world.
    const Params loaded = world.things_of(Layer::Creatures).at(0)->params;
    world.restart();
    EXPECT_EQ(world.things_of(Layer::Creatures).at(0)->params.entries(), loaded.entries()) << "every value read back exactly";
    world.game().data.save();
    // Loading and saving a second time must give the same bytes, so a file does not drift from
    // save to save.
    EXPECT_EQ(world.read_save(), text);
}

// A stat pushed past the largest number (an attack of -1e308 on full
// stamina) is saved as that number and read back with its key.
TEST(SaveFile, AnOverflowedStatIsSavedAsTheLargestNumberAndKept) {
    TestWorld world;
    world.write_save(R"({"creatures":[{"name":"Creature_Fox_1_1","pos_x":100,"pos_y":448,"flip_h":false,)"
                     R"("params":{"stamina":1e308,"hp":-1e308}}]})");
    game::Game& g = world.start();
    // A reference into the thing itself, so the two set calls change what is saved. After the
    // restart the thing is looked up anew.
    Params& params = world.things_of(Layer::Creatures).at(0)->params;
    // 1e308 * 10 is past the largest double and gives infinity; the next line gives minus
    // infinity. JSON has no way to write either, so the save puts the largest finite number of the
    // same sign in its place.
    params.set("stamina", params.get("stamina") * 10.0);
    params.set("hp", params.get("hp") * 10.0);
    ASSERT_TRUE(g.data.save());
    const std::string text = world.read_save();
    EXPECT_THAT(text, ::testing::HasSubstr(R"("stamina":1.7976931348623157e+308)"));
    EXPECT_THAT(text, ::testing::HasSubstr(R"("hp":-1.7976931348623157e+308)"));
    world.restart();
    const Params& back = world.things_of(Layer::Creatures).at(0)->params;
    // An exact comparison is right here: the seventeen digits written identify this double.
    EXPECT_EQ(back.get("stamina"), std::numeric_limits<double>::max());
    EXPECT_EQ(back.get("hp"), -std::numeric_limits<double>::max());
}

// Every field the writer meets, in a file read and saved at once: the bytes
// are the ones the game has always written.
TEST(SaveFile, ARichWorldIsWrittenByteForByte) {
    // Built so that small differences show: keys out of order, hp given twice (3.25, the later
    // one, counts), negative zeros that come out as 0, and a time of -0.5 that is written as 1439,
    // the last minute of the day. Unknown numbers at the top level become reals, so
    // 12345678901234567890 ends in 7168, while the integers nested in "extra" keep their digits.
    const std::string saved =
        R"({"z_first":null,"isReviewed":true,"datetime":-0.5,)"
        R"("ground_tiles":[{"tile_id":4,"pos_x":-3,"pos_y":29},{"tile_id":12.0,"pos_x":7,"pos_y":26}],)"
        R"("creatures":[{"name":"Creature_Fox_1_\u00e9\"q\\","pos_x":-0.0,"pos_y":1e-7,"flip_h":true,)"
        R"("params":{"hp":0.1,"speed":-12,"hp":3.25,"big":1e300,"tiny":5e-324,"u":18446744073709551615,)"
        R"("n":-9223372036854775808,"x\ty":2}},)"
        R"({"name":"Creature_Rabbit_2_2","pos_x":123456789.125,"pos_y":448,"flip_h":false,"params":{}}],)"
        R"("buildings_front":[{"name":"Building_Bonfire_3_3","pos_x":0.30000000000000004,"pos_y":448,)"
        R"("flip_h":true,"params":{"hp":200,"point":-0.0}}],)"
        R"("natures":[{"name":"Nature_Grass_1_4_4","pos_x":9007199254740993,"pos_y":-1e20,"flip_h":false,)"
        R"("params":{"lifespan":1e-300,"hp":8}}],)"
        R"("extra":{"a":[true,false,null,-5,18446744073709551615,1.5,"t\u0001\n\\\/\u20ac",[],{}],"e":{},)"
        R"("\u00fcber":"\ud83d\ude00","bad":"x"},)"
        R"("num":-9223372036854775808,"u":12345678901234567890,"f":2.5e-8,"s":"plain"})";
    // The tile list aside, which the test below reads.
    const std::string written =
        R"({"isReviewed":true,"datetime":1439,"ground_tiles":[],"buildings_behind":[],)"
        R"("creatures":[{"name":"Creature_Fox_1_é\"q\\","pos_x":0,"pos_y":1e-07,"flip_h":true,)"
        R"("params":{"hp":3.25,"speed":-12,"big":1e+300,"tiny":5e-324,"u":18446744073709551616,)"
        R"("n":-9223372036854775808,"x\ty":2}},{"name":"Creature_Rabbit_2_2","pos_x":123456789.125,)"
        R"("pos_y":448,"flip_h":false,"params":{}}],"natures":[{"name":"Nature_Grass_1_4_4",)"
        R"("pos_x":9007199254740992,"pos_y":-1e+20,"flip_h":false,"params":{"lifespan":1e-300,"hp":8}}],)"
        R"("buildings_front":[{"name":"Building_Bonfire_3_3","pos_x":0.30000000000000004,"pos_y":448,)"
        R"("flip_h":true,"params":{"hp":200,"point":0}}],"z_first":null,"extra":{"a":[true,false,null,)"
        R"(-5,18446744073709551615,1.5,"t\u0001\n\\/€",[],{}],"e":{},"über":"😀","bad":"x"},)"
        R"("num":-9223372036854775808,"u":12345678901234567168,"f":2.5e-08,"s":"plain"})";
    TestWorld world;
    world.write_save(saved);
    game::Game& g = world.start();
    ASSERT_TRUE(g.data.save());
    std::string text = world.read_save();
    // The search text is 16 characters long, so this is the position just behind the opening
    // bracket.
    const std::size_t tiles = text.find(R"("ground_tiles":[)") + 16;
    // Tile records hold no brackets, so the next closing one ends the list.
    const std::size_t tiles_end = text.find(']', tiles);
    ASSERT_NE(tiles_end, std::string::npos);
    const std::string tile_list = text.substr(tiles, tiles_end - tiles);
    // The tile at row 26 lies above the scene's rows and comes first in the grid's order, ahead of
    // the scene's own first cell.
    EXPECT_THAT(tile_list, ::testing::StartsWith(R"({"tile_id":12,"pos_x":7,"pos_y":26},{"tile_id":0,"pos_x":-40,"pos_y":28},)"));
    // The saved tile at -3,29 takes the place of a scene cell, between neighbours that keep tile
    // 0.
    EXPECT_THAT(tile_list, ::testing::HasSubstr(R"(,{"tile_id":0,"pos_x":-4,"pos_y":29},{"tile_id":4,"pos_x":-3,"pos_y":29},)"));
    EXPECT_THAT(tile_list, ::testing::EndsWith(R"(,{"tile_id":0,"pos_x":104,"pos_y":31})"));
    // One opening brace for each record: 580 scene cells, with one of them replaced, plus the tile
    // at row 26.
    EXPECT_EQ(std::count(tile_list.begin(), tile_list.end(), '{'), static_cast<std::ptrdiff_t>(kSceneCells + 1));
    // The erase changes the text in place and returns it, leaving "ground_tiles":[] as in the
    // expected text.
    EXPECT_EQ(text.erase(tiles, tiles_end - tiles), written);
}

// The cap the loader holds a file to: a world whose text would be larger is
// not written, and the save it would have replaced still loads.
TEST(SaveFile, ATextTheLoaderWouldRefuseNeverReplacesTheSave) {
    const std::string old_save = R"({"datetime":300,"creatures":[]})";
    TestWorld world;
    world.write_save(old_save);
    game::Game& g = world.start();
    world.spawn("Creature_Fox", 500, game::GROUND_POS);
    world.frames(1);
    // What a file just under the cap holds once read: "1e15" comes back as
    // sixteen digits, so the text grows past the cap.
    game::Json numbers = game::Json::array();
    // In the file "1e15" and its comma take 5 bytes, but it is written as 1000000000000000 and a
    // comma, 17 bytes. Over 20000 numbers that is 340000 bytes instead of 100000.
    for (int i = 0; i < 20000; ++i) numbers.push_back(1e15);
    g.data.userData["numbers"] = std::move(numbers);
    // Takes off the 5 bytes for each number in their short form and 100 bytes more. The growth of
    // 240000 bytes then carries the written text well past the cap.
    g.data.userData["pad"] = std::string(game::kMaxSaveBytes - 20000 * 5 - 100, 'a');

    EXPECT_FALSE(g.data.save());
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_THAT(g.log.lines()[0], ::testing::StartsWith("Save failed"));
    EXPECT_EQ(world.read_save(), old_save) << "the old save is untouched";
    // The refused save must not leave a temporary file either.
    EXPECT_EQ(files_in(world.dir()), std::vector<std::string>{"game-data.json"});

    // Once the world is small enough again, it saves.
    g.data.userData.erase("pad");
    // Without the padding the long numbers alone fit under the cap. The failed attempt has left
    // nothing behind that blocks this one.
    EXPECT_TRUE(g.data.save());
    world.restart();
    EXPECT_THAT(world.game().log.lines(), IsEmpty());
    // The old save had an empty creature list, so the one creature shows that the new text is in
    // place.
    EXPECT_EQ(world.layer(Layer::Creatures).child_count(), 1u);
}

// A save keeps the mode its file had; a new file gets the usual one.
TEST(SaveFile, KeepsTheFilesMode) {
    // The mask keeps the permission bits and drops the file type, which stat returns in the same
    // number.
    auto mode_of = [](const std::filesystem::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    };
    // The mode 0666 shows that the mode is carried over: under the usual umask of 022 a newly
    // created file would come out as 0644.
    for (const mode_t mode : {0644, 0640, 0666, 0600}) {
        TestWorld world;
        world.write_save(R"({"datetime":300})");
        ::chmod((world.dir() / "game-data.json").c_str(), mode);
        EXPECT_TRUE(world.start().data.save());
        EXPECT_EQ(mode_of(world.dir() / "game-data.json"), mode) << std::oct << mode;
    }
    // The umask belongs to the whole process, so the old one is put back below. The check in
    // between is an EXPECT, which goes on after a failure and so still reaches that line.
    const mode_t old_mask = ::umask(027);
    TestWorld world;
    EXPECT_TRUE(world.start().data.save());
    ::umask(old_mask);
    // The mask 027 takes write from the group and everything from others: 0666 becomes 0640.
    EXPECT_EQ(mode_of(world.dir() / "game-data.json"), 0640u) << "a new file: 0666 under the umask";
}

// A save cut short by a kill leaves its temporary file; the next start and
// the next good save remove every such file, and nothing else.
TEST(SaveFile, LeftoverTemporaryFilesAreRemovedAtStartAndAfterASave) {
    TestWorld world;
    world.write_save(R"({"datetime":300})");
    // The content is a loadable save with the time 1, so reading a leftover instead of the real
    // file would show in the time checked below.
    auto touch = [&](const char* name) { std::ofstream(world.dir() / name) << R"({"datetime":1})"; };
    // What marks a leftover is the name of a save file, then .tmp- and exactly six letters or
    // digits. Files of the autosave are removed along with those of the main save.
    for (const char* name : {"game-data.json.tmp-AbC123", "game-data.json.tmp-zzzzzz", "autosave.json.tmp-0a1B2c"}) touch(name);
    // Near misses, each off in one point: no tail, five or seven characters, an underscore or a
    // dot in the tail, a wrong extension, another file name or an extra letter in front. These
    // belong to someone else and must stay.
    const std::vector<std::string> others = {"game-data.json.tmp-",       "game-data.json.tmp-abcde",
                                             "game-data.json.tmp-abcdefg", "game-data.json.tmp-ab_def",
                                             "game-data.json.tmp-ab.def",  "game-data.jsom.tmp-abcdef",
                                             "other.json.tmp-abcdef",      "xgame-data.json.tmp-abcdef",
                                             "notes.txt"};
    for (const std::string& name : others) touch(name.c_str());
    std::vector<std::string> kept = others;
    kept.emplace_back("game-data.json");
    std::sort(kept.begin(), kept.end());

    game::Game& g = world.start();
    EXPECT_EQ(g.data.datetime(), 300.0);
    EXPECT_EQ(files_in(world.dir()), kept);

    // Made after the start has done its removal, so it is the save that has to take this one away.
    touch("game-data.json.tmp-Q9q9Q9");
    EXPECT_TRUE(g.data.save());
    EXPECT_EQ(files_in(world.dir()), kept);
}

// The real file system with one system call made to fail.
enum class Fault { short_writes, create_temp, write_error, write_nothing, sync, close, rename, sync_folder };

// Calls other than the chosen one go through to the real functions, so a test can look at the
// folder afterwards and see what the save did about the failure.
class FaultyFiles : public engine::PosixFileOps {
public:
    explicit FaultyFiles(Fault f) : fault_(f) {}
    // Fails before a file is made, so there is nothing to remove in this case.
    std::optional<std::string> create_temp(const std::string& path, int& fd) override {
        if (fault_ == Fault::create_temp) return std::nullopt;
        return PosixFileOps::create_temp(path, fd);
    }
    // The results stand for an error (-1), no progress (0) and a partial write of at most 7 bytes.
    // The caller has to go on from where a short write stopped, and must give up on 0 instead of
    // trying without end.
    long write_some(int fd, const char* data, std::size_t n) override {
        if (fault_ == Fault::write_error) return -1;
        if (fault_ == Fault::write_nothing) return 0;
        if (fault_ == Fault::short_writes) return PosixFileOps::write_some(fd, data, std::min<std::size_t>(n, 7));
        return PosixFileOps::write_some(fd, data, n);
    }
    bool sync(int fd) override { return fault_ != Fault::sync && PosixFileOps::sync(fd); }
    // The real close comes first, so the descriptor is given back even when a failure is reported.
    // With the operands the other way round, the test itself would leak it.
    bool close(int fd) override { return PosixFileOps::close(fd) && fault_ != Fault::close; }
    // When this fails the real rename is not called, so the old file is still under its own name
    // and the finished temporary file has to be removed.
    bool rename(const std::string& from, const std::string& to) override {
        return fault_ != Fault::rename && PosixFileOps::rename(from, to);
    }
    bool sync_folder(const std::string& folder) override {
        return fault_ != Fault::sync_folder && PosixFileOps::sync_folder(folder);
    }

private:
    Fault fault_;
};

struct FaultCase {
    Fault fault;
    // Both what save() must return and whether the new text must be in the file afterwards.
    bool replaced;
    const char* logged;  // the start of the one line logged, or null
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << static_cast<int>(c.fault); }

class SaveFault : public ::testing::TestWithParam<FaultCase> {};

// For each failing call the file must hold either the complete old text or the complete new one,
// and must load after a restart.
TEST_P(SaveFault, TheOldFileStaysWholeUnlessTheNewOneIsInPlace) {
    const FaultCase& c = GetParam();
    const std::string old_save =
        R"({"datetime":300,"creatures":[{"name":"Creature_Rabbit_1_1","pos_x":100,"pos_y":448,"flip_h":false,)"
        R"("params":{"hp":20}}]})";
    TestWorld world;
    world.write_save(old_save);
    FaultyFiles files(c.fault);
    game::Game& g = world.start(&files);
    world.spawn("Creature_Fox", 500, game::GROUND_POS);
    world.frames(1);
    // Worked out just before the save, with no frame in between, so it is the text the save has to
    // write.
    const std::string expected_new = game::save_text(g.data.world_record());
    EXPECT_EQ(g.data.save(), c.replaced);

    if (c.logged) {
        ASSERT_EQ(g.log.lines().size(), 1u);
        EXPECT_THAT(g.log.lines()[0], ::testing::StartsWith(c.logged));
    } else {
        EXPECT_THAT(g.log.lines(), IsEmpty());
    }
    EXPECT_EQ(world.read_save(), c.replaced ? expected_new : old_save);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(world.dir())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(left, ElementsAre("game-data.json")) << "no temporary file is left behind";

    world.restart();
    EXPECT_THAT(world.game().log.lines(), IsEmpty());
    // Old and new text carry the same time, so this holds in both cases; the creature count tells
    // them apart.
    EXPECT_EQ(world.game().data.datetime(), 300.0);
    // The rabbit comes from the old file. The fox was spawned later and is there just when the new
    // text took its place.
    EXPECT_EQ(world.layer(Layer::Creatures).child_count(), c.replaced ? 2u : 1u);
}

// Short writes are normal and leave no log line. Failures up to the rename keep the old file. The
// folder is synced after the rename, when the new file is already in place, so that failure gives
// a warning and save() still returns true.
INSTANTIATE_TEST_SUITE_P(Faults, SaveFault,
                         ::testing::Values(FaultCase{Fault::short_writes, true, nullptr},
                                           FaultCase{Fault::create_temp, false, "Save failed"},
                                           FaultCase{Fault::write_error, false, "Save failed"},
                                           FaultCase{Fault::write_nothing, false, "Save failed"},
                                           FaultCase{Fault::sync, false, "Save failed"},
                                           FaultCase{Fault::close, false, "Save failed"},
                                           FaultCase{Fault::rename, false, "Save failed"},
                                           FaultCase{Fault::sync_folder, true, "Save warning"}));

}  // namespace
}  // namespace sprout::testing
