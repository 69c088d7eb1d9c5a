// The population: the counter's numbers, a sample each game minute for
// three game days, and the panel opened from the counter.

#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/hud/Population.hpp"

namespace sprout::testing {
namespace {

using Json = nlohmann::ordered_json;
using game::PopulationCounts;
using game::PopulationHistory;

// The creature count of each sample is its own index, so the values tell which minutes were kept.
// With 7 samples too many, the oldest left is number 7 and the newest is kMinutesKept + 6.
TEST(Population, TheHistoryKeepsThreeDaysOfMinutesOldestFirst) {
    PopulationHistory h;
    EXPECT_EQ(h.size(), 0u);
    EXPECT_EQ(h.peak(), 0);
    const std::size_t extra = 7;
    for (std::size_t i = 0; i < PopulationHistory::kMinutesKept + extra; ++i) {
        h.sample(PopulationCounts{{static_cast<int>(i), 1, 2}});
    }
    ASSERT_EQ(h.size(), PopulationHistory::kMinutesKept);
    EXPECT_EQ(h.at(0)[game::PopulationFamily::creatures], static_cast<int>(extra)) << "the oldest minutes went";
    EXPECT_EQ(h.at(h.size() - 1)[game::PopulationFamily::creatures],
              static_cast<int>(PopulationHistory::kMinutesKept + extra - 1));
    // The counts rise, so the peak is in the newest sample. It equals the creature count alone,
    // without the 1 and 2 beside it: the largest single family and not the total.
    EXPECT_EQ(h.peak(), static_cast<int>(PopulationHistory::kMinutesKept + extra - 1));
}

TEST(Population, CountsEachFamilyAndSamplesEveryGameMinute) {
    TestWorld w;
    start_quiet(w);
    w.spawn("Creature_Wolf", 300, game::GROUND_POS);
    w.spawn("Creature_Deer", 500, game::GROUND_POS);
    w.spawn("Nature_Tree_1", 600, game::GROUND_POS);
    w.spawn("Building_House_1", 400, game::GROUND_POS);
    // The spawned things need a frame to join before they can be counted.
    w.frames(1);
    const game::Population& p = w.game().world.hud->population();
    // Samples may have been taken already, so the test counts only those added: 5 seconds at half
    // a second each make 10.
    const std::size_t before = p.history().size();
    const Json d = run_script(w, "seconds 5\ndump -\n").dumps.back()["population"];
    EXPECT_EQ(d["creatures"], 2);
    EXPECT_EQ(d["plants"], 1);
    EXPECT_EQ(d["buildings"], 1);
    // A game minute is half a second of game time.
    EXPECT_EQ(p.history().size() - before, 10u);
    // Nothing joined or left in the meantime, so the newest sample must equal the present counts.
    EXPECT_EQ(p.history().at(p.history().size() - 1), p.counts());
}

// The three dumps show the panel before the first tap, after it and after the second.
TEST(Population, TheCounterOpensThePanelAndATapOnThePanelClosesIt) {
    TestWorld w;
    start_quiet(w);
    ScriptRun r = run_script(w, "dump -\npress PopulationCounter\ndump -\npress PopulationPanel\ndump -\n");
    EXPECT_FALSE(r.dumps[0]["population"]["open"]);
    EXPECT_TRUE(r.dumps[1]["population"]["open"]);
    EXPECT_FALSE(r.dumps[2]["population"]["open"]);
    EXPECT_TRUE(r.dumps[2]["layers"]["Creatures"].empty()) << "the taps placed nothing";
}

// The same key event is sent twice with no frame between, so each press must take effect at once:
// the first is used up by the open panel, and the second reaches the game and closes it.
TEST(Population, EscClosesThePanelAndQuitsOnlyOnceItIsClosed) {
    TestWorld w;
    start_quiet(w);
    run_script(w, "press PopulationCounter\n");
    engine::InputEvent esc;
    esc.type = engine::InputType::Key;
    esc.key = engine::Key::escape;
    w.game().input(esc);
    EXPECT_FALSE(w.game().world.hud->population().panel_open());
    EXPECT_FALSE(w.game().closing());
    w.game().input(esc);
    EXPECT_TRUE(w.game().closing());
}

}  // namespace
}  // namespace sprout::testing
