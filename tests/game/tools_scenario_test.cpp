// A player's afternoon with the tools, through the automation driver: meadow
// laid across the building zone and watered, two humans placed, two game
// days at scale 16; then the village bombed and a UFO sent.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestWorld.hpp"

namespace sprout::testing {
namespace {

using Json = nlohmann::ordered_json;

std::string spawn_line(const char* kind, double x, double y) {
    return std::string("spawn ") + kind + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Touches every 25 units from one x to another, each letting `per_touch`
// drops go around the point as the tool menu spreads them.
std::string touches(const char* kind, double from, double to, int per_touch) {
    std::string s;
    for (double x = from; x <= to; x += 25) {
        for (int i = 0; i < per_touch; ++i) s += spawn_line(kind, x - 12 + 24.0 * i / (per_touch - 1), 200 + 7 * i);
    }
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
    std::string s = touches("Special_Meadow", 150, 900, 5) + "seconds 3\n";
    s += touches("Special_Water", 150, 900, 7) + "seconds 3\n";
    s += "dump -\n";
    s += "spawn Creature_Human_1 400 448\nspawn Creature_Human_1 600 448\ntimescale 16\n";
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

    const Json& village = grown.dumps.back();
    const Json& layers = village["layers"];
    EXPECT_FALSE(layers["Natures"].empty());
    const std::vector<std::string> creatures = names_of(layers["Creatures"]);
    const std::size_t humans = names_of(layers["Creatures"], "Creature_Human").size();
    EXPECT_GT(creatures.size(), humans) << "animals live among the humans";
    std::vector<const Json*> buildings;
    for (const char* l : {"Buildings_Behind", "Buildings_Front"}) {
        for (const Json& b : layers[l]) buildings.push_back(&b);
    }
    ASSERT_FALSE(buildings.empty()) << "the humans built something";

    // Back at scale 1, one bomb on every building.
    std::string bombs = "timescale 1\n";
    for (const Json* b : buildings) bombs += spawn_line("Special_Bomb", (*b)["x"], 100);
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
        std::string send = "spawn Special_UFO\n";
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
