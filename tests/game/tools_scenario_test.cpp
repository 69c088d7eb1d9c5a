// A player's afternoon with the tools, only through the menu and touches on
// the world: meadow laid across the building zone and watered, two humans
// placed, two game days at scale 16; then the village bombed and a UFO sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "game/scenes/Camera.hpp"

namespace sprout::testing {
namespace {

using Json = nlohmann::ordered_json;

// A tap on the world point (x, y), through the view the camera shows now.
std::string tap(TestWorld& w, double x, double y) {
    const game::Camera& camera = w.game().camera();
    const engine::Vec2 origin = camera.screen_to_world({0, 0});
    const engine::Vec2 unit = camera.screen_to_world({1, 1}) - origin;
    const std::string at = std::to_string((x - origin.x) / unit.x) + " " + std::to_string((y - origin.y) / unit.y);
    return "touch down " + at + "\ntouch up " + at + "\n";
}

// Taps every `every` units from one x to another, up in the sky.
std::string taps(TestWorld& w, double from, double to, double every) {
    std::string s;
    for (double x = from; x <= to; x += every) s += tap(w, x, 220);
    return s;
}

std::vector<std::string> names_of(const Json& layer, const std::string& part = {}) {
    std::vector<std::string> out;
    for (const Json& t : layer) {
        const std::string name = t["name"];
        if (name.find(part) != std::string::npos) out.push_back(name);
    }
    return out;
}

bool has_name(const Json& layer, const std::string& name) {
    for (const Json& t : layer) {
        if (t["name"] == name) return true;
    }
    return false;
}

TEST(ToolsScenario, AWateredMeadowGrowsAVillageThatBombsAndAUfoTakeApart) {
    TestWorld world({8, 0, 0}, 42);
    world.start();
    // BuildMinPos 150 to BuildMaxPos 900.
    std::string s = "press Button_Meadow\n" + taps(world, 150, 900, 10) + "seconds 3\n";
    s += "press Button_Water\n" + taps(world, 150, 900, 20) + "seconds 3\n";
    s += "dump -\n";
    s += "press Button_Human\n" + tap(world, 400, 220) + tap(world, 600, 220);
    s += "press Button_TimeScale\npress Button_TimeScale\npress Button_TimeScale\n";
    // Two game days: 2880 game minutes of half a second, 16 to a frame's second.
    for (int i = 0; i < 8; ++i) s += "seconds 11.25\ndump -\n";
    const ScriptRun grown = run_script(world, s);
    ASSERT_EQ(grown.dumps.size(), 9u);

    const Json& laid = grown.dumps.front();
    int zone = 0, meadow = 0;
    for (const Json& cell : laid["ground"]) {
        const int col = cell["col"], row = cell["row"];
        if (row != 28 || col * 16 < 150 || col * 16 + 16 > 900) continue;
        ++zone;
        meadow += cell["tile"] == "Meadow_1";
    }
    EXPECT_EQ(zone, 46);
    EXPECT_EQ(meadow, zone) << "every surface cell of the zone is meadow";
    EXPECT_FALSE(laid["layers"]["Natures"].empty()) << "the water grew something at once";
    EXPECT_TRUE(laid["layers"]["Specials_Front"].empty());
    EXPECT_EQ(grown.dumps.back()["time_scale"], 16);

    // On the way the humans grew a village: more of them, and a house or a site.
    std::size_t most_humans = 0, most_behind = 0;
    for (const Json& d : grown.dumps) {
        most_humans = std::max(most_humans, names_of(d["layers"]["Creatures"], "Creature_Human").size());
        most_behind = std::max(most_behind, d["layers"]["Buildings_Behind"].size());
    }
    EXPECT_GT(most_humans, 2u);
    EXPECT_GT(most_behind, 0u);

    const Json& village = grown.dumps.back();
    const Json& layers = village["layers"];
    EXPECT_FALSE(layers["Natures"].empty());
    const std::size_t creatures = layers["Creatures"].size();
    const std::size_t humans = names_of(layers["Creatures"], "Creature_Human").size();
    const std::size_t zombies = names_of(layers["Creatures"], "Creature_Zombie").size();
    EXPECT_GT(creatures, humans + zombies) << "animals live there";
    std::vector<const Json*> buildings;
    for (const char* l : {"Buildings_Behind", "Buildings_Front"}) {
        for (const Json& b : layers[l]) buildings.push_back(&b);
    }
    ASSERT_FALSE(buildings.empty()) << "the humans built something";

    // Back at scale 1, one bomb on every building.
    std::string bombs = "press Button_TimeScale\npress Button_Bomb\n";
    for (const Json* b : buildings) bombs += tap(world, (*b)["x"], 100);
    bombs += "seconds 4\ndump -\n";
    const ScriptRun bombed = run_script(world, bombs);
    const Json& after = bombed.dumps.back()["layers"];
    for (const Json* b : buildings) {
        const std::string name = (*b)["name"];
        EXPECT_FALSE(has_name(after["Buildings_Behind"], name) || has_name(after["Buildings_Front"], name)) << name;
    }
    EXPECT_LT(after["Buildings_Behind"].size() + after["Buildings_Front"].size(), buildings.size());

    // UFOs until one beams (a far target can be outrun): whatever it lifts is gone with it.
    std::set<std::string> lifted;
    bool beamed = false;
    for (int ufo = 0; ufo < 4 && !beamed; ++ufo) {
        std::string send = "press Button_UFO\n";
        for (int i = 0; i < 40; ++i) send += "seconds 0.25\ndump -\n";
        const ScriptRun flight = run_script(world, send);
        for (const Json& d : flight.dumps) {
            for (const Json& t : d["layers"]["Specials_Front"]) beamed = beamed || t.value("beam", false);
            for (const Json& t : d["layers"]["Creatures"]) {
                if (t["isUfo"].get<bool>()) lifted.insert(t["name"].get<std::string>());
            }
        }
        EXPECT_TRUE(flight.dumps.back()["layers"]["Specials_Front"].empty()) << "it left at the right edge";
    }
    ASSERT_TRUE(beamed);
    const ScriptRun later = run_script(world, "dump -\n");
    for (const std::string& name : lifted) EXPECT_FALSE(has_name(later.dumps.back()["layers"]["Creatures"], name));
}

}  // namespace
}  // namespace sprout::testing
