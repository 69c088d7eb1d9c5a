// A save killed at any moment: a child process saves a world of a few
// thousand things over and over and is killed with SIGKILL. After each kill
// the file holds the old world or the new one whole, and the next start
// leaves no temporary file behind.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/GlobalScene.hpp"

namespace sprout::testing {
namespace {

constexpr int kKills = 20;
constexpr int kThings = 2600;

// Every creature, plant and building kind in turn, spread along the strip.
void fill(TestWorld& world) {
    std::vector<std::string_view> kinds;
    for (const game::KindInfo& k : game::GlobalScene::kinds()) {
        if (k.name.starts_with("Creature_") || k.name.starts_with("Nature_") || k.name.starts_with("Building_")) {
            kinds.push_back(k.name);
        }
    }
    for (int i = 0; i < kThings; ++i) {
        world.spawn(kinds[static_cast<std::size_t>(i) % kinds.size()], -500.0 + 0.77 * i, game::GROUND_POS);
    }
    world.frames(1);
}

std::size_t saved_things(TestWorld& world) {
    std::size_t n = 0;
    for (const game::Layer l : {game::Layer::Buildings_Behind, game::Layer::Creatures, game::Layer::Natures,
                                game::Layer::Buildings_Front}) {
        n += world.layer(l).child_count();
    }
    return n;
}

std::vector<std::string> temp_files(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().filename() != "game-data.json") names.push_back(e.path().filename().string());
    }
    return names;
}

// Saves the same world with a new time of day each time, until killed.
[[noreturn]] void save_forever(game::Game& g, int first_minute) {
    for (int k = 0; k < 100000; ++k) {
        g.data.set_datetime((first_minute + k) % 1440);
        g.data.save();
    }
    _exit(0);
}

TEST(KilledSave, LeavesTheOldWorldOrTheNewOneWholeAndNoTemporaryFile) {
    TestWorld world;
    game::Game& first = start_quiet(world);
    hold_clock(world, 0);
    fill(world);
    const std::size_t things = saved_things(world);
    ASSERT_GT(things, 2000u);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(first.data.save());
    const auto save_time = std::chrono::steady_clock::now() - t0;

    std::mt19937 random(13);
    double old_minute = 0;
    int left_temp = 0, replaced = 0;
    for (int round = 0; round < kKills; ++round) {
        game::Game& g = world.game();
        const int first_minute = 50 * (round + 1);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) save_forever(g, first_minute);
        // Every other kill comes while the new bytes are being written, the
        // others anywhere from before the first save to the third.
        std::uniform_real_distribution<double> when(0.0, 2.5);
        if (round % 2) {
            const auto give_up = std::chrono::steady_clock::now() + 20 * save_time;
            while (temp_files(world.dir()).empty() && std::chrono::steady_clock::now() < give_up) {
            }
            std::this_thread::sleep_for(save_time * when(random) / 100);
        } else {
            std::this_thread::sleep_for(save_time * when(random));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was still saving when killed";

        if (!temp_files(world.dir()).empty()) ++left_temp;
        const std::string text = world.read_save();
        const game::Json file = game::Json::parse(text);
        const double minute = file["datetime"].get<double>();
        const bool is_new = minute >= first_minute && minute < first_minute + 100000;
        EXPECT_TRUE(minute == old_minute || is_new) << "round " << round << ": " << minute;
        if (is_new) ++replaced;

        world.restart();
        hold_clock(world, minute);
        EXPECT_THAT(world.game().log.lines(), ::testing::IsEmpty()) << "round " << round;
        EXPECT_EQ(world.game().data.datetime(), minute);
        EXPECT_EQ(saved_things(world), things) << "round " << round;
        EXPECT_THAT(temp_files(world.dir()), ::testing::IsEmpty()) << "round " << round;
        // The world read back is the one written: its record is the file's text.
        EXPECT_TRUE(game::save_text(world.game().data.world_record()) == text) << "round " << round;
        old_minute = minute;
    }
    RecordProperty("kills_that_left_a_temporary_file", left_temp);
    RecordProperty("kills_after_a_new_file", replaced);
    std::printf("%d of %d kills left a temporary file; %d found a new file\n", left_temp, kKills, replaced);
}

}  // namespace
}  // namespace sprout::testing
