// A day of play at the highest time scale under the sanitizers: random
// spawns of every kind, tiles, saves and dumps from the driver, while the
// world grows by itself. Nothing the sanitizers see, and the heap after the
// last hour no larger than after the second.

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/globals/GlobalScene.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes handed out and not yet freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

#endif

namespace sprout::testing {
namespace {

constexpr int kFramesPerTwoHours = 225;  // 2 game hours at scale 16: 60 s of game time
constexpr int kDay = 12;                 // two-hour stretches in 24 game hours
constexpr std::size_t kCrowd = 200;

std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::size_t live_things(TestWorld& world) {
    std::size_t things = 0;
    for (std::size_t i = 0; i < game::kLayerNames.size(); ++i) {
        things += world.layer(static_cast<game::Layer>(i)).child_count();
    }
    return things;
}

// A player who keeps a busy world busy: touches place things of every kind
// while the world holds fewer than `crowd`, and now and then lays a tile,
// saves or looks at the state. Two game hours of it, a few frames at a time.
void two_hours(TestWorld& world, std::mt19937& random, std::size_t crowd, int touches) {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> out;
        // Tool objects stay where they fall until the tools land; the rest come and go.
        for (const game::KindInfo& k : game::GlobalScene::kinds()) {
            if (!k.name.starts_with("Special_")) out.emplace_back(k.name);
        }
        return out;
    }();
    static const char* const kTiles[] = {"Soil_1", "Sand_1", "Meadow_1", "Snow_2", "Brick_3", "empty"};
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int frames = 0; frames < kFramesPerTwoHours;) {
        std::string script;
        const int roll = pick(0, 99);
        if (roll < 80) {
            for (int i = 0; i < touches && live_things(world) + i < crowd; ++i) {
                const std::string& kind = kinds[static_cast<std::size_t>(pick(0, static_cast<int>(kinds.size()) - 1))];
                const int y = pick(0, 1) ? static_cast<int>(game::GROUND_POS) : pick(50, 440);
                script += "spawn " + kind + " " + std::to_string(pick(-500, 1500)) + " " + std::to_string(y) + "\n";
            }
        } else if (roll < 94) {
            script += "tile " + std::to_string(pick(-40, 104)) + " " + std::to_string(pick(28, 31)) + " " +
                      kTiles[pick(0, 5)] + "\n";
        } else if (roll < 97) {
            script += "save\n";
        } else {
            script += "dump -\nstats\n";
        }
        const int n = std::min(pick(1, 12), kFramesPerTwoHours - frames);
        script += "frames " + std::to_string(n) + "\n";
        frames += n;
        run_script(world, script);
    }
}

// The heap is measured at the busiest: after the first two hours have filled
// the world, and after the last, which a leak or a list that only grows
// would leave larger. Both right after a save, since the record keeps the
// lists of the last save.
TEST(Soak, ADayAtScaleSixteenKeepsItsHeap) {
    TestWorld world;
    world.start();
    std::mt19937 random(2026);
    run_script(world, "timescale 16\n");
    std::size_t after_hour_2 = 0, things_at_2 = 0, most_things = 0;
    for (int stretch = 1; stretch <= kDay; ++stretch) {
        if (stretch == 1) {
            two_hours(world, random, kCrowd, 16);
            world.game().data.save();
            after_hour_2 = heap_in_use();
            things_at_2 = live_things(world);
        } else {
            two_hours(world, random, kCrowd * 9 / 10, 4);
        }
        most_things = std::max(most_things, live_things(world));
    }
    world.game().data.save();
    const std::size_t after_hour_24 = heap_in_use();
    RecordProperty("heap_after_hour_2", std::to_string(after_hour_2));
    RecordProperty("heap_after_hour_24", std::to_string(after_hour_24));
    std::printf("heap after hour 2: %zu bytes, %zu things; after hour 24: %zu bytes, %zu things (most %zu)\n",
                after_hour_2, things_at_2, after_hour_24, live_things(world), most_things);
    EXPECT_GE(things_at_2, kCrowd * 9 / 10) << "a busy world from the second hour on";
    EXPECT_EQ(world.game().tree.frame(), kDay * kFramesPerTwoHours);
    EXPECT_EQ(world.game().data.datetime(), 720.0) << "a whole day went by";
    EXPECT_LE(static_cast<double>(after_hour_24), 1.05 * static_cast<double>(after_hour_2));
}

}  // namespace
}  // namespace sprout::testing
