// The automation driver run in-process: its commands, its errors and its dump.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "app/Driver.hpp"
#include "app/Options.hpp"
#include "game/scenes/Things.hpp"

namespace sprout::testing {
namespace {

using Json = nlohmann::ordered_json;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Feeds short scripts to a started TestWorld and reads the results from parsed dumps, the game
// tree's frame counter, the save file or the ScriptError thrown. Most tests go through run_script,
// which takes the whole text at once; two build app::Driver themselves, to step next() and
// after_frame() by hand. A spawn needs a frame before a dump or save can show it, so scripts that
// look for a spawned thing put `frames 1` in between. The option tests need no world and call the
// command-line parser directly. Tables of cases, such as the struct below, drive the parameterized
// tests.
struct FramesCase {
    const char* script;
    std::int64_t frames;
};

// Carries a FramesCase into the test below; each case runs with a world of its own, so the frame
// counter starts from 0 every time.
class DriverFrames : public ::testing::TestWithParam<FramesCase> {};

// Seconds become frames at 60 a second, rounded to the nearest whole frame: 0.01 s is 0.6 of a
// frame and runs 1, while 0.008 s is 0.48 and runs none. Counts add up over lines, so `frames 3`
// and `frames 4` end at 7.
TEST_P(DriverFrames, RunWholeFramesOfOneSixtiethOfASecond) {
    TestWorld world;
    world.start();
    // The newline before `dump` matters: the last case ends in the comment `#frames 5`, which
    // would otherwise swallow the dump command and leave no dump to read.
    const ScriptRun r = run_script(world, std::string(GetParam().script) + "\ndump -\n");
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0]["frame"], GetParam().frames);
    EXPECT_EQ(world.game().tree.frame(), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Scripts, DriverFrames,
                         ::testing::Values(FramesCase{"frames 10", 10}, FramesCase{"frames 0", 0},
                                           FramesCase{"frames 3\nframes 4", 7}, FramesCase{"seconds 0.5", 30},
                                           FramesCase{"seconds 1.5", 90}, FramesCase{"seconds 0.01", 1},
                                           FramesCase{"seconds 0.008", 0}, FramesCase{"seconds 0", 0},
                                           FramesCase{"# a comment\n\n   frames 2   \n#frames 5", 2}));

// The two dumps stand on either side of a single frame. The first finds both layers empty although
// the spawn commands have run; the second finds the rabbit at the position the script gave, still
// in its Spawn clip.
TEST(Driver, ASpawnShowsInTheDumpOnlyAfterTheNextFrame) {
    TestWorld world;
    world.start();
    const ScriptRun r = run_script(world,
                                   "spawn Creature_Rabbit 100 448\n"
                                   "spawn Special_UFO\n"
                                   "dump -\n"
                                   "frames 1\n"
                                   "dump -\n");
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_THAT(r.dumps[0]["layers"]["Creatures"], IsEmpty());
    EXPECT_THAT(r.dumps[0]["layers"]["Specials_Front"], IsEmpty());
    const Json& rabbits = r.dumps[1]["layers"]["Creatures"];
    // An assertion that stops the test, since the lines after it index the first element, and
    // indexing past the end of a const Json array is undefined.
    ASSERT_EQ(rabbits.size(), 1u);
    // Only the start of the name is compared; what follows the last underscore is left open.
    EXPECT_THAT(rabbits[0]["name"].get<std::string>(), StartsWith("Creature_Rabbit_957_"));
    // The JSON library compares numbers by value, so a whole number here also matches a coordinate
    // stored as a floating-point 100.0.
    EXPECT_EQ(rabbits[0]["x"], 100);
    EXPECT_EQ(rabbits[0]["y"], 448);
    EXPECT_EQ(rabbits[0]["isLoad"], false);
    EXPECT_EQ(rabbits[0]["clip"], "Spawn");
    EXPECT_EQ(rabbits[0]["params"]["hp"], 20);
    EXPECT_EQ(rabbits[0]["max_hp"], 20);
    EXPECT_EQ(rabbits[0]["max_stamina"], 100);
    EXPECT_EQ(r.dumps[1]["layers"]["Specials_Front"].size(), 1u);
}

// The README promises an error for a kind no script may spawn; every name
// --list-kinds prints is taken.
TEST(Driver, AKindTheSpawnerRefusesIsAnErrorWithItsLine) {
    // An unknown creature, a cloud and a known name in the wrong letter case. Each gets a new
    // world because the error ends its script.
    for (const char* kind : {"Creature_Unicorn", "Cloud_1", "creature_rabbit"}) {
        TestWorld world;
        world.start();
        try {
            run_script(world, std::string("frames 1\nspawn ") + kind + " 1 448\nframes 1\n");
            // Records the failure and goes on to the next kind, where FAIL would leave the whole
            // test at the first one.
            ADD_FAILURE() << kind << ": no error";
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(e.line_number, 2) << kind;
            EXPECT_THAT(e.what(), HasSubstr(kind));
        }
    }
    TestWorld world;
    world.start();
    std::string script;
    // One script spawns every listed kind, so a single refused name throws and fails the test.
    // Special_UFO is written without a position, the others with x and y. The closing `frames 1`
    // matters, as spawned things appear only with the next frame.
    for (const std::string_view kind : game::Things::new_kind_names()) {
        script += kind == "Special_UFO" ? "spawn Special_UFO\n" : "spawn " + std::string(kind) + " 500 448\n";
    }
    EXPECT_NO_THROW(run_script(world, script + "frames 1\n"));
    // Guards the loop above: with an empty list the script would spawn nothing and pass without
    // testing anything.
    EXPECT_GE(game::Things::new_kind_names().size(), 20u);
}

// As a dump to a bad path: the script stops at the screenshot's line.
TEST(Driver, AScreenshotThatCannotBeWrittenIsAnErrorWithItsLine) {
    TestWorld world;
    world.start();
    std::istringstream in("frames 1\nscreenshot /nonexistent/shot.png\nframes 1\n");
    std::vector<std::string> asked;
    // The first callback stands for the screenshot writer: it notes the path it was asked for and
    // returns false to report failure. The second is left empty. `asked` is captured by reference
    // and so has to outlive the driver.
    app::Driver driver(world.game(), in, {[&](const std::string& path) {
                                              asked.push_back(path);
                                              return false;
                                          },
                                          {}});
    // next() runs commands until one needs frames and returns how many; here that is `frames 1` on
    // the first line. The test steps no frame itself, and the following call carries on with the
    // screenshot line.
    EXPECT_EQ(driver.next(), 1);
    try {
        driver.next();
        FAIL() << "no error";
    } catch (const app::ScriptError& e) {
        EXPECT_EQ(e.line_number, 2);
        EXPECT_THAT(e.what(), HasSubstr("/nonexistent/shot.png"));
    }
    // The path reached the callback unchanged and was asked for once; the driver did not retry.
    EXPECT_EQ(asked, std::vector<std::string>{"/nonexistent/shot.png"});
}

// A comment may follow a command; a word that starts with '#' begins it.
TEST(Driver, ACommentAfterACommandIsLeftOut) {
    TestWorld world;
    world.start();
    // Covers a comment with a space after the '#', one without, an indented one alone on its line
    // and one after `dump -`. Were the words kept as arguments, the commands would have too many
    // and be refused, as `frames 1 2` is.
    const ScriptRun r = run_script(world, "frames 3 # three frames\ntimescale 2 #fast\n   # alone\ndump - # here\n");
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(world.game().tree.frame(), 3);
    EXPECT_EQ(r.dumps[0]["time_scale"], 2);
}

class DriverTimeScale : public ::testing::TestWithParam<int> {};

// Thirty frames at scale 1 move the clock on by one game minute, and the scale multiplies that:
// from noon, minute 720, scale 16 reaches 736. This checks that the scale acts on the clock and is
// not merely stored.
TEST_P(DriverTimeScale, AcceptsTheFourScales) {
    TestWorld world;
    world.start();
    const ScriptRun r = run_script(world, "timescale " + std::to_string(GetParam()) + "\nframes 30\ndump -\n");
    EXPECT_EQ(r.dumps.at(0)["time_scale"], GetParam());
    EXPECT_EQ(r.dumps.at(0)["datetime"], 720 + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scales, DriverTimeScale, ::testing::Values(1, 2, 4, 16));

// A script line that has to be refused, with a piece of the message expected for it. The piece can
// be as short as one word, so wording may change around it.
struct BadLine {
    const char* line;
    const char* problem;  // part of the message
};

// GoogleTest finds this through the type's namespace and uses it to name the case in its output;
// without it the struct would be printed as raw bytes.
void PrintTo(const BadLine& b, std::ostream* os) { *os << "'" << b.line << "'"; }

class DriverBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(DriverBadLine, StopsWithAnErrorNamingTheLine) {
    TestWorld world;
    world.start();
    const std::string script = "# set-up\n\nframes 5\n" + std::string(GetParam().line) + "\nframes 100\n";
    try {
        run_script(world, script);
        FAIL() << "no error";
    } catch (const app::ScriptError& e) {
        EXPECT_EQ(e.line_number, 4);
        EXPECT_THAT(e.what(), StartsWith("line 4: "));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().problem));
    }
    // Five frames show two things at once: the error did not undo the earlier `frames 5`, and the
    // later `frames 100` never started.
    EXPECT_EQ(world.game().tree.frame(), 5) << "the lines before it ran, the lines after it did not";
    // For the timescale cases this also shows that a refused value leaves the scale at its
    // starting 1.
    EXPECT_EQ(world.game().tree.time_scale(), 1);
}

// The expected piece tells apart where a line fails. A wrong number of arguments names the
// command, as "timescale"; a bad value names the quantity, as "time scale". The largest 64-bit
// count parses and then breaks the frame limit, while twenty nines do not fit and fail as a frame
// count. `seconds 1666667` is 100000020 frames, just over the limit.
INSTANTIATE_TEST_SUITE_P(
    Lines, DriverBadLine,
    ::testing::Values(BadLine{"timescale 3", "time scale"}, BadLine{"timescale 0", "time scale"},
                      BadLine{"timescale 32", "time scale"}, BadLine{"timescale -1", "time scale"},
                      BadLine{"timescale 2.5", "time scale"}, BadLine{"timescale x", "time scale"},
                      BadLine{"timescale", "timescale"}, BadLine{"timescale 1 2", "timescale"},
                      BadLine{"key q", "no key named 'q'"}, BadLine{"key", "'key' takes 1"},
                      BadLine{"jump 3", "unknown command 'jump'"}, BadLine{"FRAMES 1", "unknown command"},
                      BadLine{"frames -1", "frame count"}, BadLine{"frames x", "frame count"},
                      BadLine{"frames 1.5", "frame count"}, BadLine{"frames", "frames"},
                      BadLine{"seconds -1", "seconds"}, BadLine{"seconds abc", "seconds"},
                      // a line runs at most 10^8 frames, about 19 days of play
                      BadLine{"frames 9223372036854775807", "19 days"}, BadLine{"frames 100000001", "19 days"},
                      BadLine{"seconds 1e9", "19 days"}, BadLine{"seconds 1666667", "19 days"},
                      BadLine{"frames 99999999999999999999", "frame count"},
                      BadLine{"spawn Creature_Unicorn 1 448", "Creature_Unicorn"},
                      BadLine{"frames 1 2 # two counts", "frames"},
                      BadLine{"spawn Creature_Rabbit 1", "spawn"}, BadLine{"spawn Creature_Rabbit a 2", "x"},
                      BadLine{"spawn Creature_Rabbit 1 nan", "y"}, BadLine{"spawn Creature_Rabbit inf 2", "x"},
                      BadLine{"spawn", "spawn"}, BadLine{"dump", "dump"}, BadLine{"save now", "save"},
                      // the clock takes whole minutes of one day only
                      BadLine{"datetime 100.5", "datetime"}, BadLine{"datetime 1440", "datetime"},
                      BadLine{"datetime -1", "datetime"}, BadLine{"datetime 1e25", "datetime"},
                      BadLine{"datetime nan", "datetime"}));

// Json is the ordered variant, which keeps keys as they were inserted; the default one would sort
// them and hide a change of order. The script spawns one thing from each of five families so that
// their key sets can be compared.
TEST(DriverDump, KeysComeInTheirOrder) {
    TestWorld world;
    world.start();
    const ScriptRun r = run_script(world,
                                   "spawn Creature_Fox 100 448\nspawn Nature_Grass_1 300 448\n"
                                   "spawn Building_House_1 500 448\nspawn Special_Bomb 700 100\n"
                                   "spawn Effect_Dust 900 448\nframes 1\ndump -\n");
    ASSERT_EQ(r.dumps.size(), 1u);
    const Json& d = r.dumps[0];
    // The whole list must match, so a new top-level key has to be added here too, in its place.
    // The checks on single things below are looser.
    EXPECT_EQ(keys_of(d), (std::vector<std::string>{"frame", "time_scale", "datetime", "date_label", "error_log",
                                                    "sounds", "sky", "ground_tint", "ground", "layers",
                                                    "things_direct", "clouds", "active_menu", "desc", "highlight",
                                                    "camera", "menu_scroll", "controls", "popups", "isSound",
                                                    "isReviewed", "released", "release_type", "ads",
                                                    "opened_urls", "lang", "paused", "prompt", "inspect",
                                                    "population", "guide", "ambience"}));
    EXPECT_EQ(keys_of(d["date_label"]), (std::vector<std::string>{"text", "color"}));
    EXPECT_EQ(keys_of(d["sky"]), (std::vector<std::string>{"top", "bottom", "star_alpha"}));
    EXPECT_EQ(keys_of(d["layers"]), (std::vector<std::string>{"Specials_Behind", "Buildings_Behind", "Creatures",
                                                             "Natures", "Buildings_Front", "Specials_Front"}));
    EXPECT_EQ(keys_of(d["ground"].at(0)), (std::vector<std::string>{"col", "row", "tile"}));

    // A thing's own keys first, then those its family has; later fields only follow.
    auto starts_with_keys = [](const Json& thing, std::vector<std::string> want) {
        std::vector<std::string> keys = keys_of(thing);
        // Cuts the keys to the length wanted, so extra ones at the end are ignored. A thing with
        // too few keys stays short and compares unequal: 11 keys against 9 wanted are cut to 9,
        // but 8 stay 8.
        keys.resize(std::min(keys.size(), want.size()));
        return keys == want;
    };
    const std::vector<std::string> base = {"name", "x", "y", "flip_h", "tint", "clip"};
    auto with = [&](std::initializer_list<const char*> more) {
        std::vector<std::string> keys = base;
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    const Json& fox = d["layers"]["Creatures"].at(0);
    EXPECT_TRUE(starts_with_keys(fox, with({"isLoad", "params", "max_hp", "max_stamina"}))) << fox.dump();
    EXPECT_EQ(keys_of(fox["params"]),
              (std::vector<std::string>{"lifespan", "hp", "stamina", "attack", "attack_span", "speed"}));
    const Json& grass = d["layers"]["Natures"].at(0);
    EXPECT_TRUE(starts_with_keys(grass, with({"isLoad", "params", "max_hp"}))) << grass.dump();
    EXPECT_FALSE(grass.contains("max_stamina"));
    const Json& house = d["layers"]["Buildings_Behind"].at(0);
    EXPECT_TRUE(starts_with_keys(house, with({"isLoad", "params", "max_hp"}))) << house.dump();
    EXPECT_EQ(keys_of(house["params"]), (std::vector<std::string>{"hp", "point", "out_span"}));
    const Json& bomb = d["layers"]["Specials_Front"].at(0);
    // The bomb has isLoad but no params, while the dust further down has neither and sits in
    // things_direct instead of a layer.
    EXPECT_TRUE(starts_with_keys(bomb, with({"isLoad"}))) << bomb.dump();
    EXPECT_FALSE(bomb.contains("params"));
    const Json& dust = d["things_direct"].at(0);
    EXPECT_TRUE(starts_with_keys(dust, base)) << dust.dump();
    EXPECT_FALSE(dust.contains("isLoad"));
    EXPECT_FALSE(dust.contains("params"));
    for (const Json* thing : {&fox, &grass, &house, &bomb, &dust}) EXPECT_EQ((*thing)["tint"].size(), 4u);
}

TEST(DriverDump, ANewWorldAtNoon) {
    TestWorld world;
    world.start();
    // Copies the dump out of the temporary ScriptRun; a reference would dangle once this statement
    // ends.
    const Json d = run_script(world, "dump -\n").dumps.at(0);
    EXPECT_EQ(d["frame"], 0);
    EXPECT_EQ(d["time_scale"], 1);
    EXPECT_EQ(d["datetime"], 720);
    EXPECT_EQ(d["date_label"], Json::parse(R"({"text":"12 : 00","color":[0.0,0.0,0.0,1.0]})"));
    EXPECT_EQ(d["error_log"], Json::parse(R"(["No saved data"])"));
    EXPECT_THAT(d["sounds"], IsEmpty());
    // Colour parts may exceed 1, as the blue ones do here, and the dump shows them unclamped. They
    // are compared as doubles within 1e-9, which leaves room for rounding.
    const double top[] = {0, 0.84, 1.08, 1}, bottom[] = {0, 0.96, 1.4, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(d["sky"]["top"].at(i).get<double>(), top[i], 1e-9);
        EXPECT_NEAR(d["sky"]["bottom"].at(i).get<double>(), bottom[i], 1e-9);
    }
    EXPECT_EQ(d["sky"]["star_alpha"], 0.0);
    EXPECT_EQ(d["ground_tint"], Json::parse("[1.0,1.0,1.0,1.0]"));
    // Columns -40 to 104 are 145 and rows 28 to 31 are 4, so 580 tiles; the first and last entries
    // below pin both ends of those ranges.
    ASSERT_EQ(d["ground"].size(), 145u * 4u);
    EXPECT_EQ(d["ground"].front(), Json::parse(R"({"col":-40,"row":28,"tile":"Soil_1"})"));
    EXPECT_EQ(d["ground"].back(), Json::parse(R"({"col":104,"row":31,"tile":"Soil_3"})"));
    EXPECT_THAT(d["things_direct"], IsEmpty());
    EXPECT_THAT(d["clouds"], IsEmpty());
}

// A dump empties the list of cues. The second one is empty although the creatures are still there,
// and the third holds just the cue of the knight spawned after it. Five creatures leave three cues
// in the first dump.
TEST(DriverDump, SoundsAreTheCuesSinceThePreviousDump) {
    TestWorld world;
    world.start();
    const ScriptRun r = run_script(world,
                                   "spawn Creature_Human_1 100 448\nspawn Creature_Human_Lady 200 448\n"
                                   "spawn Creature_Rabbit 300 448\nspawn Creature_Zombie_Dog 400 448\n"
                                   "spawn Creature_Human_Guru 500 448\nframes 1\ndump -\n"
                                   "frames 1\ndump -\n"
                                   "spawn Creature_Human_Knight 600 448\nframes 1\ndump -\n");
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(r.dumps[0]["sounds"], Json::parse(R"(["human","human_lady","zombie"])"));
    EXPECT_THAT(r.dumps[1]["sounds"], IsEmpty());
    EXPECT_EQ(r.dumps[2]["sounds"], Json::parse(R"(["human"])"));
}

TEST(DriverDump, GoesToAFileAsOneLine) {
    TestWorld world;
    world.start();
    const auto path = world.dir() / "dump.json";
    const ScriptRun r = run_script(world, "frames 2\ndump " + path.string() + "\n");
    // With a file as its target the dump must leave nothing in the captured output, where `dump -`
    // would put it.
    EXPECT_THAT(r.out, IsEmpty());
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    // A second read has to fail, which means the JSON holds no line break; a newline closing the
    // first line does not count as another line.
    EXPECT_FALSE(std::getline(in, second));
    EXPECT_EQ(Json::parse(first)["frame"], 2);
}

TEST(DriverDump, AnUnwritablePathIsAnError) {
    TestWorld world;
    world.start();
    // Neither parent folder exists, so the file cannot be opened; the driver has to turn that into
    // a ScriptError.
    const std::string script = "dump " + (world.dir() / "no" / "such" / "folder.json").string() + "\n";
    EXPECT_THROW(run_script(world, script), app::ScriptError);
}

TEST(Driver, SaveWritesTheSaveFile) {
    TestWorld world;
    world.start();
    // The frame between spawn and save lets the deer enter the world; saved straight after the
    // spawn, it would not yet be among the creatures.
    run_script(world, "spawn Creature_Deer 100 448\nframes 1\nsave\n");
    const Json saved = Json::parse(world.read_save());
    ASSERT_EQ(saved["creatures"].size(), 1u);
    EXPECT_THAT(saved["creatures"][0]["name"].get<std::string>(), StartsWith("Creature_Deer_957_"));
}

struct OptionCase {
    std::vector<std::string> args;
    bool ok;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    for (const auto& a : c.args) *os << a << ' ';
}

class DriverOptions : public ::testing::TestWithParam<OptionCase> {};

// Refusal is reported through the result: `options` stays empty and `error` holds a text. That
// text is also streamed into the first check, so a case refused by surprise shows its reason.
TEST_P(DriverOptions, AreCheckedBeforeTheGameStarts) {
    const app::OptionsResult r = app::parse_options(GetParam().args);
    EXPECT_EQ(r.options.has_value(), GetParam().ok) << r.error;
    if (!GetParam().ok) {
        EXPECT_FALSE(r.error.empty());
    }
}

// Some rules the cases fix: headless needs a script; an option's name is not taken as another
// option's value; platform names depend on letter case; a clock needs exactly three parts, with
// hours below 24 and minutes below 60, though single digits will do.
INSTANTIATE_TEST_SUITE_P(
    Args, DriverOptions,
    ::testing::Values(OptionCase{{}, true}, OptionCase{{"--headless", "--script", "-"}, true},
                      OptionCase{{"--headless"}, false}, OptionCase{{"--clock", "09:05:07"}, true},
                      OptionCase{{"--clock", "0:0:0"}, true}, OptionCase{{"--clock", "24:00:00"}, false},
                      OptionCase{{"--clock", "12:60:00"}, false}, OptionCase{{"--clock", "12:00"}, false},
                      OptionCase{{"--clock", "12:00:00:00"}, false}, OptionCase{{"--clock", "-1:00:00"}, false},
                      OptionCase{{"--seed", "42"}, true}, OptionCase{{"--seed", "-4"}, false},
                      OptionCase{{"--seed", ""}, false}, OptionCase{{"--seed"}, false},
                      OptionCase{{"--data-dir", "/tmp/x", "--platform", "Android"}, true},
                      OptionCase{{"--lang", "de"}, true}, OptionCase{{"--lang"}, false},
                      OptionCase{{"--lang", "--headless", "--script", "-"}, false},
                      OptionCase{{"--data-dir", "--lang", "de"}, false},
                      OptionCase{{"--lang", "xx"}, true},  // a warning, and English
                      OptionCase{{"--platform", "Linux"}, true}, OptionCase{{"--platform", "android"}, false},
                      OptionCase{{"--platform", "Amiga"}, false}, OptionCase{{"--platform", ""}, false},
                      OptionCase{{"--script", "-"}, true},
                      OptionCase{{"--window-size", "1024x768"}, true}, OptionCase{{"--window-size", "1024"}, false},
                      OptionCase{{"--window-size", "0x768"}, false}, OptionCase{{"--window-size", "x768"}, false},
                      OptionCase{{"--fast"}, false}));

TEST(DriverOptions, AnUnknownLanguageWarnsNamingTheKnownOnes) {
    const app::OptionsResult unknown = app::parse_options({"--lang", "xx"});
    ASSERT_EQ(unknown.warnings.size(), 1u);
    EXPECT_THAT(unknown.warnings[0], HasSubstr("'xx'"));
    EXPECT_THAT(unknown.warnings[0], HasSubstr("en, de, fr, es, ru"));
    EXPECT_THAT(app::parse_options({"--lang", "ru"}).warnings, IsEmpty());
}

TEST(DriverOptions, VersionHelpAndKindsStopBeforeTheGame) {
    EXPECT_TRUE(app::parse_options({"--version"}).version);
    EXPECT_TRUE(app::parse_options({"--list-kinds"}).list_kinds);
    EXPECT_TRUE(app::parse_options({"--seed", "1", "--help"}).help);
    // The help text has to name each of these, including keys and file names that are no options.
    // An option added to the parser needs its name added here to be covered.
    for (const char* option : {"--data-dir", "--lang", "--platform", "--clock", "--seed", "--window-size",
                               "--script", "--headless", "--frame-stats", "--list-kinds", "--version", "F11",
                               "Alt+Enter", "game-data.json", "README"}) {
        EXPECT_THAT(app::kHelp, HasSubstr(option));
    }
}

TEST(DriverOptionsClock, ReadsHoursMinutesAndSeconds) {
    const auto t = app::parse_clock("21:45:30");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->hour, 21);
    EXPECT_EQ(t->minute, 45);
    EXPECT_EQ(t->second, 30);
}

// A window game goes on after its script ends; the per-minute counts are
// for the script's `report` and go with it.
TEST(Driver, KeepsTheMinuteCountsOnlyWhileTheScriptRuns) {
    TestWorld world;
    world.start();
    std::istringstream script("timescale 16\nseconds 2\n");
    app::Driver driver(world.game(), script, {});
    // The loop a host of the driver runs: next() gives the frames to play, after_frame() follows
    // each of them, and 0 means the script is over.
    while (const std::int64_t n = driver.next()) {
        for (std::int64_t i = 0; i < n; ++i) {
            world.frames(1);
            driver.after_frame();
        }
    }
    // Two seconds are 120 frames; at scale 16, where 30 frames make 16 minutes, that is 64 game
    // minutes, enough to pass 60.
    EXPECT_GT(driver.minutes_kept(), 60u);
    // Even at scale 1 these 600 frames would cover 20 game minutes, so counts still being kept
    // would show up in the last check.
    for (int i = 0; i < 600; ++i) {
        world.frames(1);
        driver.after_frame();
    }
    EXPECT_EQ(driver.minutes_kept(), 0u);
}

}  // namespace
}  // namespace sprout::testing
