// Three days of play at the highest time scale under the sanitizers: random
// presses of every control of the interface, random touches on the world
// with every tool, spawns of every kind, tiles, saves and dumps from the
// driver, while the world grows by itself. Nothing the sanitizers see, and
// the heap after the last day no larger than after the one before. SOAK_SEED=N
// plays other days.

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/GlobalScene.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/hud/ToolMenu.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes handed out and not yet freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

#endif

namespace sprout::testing {
namespace {

constexpr int kFramesPerTwoHours = 225;  // 2 game hours at scale 16: 60 s of game time
constexpr int kDay = 12;                 // two-hour stretches in 24 game hours
constexpr int kDays = 3;
constexpr std::size_t kCrowd = 200;
constexpr int kSettleFrames = 120;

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

// What a day of play reached, to show it reached everything.
struct Reached {
    std::set<std::string> pressed;
    std::set<std::string> tools_touched;
};

// Every control of the interface, as the dump lists them.
std::vector<std::string> control_names(TestWorld& world) {
    const ScriptRun run = run_script(world, "dump -\n");
    std::set<std::string> names;
    for (const game::Json& c : run.dumps.at(0)["controls"]) names.insert(c["name"].get<std::string>());
    return {names.begin(), names.end()};
}

bool is_inside(const engine::Node& node, const engine::Node* ancestor) {
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// The controls a player can press now: what shows, and the tools' buttons,
// which the list scrolls to. With a pop-up open, mostly what is on it, as a
// player answers it.
std::vector<std::string> pressable(TestWorld& world, const std::vector<std::string>& controls, bool answer) {
    const game::HUD& hud = *world.game().world.hud;
    const std::vector<std::string> open = hud.open_popups();
    const engine::Control* top = answer && !open.empty() ? hud.control(open.back()) : nullptr;
    std::vector<std::string> out;
    for (const std::string& name : controls) {
        const engine::Control* c = hud.control(name);
        if (!c || (top && !is_inside(*c, top))) continue;
        if (name == "Button_Exit") continue;  // it ends the game at once, and the day with it
        if (c->is_visible_in_tree() || c->parent() == &hud.menu_list().content()) out.push_back(name);
    }
    return out;
}

std::string number(int n) { return std::to_string(n); }

// A player who keeps a busy world busy: presses any control that shows,
// picks a tool and touches and drags across the world with it while the
// world holds fewer than `crowd` things, spawns things of every kind, and now
// and then lays a tile, saves or looks at the state. Two game hours of it, a
// few frames at a time. The time scale stays at 16 whatever is pressed.
void two_hours(TestWorld& world, std::mt19937& random, std::size_t crowd, int touches,
               const std::vector<std::string>& controls, Reached& reached) {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> out;
        for (const game::KindInfo& k : game::GlobalScene::kinds()) out.emplace_back(k.name);
        return out;
    }();
    static const char* const kTiles[] = {"Soil_1", "Sand_1", "Meadow_1", "Snow_2", "Brick_3", "empty"};
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto any_of = [&](const auto& list) -> const auto& { return list[pick(0, static_cast<int>(std::size(list)) - 1)]; };
    const int view_width = static_cast<int>(world.game().view_width());
    auto at = [&] { return number(pick(0, view_width - 1)) + " " + number(pick(40, 520)) + "\n"; };
    for (int frames = 0; frames < kFramesPerTwoHours;) {
        std::string script;
        // An open pop-up is mostly answered before anything else.
        const bool answering = !world.game().world.hud->open_popups().empty() && pick(0, 3) > 0;
        const int roll = answering ? 50 : pick(0, 99);
        if (roll < 40) {
            const game::ToolRow& tool = any_of(game::kTools);
            // A press on a covered button reaches whatever covers it, as a player's would.
            script += "press " + std::string(tool.button) + "\n";
            reached.tools_touched.emplace(tool.button);
            for (int i = 0; i < touches && live_things(world) + i < crowd; ++i) {
                script += "touch down " + at();
                for (int moves = pick(0, 3); moves > 0; --moves) script += "touch move " + at();
                script += "touch up " + at();
            }
        } else if (roll < 65) {
            const std::vector<std::string> shown = pressable(world, controls, answering);
            const std::string& name = any_of(shown);
            script += "press " + name + "\ntimescale 16\n";
            reached.pressed.insert(name);
        } else if (roll < 80) {
            for (int i = 0; i < touches && live_things(world) + i < crowd; ++i) {
                const int y = pick(0, 1) ? static_cast<int>(game::GROUND_POS) : pick(50, 440);
                const std::string line =
                    "spawn " + any_of(kinds) + " " + number(pick(-500, 1500)) + " " + number(y) + "\n";
                // A kind the spawner refuses is a script error now; the day stays the one it was.
                const std::string kind = line.substr(6, line.find(' ', 6) - 6);
                if (game::Things::resolve_new(kind)) script += line;
            }
        } else if (roll < 94) {
            script += "tile " + number(pick(-40, 104)) + " " + number(pick(28, 31)) + " " + any_of(kTiles) + "\n";
        } else if (roll < 97) {
            script += "save\n";
        } else {
            script += "dump -\nstats\n";
        }
        const int n = std::min(pick(1, 12), kFramesPerTwoHours - frames);
        script += "frames " + number(n) + "\n";
        frames += n;
        run_script(world, script);
    }
}

// Empties the world as Reset does and saves it, so the heap is measured
// over the same world each time, whatever kinds the day left: what the
// things themselves hold varies with the mix by far more than 5 %, while
// what a day leaks or lets grow stays.
std::size_t heap_of_an_emptied_world(TestWorld& world) {
    while (world.game().world.hud->close_top_popup()) {
    }
    // A pause the day left on would hold back what should finish its course.
    if (world.game().tree.paused()) world.game().world.hud->toggle_pause();
    // Effects and missiles in flight finish their course; whatever arrives
    // meanwhile goes with a second reset.
    world.game().utils.reset_game_data();
    run_script(world, "frames " + std::to_string(kSettleFrames) + "\n");
    world.game().utils.reset_game_data();
    run_script(world, "frames 1\nsave\n");
    return heap_in_use();
}

unsigned soak_seed() {
    const char* seed = std::getenv("SOAK_SEED");
    return seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 2026u;
}

// Each day ends with the world emptied and the heap measured. What the game
// keeps for its largest crowd so far (the overlap pass's arrays, the
// layers' lists, the node registry) grows in doublings while the crowds
// peak, over the first day or two, and serves every later crowd; a leak or
// a list that only grows goes on growing. So the third day's heap is held
// to the second's.
TEST(Soak, ThreeDaysAtScaleSixteenKeepTheirHeap) {
    TestWorld world;
    world.start();
    const unsigned seed = soak_seed();
    std::mt19937 random(seed);
    run_script(world, "timescale 16\n");
    const std::vector<std::string> controls = control_names(world);
    Reached reached;
    std::vector<std::size_t> heap_after_day, things_at_end_of_day;
    std::size_t most_things = 0;
    for (int stretch = 1; stretch <= kDays * kDay; ++stretch) {
        const bool first = stretch == 1;
        two_hours(world, random, first ? kCrowd : kCrowd * 9 / 10, first ? 16 : 4, controls, reached);
        most_things = std::max(most_things, live_things(world));
        if (stretch % kDay != 0) continue;
        things_at_end_of_day.push_back(live_things(world));
        heap_after_day.push_back(heap_of_an_emptied_world(world));
    }
    const std::size_t after_day_2 = heap_after_day.at(1), after_day_3 = heap_after_day.at(2);
    RecordProperty("heap_after_day_2", std::to_string(after_day_2));
    RecordProperty("heap_after_day_3", std::to_string(after_day_3));
    std::printf("seed %u: heap after days 1, 2, 3: %zu, %zu, %zu bytes (%zu, %zu, %zu things before emptying) "
                "(most %zu); %zu of %zu controls pressed\n",
                seed, heap_after_day[0], after_day_2, after_day_3, things_at_end_of_day[0], things_at_end_of_day[1],
                things_at_end_of_day[2], most_things, reached.pressed.size(), controls.size());
    EXPECT_GE(most_things, kCrowd / 3) << "a busy world";
    EXPECT_EQ(world.game().tree.frame(), kDays * (kDay * kFramesPerTwoHours + kSettleFrames + 1))
        << "three whole days at scale 16";
    EXPECT_EQ(reached.tools_touched.size(), game::kTools.size()) << "every tool touched the world";
    EXPECT_LE(static_cast<double>(after_day_3), 1.05 * static_cast<double>(after_day_2));
}

}  // namespace
}  // namespace sprout::testing
