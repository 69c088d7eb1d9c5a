// The autosave slot: written every 10 game minutes (and by the window's
// close), never over the save file; at the next start the save file loads
// as always, and "Continue from autosave" brings back the world last
// autosaved.

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/scenes/Autosave.hpp"

namespace sprout::testing {
namespace {

namespace fs = std::filesystem;
using game::Json;
using game::Layer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr int kFramesPerMinute = 30;  // one DateTimer tick at scale 1

const std::string kSaved = R"({"datetime":300,"creatures":[{"name":"Creature_Rabbit_1_1","pos_x":100,"pos_y":448,)"
                           R"("flip_h":false,"params":{"lifespan":100,"hp":17,"stamina":90,"attack":3,)"
                           R"("attack_span":3,"speed":7}}]})";

std::vector<std::string> names_in(TestWorld& world, Layer layer) {
    std::vector<std::string> out;
    for (const game::Thing* t : world.things_of(layer)) out.push_back(t->name());
    return out;
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The save file as one written a while ago.
void age_save(TestWorld& world) {
    const fs::path save = world.dir() / "game-data.json";
    fs::last_write_time(save, fs::last_write_time(save) - std::chrono::minutes(5));
}

TEST(Autosave, EveryTenGameMinutesTheWorldGoesToItsOwnFile) {
    TestWorld world;
    world.write_save(kSaved);
    game::Game& g = start_quiet(world);
    world.spawn("Creature_Fox", 500, game::GROUND_POS);
    world.frames(10 * kFramesPerMinute - 2);
    EXPECT_FALSE(fs::exists(world.dir() / "autosave.json")) << "not before ten minutes";
    world.frames(2);
    world.frames(game::Autosave::kCollectAfterFrames);
    ASSERT_TRUE(fs::exists(world.dir() / "autosave.json"));

    const Json autosaved = Json::parse(read(world.dir() / "autosave.json"));
    EXPECT_EQ(autosaved["datetime"], 310);
    ASSERT_EQ(autosaved["creatures"].size(), 2u);
    EXPECT_THAT(autosaved["creatures"][1]["name"].get<std::string>(), StartsWith("Creature_Fox_"));
    EXPECT_EQ(world.read_save(), kSaved) << "the save file is the Save button's alone";
    EXPECT_EQ(g.data.list("creatures").size(), 1u) << "the record keeps what was loaded";
    EXPECT_THAT(g.log.lines(), IsEmpty());

    world.frames(10 * kFramesPerMinute);
    EXPECT_EQ(Json::parse(read(world.dir() / "autosave.json"))["datetime"], 320);
}

// The player closes the window without pressing Save.
TEST(Autosave, ContinueFromAutosaveBringsBackTheWorldThatWasClosed) {
    TestWorld world;
    world.write_save(kSaved);
    age_save(world);
    game::Game& first = world.start();
    world.spawn("Creature_Fox", 500, game::GROUND_POS);
    world.spawn("Nature_Tree_1", 800, game::GROUND_POS);
    world.spawn("Building_House_1", 300, game::GROUND_POS);
    world.frames(3 * kFramesPerMinute);
    first.world.ground->tile_map().set_cell({5, 28}, first.world.ground->tile_map().tile_set().id_of("Meadow_1"));
    first.data.set_isReviewed(true);
    ASSERT_TRUE(first.data.write_autosave());  // the window closes
    const std::string closed = read(world.dir() / "autosave.json");

    game::Game& g = world.restart();
    EXPECT_EQ(g.data.datetime(), 300.0) << "the save file loads as always";
    EXPECT_THAT(names_in(world, Layer::Creatures), ElementsAre("Creature_Rabbit_1_1"));
    ASSERT_TRUE(g.data.autosave_is_newer());

    world.frames(5);
    ASSERT_TRUE(g.utils.continue_from_autosave());
    EXPECT_EQ(g.data.datetime(), 303.0);
    EXPECT_TRUE(g.data.isReviewed());
    EXPECT_EQ(world.layer(Layer::Creatures).child_count(), 0u) << "the old world is gone at once";
    world.frames(1);
    EXPECT_EQ(game::save_text(g.data.world_record()), closed) << "the world is the one closed";
    EXPECT_THAT(g.log.lines(), IsEmpty());
    EXPECT_EQ(world.read_save(), kSaved);
}

TEST(Autosave, IsOfferedOnlyWhenWrittenAfterTheSave) {
    TestWorld world;
    game::Game& g = world.start();
    EXPECT_FALSE(g.data.autosave_is_newer()) << "no autosave";
    ASSERT_TRUE(g.data.write_autosave());
    EXPECT_TRUE(g.data.autosave_is_newer()) << "an autosave and no save";
    const fs::path autosave = world.dir() / "autosave.json";
    fs::last_write_time(autosave, fs::last_write_time(autosave) - std::chrono::minutes(5));
    ASSERT_TRUE(g.data.save());
    EXPECT_FALSE(g.data.autosave_is_newer()) << "saved since";
}

// The real file system, with the autosave's rename made to fail.
class NoAutosaveRename : public engine::PosixFileOps {
public:
    bool rename(const std::string& from, const std::string& to) override {
        if (refuse && to.ends_with("autosave.json")) return false;
        return PosixFileOps::rename(from, to);
    }
    std::atomic<bool> refuse = true;
};

// The timer's autosave is written off the frame; what it reports comes into
// the log a fixed number of frames later, however fast the writing was, and
// anything that reads or writes the files waits for it first.
TEST(Autosave, TheTimersAutosaveIsCollectedAFixedNumberOfFramesLater) {
    NoAutosaveRename files;
    TestWorld world;
    world.write_save(kSaved);
    game::Game& g = world.start(&files);
    world.frames(10 * kFramesPerMinute);
    world.frames(game::Autosave::kCollectAfterFrames - 1);
    EXPECT_THAT(g.log.lines(), IsEmpty()) << "not yet collected";
    world.frames(1);
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_THAT(g.log.lines()[0], StartsWith("Save failed"));
    EXPECT_FALSE(fs::exists(world.dir() / "autosave.json"));
    EXPECT_EQ(world.read_save(), kSaved);

    // A save right after the timer waits for the autosave, which fails
    // again and is not told again.
    world.frames(10 * kFramesPerMinute - game::Autosave::kCollectAfterFrames);
    ASSERT_EQ(g.log.lines().size(), 1u) << "the next autosave has just started";
    ASSERT_TRUE(g.data.save());
    world.frames(game::Autosave::kCollectAfterFrames);
    EXPECT_EQ(g.log.lines().size(), 1u) << "a failure already told";
    EXPECT_EQ(std::distance(fs::directory_iterator(world.dir()), fs::directory_iterator()), 1)
        << "no temporary file is left";
}

// An unwritable folder at time scale 16 fails its autosave 96 times a game
// day; the log tells the first failure and the recovery, each once.
TEST(Autosave, AFailingAutosaveIsToldOnceAndSoIsItsRecovery) {
    NoAutosaveRename files;
    TestWorld world;
    world.write_save(kSaved);
    game::Game& g = world.start(&files);
    const int interval = 10 * kFramesPerMinute;
    world.frames(5 * interval + game::Autosave::kCollectAfterFrames);
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_THAT(g.log.lines()[0], StartsWith("Save failed"));
    EXPECT_FALSE(g.data.write_autosave()) << "the window's close fails the same way";
    EXPECT_EQ(g.log.lines().size(), 1u);

    files.refuse = false;
    world.frames(interval);
    ASSERT_EQ(g.log.lines().size(), 2u);
    EXPECT_THAT(g.log.lines()[1], StartsWith("Autosave works again"));
    world.frames(3 * interval);
    EXPECT_EQ(g.log.lines().size(), 2u);

    files.refuse = true;
    EXPECT_FALSE(g.data.write_autosave());
    ASSERT_EQ(g.log.lines().size(), 3u) << "a new failure after the recovery is told";
    EXPECT_THAT(g.log.lines()[2], StartsWith("Save failed"));
}

TEST(Autosave, AMissingOrBrokenAutosaveLeavesTheWorldAsItIs) {
    for (const char* autosave : {"", "{\"datetime\":", "[1,2]"}) {
        TestWorld world;
        world.write_save(kSaved);
        game::Game& g = world.start();
        if (*autosave) std::ofstream(world.dir() / "autosave.json") << autosave;
        EXPECT_FALSE(g.utils.continue_from_autosave()) << autosave;
        ASSERT_EQ(g.log.lines().size(), 1u);
        EXPECT_EQ(g.log.lines()[0], *autosave ? "Corrupted autosave" : "No autosave");
        EXPECT_EQ(g.data.datetime(), 300.0);
        EXPECT_THAT(names_in(world, Layer::Creatures), ElementsAre("Creature_Rabbit_1_1"));
    }
}

}  // namespace
}  // namespace sprout::testing
