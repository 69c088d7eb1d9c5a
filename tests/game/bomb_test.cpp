// The bomb: what it kills on the way down, and its explosion on the ground
// (shake, blast and dust, soil around the point, the cue).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ToolTest.hpp"
#include "game/scenes/Camera.hpp"
#include "game/scenes/buildings/Building.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/effects/Effect.hpp"

namespace sprout::testing {
namespace {

using game::Building;
using game::CameraState;
using game::Creature;
using game::GROUND_POS;
using game::Layer;
using game::Nature;
using game::Special;

bool played(TestWorld& w, std::string_view cue) {
    const std::vector<std::string> cues = w.game().global.take_played();
    return std::find(cues.begin(), cues.end(), cue) != cues.end();
}

// Things that are dying: creatures and plants by isDead, buildings by their clip.
bool dying(const game::Thing& t) {
    if (const auto* c = dynamic_cast<const Creature*>(&t)) return c->isDead;
    if (const auto* p = dynamic_cast<const Nature*>(&t)) return p->isDead;
    return t.clip() == "Death";
}

// Frames from now while the camera still shakes.
int shaking_frames(TestWorld& w) {
    // Runs the world on while it counts, so callers inspect the explosion's own frame first. No
    // shake gives 0, and one that never ends stops at 1000 instead of hanging the test.
    int n = 0;
    while (w.game().camera().state != CameraState::none && n < 1000) {
        w.frames(1);
        ++n;
    }
    return n;
}

TEST(Bomb, KillsWhatItFallsPastButTheMonsterZombie) {
    for (const int scale : {1, 16}) {
        SCOPED_TRACE(scale);
        TestWorld w;
        start_quiet(w);
        hold_night(w);
        // All of these stand within 20 units of the fall line at x 300, from the snake at 290 to
        // the grass at 320; the pigeon hangs in its path at height 250.
        const std::vector<game::Thing*> placed = {
            place_still<Creature>(w, "Creature_Human_1", 300),
            place_still<Creature>(w, "Creature_Zombie_1", 310),
            place_still<Creature>(w, "Creature_Snake", 290),
            place_still<Creature>(w, "Creature_Pigeon", 300, 250),
            place<Nature>(w, "Nature_Tree_1", 300),
            place<Nature>(w, "Nature_Grass_1", 320),
            place<Building>(w, "Building_Barricade_1", 300),
        };
        // Two that must live: the monster stands right on the fall line and is spared for its
        // kind, the rabbit is spared for being 100 units away.
        auto* monster = place_still<Creature>(w, "Creature_Zombie_Monster", 300);
        auto* far = place_still<Creature>(w, "Creature_Rabbit", 400);
        ASSERT_NE(monster, nullptr);
        ASSERT_NE(far, nullptr);
        // The dead may leave the tree while the bomb is still falling. A NodeRef then reads as
        // null, where a plain pointer would dangle.
        std::vector<engine::NodeRef<game::Thing>> doomed;
        for (game::Thing* t : placed) {
            ASSERT_NE(t, nullptr);
            doomed.emplace_back(t);
        }
        w.frames(30);

        // From the top of the widest view: at scale 16 the bomb falls up to
        // about 55 units a step, more than a snake is tall.
        w.game().tree.set_time_scale(scale);
        Special* bomb = let_go(w, "Special_Bomb", 300, -240);
        const engine::NodeRef<Special> ref(bomb);
        // Once set, a flag stays set, so a death seen in one frame still counts after the thing is
        // gone.
        std::vector<bool> died(doomed.size(), false);
        for (int i = 0; i < 300 && ref.get(); ++i) {
            w.frames(1);
            // The order of the tests matters: a thing already gone counts as dead before anything
            // dereferences it.
            for (std::size_t k = 0; k < doomed.size(); ++k) died[k] = died[k] || !doomed[k] || dying(*doomed[k].get());
        }
        // Tells a bomb that went from a loop that merely ran out of its 300 frames.
        EXPECT_EQ(ref.get(), nullptr);
        for (std::size_t k = 0; k < doomed.size(); ++k) EXPECT_TRUE(died[k]) << k;
        EXPECT_FALSE(monster->isDead);
        EXPECT_FALSE(far->isDead);
    }
}

TEST(Bomb, OnFourSoilRowsItStillExplodesShakesAndGoesWithoutATerrainCheck) {
    TestWorld w;
    start_quiet(w);
    // Armed before the drop and asked after it; its place at 700 is far outside the columns
    // compared here.
    CheckWitness witness(w, 700);
    witness.arm();
    std::vector<Column> before;
    for (int col = column_of(250); col <= column_of(350); ++col) before.push_back(column(w, col));
    // Takes out the cues played during the set-up, so that the check below answers for the bomb
    // alone.
    w.game().global.take_played();

    Special* bomb = let_go(w, "Special_Bomb", 300, 200);
    // The frame of the explosion: the shake starts, the effects join and the bomb goes.
    ASSERT_TRUE(until_gone(w, bomb));
    EXPECT_EQ(w.game().camera().state, CameraState::shake);
    EXPECT_TRUE(played(w, "effect_explosion"));
    std::vector<std::string> effects;
    // The effects share this parent with other things, hence the filter. The list keeps their
    // order, so the comparison below also demands that the blast joins before the dust.
    for (game::Thing* t : TestWorld::things_of(w.things())) {
        if (!t->is("Effect")) continue;
        effects.push_back(t->is("Effect_Bombing") ? "blast" : "dust");
        // The bomb was let go at 200, but both effects belong at the ground below it.
        EXPECT_EQ(t->position, (engine::Vec2{300, GROUND_POS}));
    }
    EXPECT_EQ(effects, (std::vector<std::string>{"blast", "dust"}));
    std::vector<Column> after;
    for (int col = column_of(250); col <= column_of(350); ++col) after.push_back(column(w, col));
    EXPECT_EQ(after, before);
    EXPECT_FALSE(witness.turned());
    // Comes last because counting runs the world past the explosion. One frame of slack is allowed
    // either way.
    EXPECT_NEAR(shaking_frames(w), frames_for(1.0), 1);
}

TEST(Bomb, TurnsTheColumnsWithin20OfItsPointToSoilFromTheTopDown) {
    TestWorld w;
    start_quiet(w);
    const Column meadow = {"Meadow_1", "Meadow_2", "Meadow_2", "Meadow_3"};
    // Laid about 100 units to each side, far wider than the blast's 20, so soil turned too far out
    // would be noticed.
    for (int col = column_of(200); col <= column_of(400); ++col) lay_column(w, col, meadow);
    Special* bomb = let_go(w, "Special_Bomb", 305, 300);
    ASSERT_TRUE(until_gone(w, bomb));
    int changed = 0;
    for (int col = column_of(200); col <= column_of(400); ++col) {
        SCOPED_TRACE(col);
        const Column c = column(w, col);
        // Length of the unbroken run of soil from the top row.
        int soil = 0;
        while (soil < 4 && c[soil].rfind("Soil_", 0) == 0) ++soil;
        // With two rows turned, soil is 2 and rows 2 and 3 must still read Meadow_2 and Meadow_3.
        // Soil beneath a meadow row ends the run early and fails here.
        for (int r = soil; r < 4; ++r) EXPECT_EQ(c[r], meadow[r]) << "soil only ever from the top";
        if (soil > 0) {
            // The point is 305, so only columns from that of 285 to that of 325 may change.
            EXPECT_GE(col, column_of(305 - 20));
            EXPECT_LE(col, column_of(305 + 20));
        }
        changed += soil;
    }
    // Bounds on the rows turned in all columns together; a single column can add at most 4.
    EXPECT_GE(changed, 3);
    EXPECT_LE(changed, 6);
}

TEST(Bomb, DuringAnEarthquakeItLeavesAOneSecondPlainShake) {
    TestWorld w;
    start_quiet(w);
    w.game().camera().start_shake(CameraState::shake_earthquake, 4.0);
    Special* bomb = let_go(w, "Special_Bomb", 300, 380);
    ASSERT_TRUE(until_gone(w, bomb, 60));
    EXPECT_EQ(w.game().camera().state, CameraState::shake);
    // The count runs until the camera is in no shaking state at all, so an earthquake taken up
    // again after the plain shake would make it too long.
    EXPECT_NEAR(shaking_frames(w), frames_for(1.0), 1) << "and no earthquake after it";
}

TEST(Bomb, OnAHouseItKillsTheHouseAndItsDoorstepButNotTheNextHouse) {
    const struct {
        const char* house;
        double spacing;  // the two houses side by side, touching
    } cases[] = {{"Building_House_1", 80}, {"Building_House_2", 88}, {"Building_House_3_b", 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.house);
        TestWorld w;
        start_quiet(w);
        auto* left = place<Building>(w, c.house, 300 - c.spacing);
        auto* hit = place<Building>(w, c.house, 300);
        auto* right = place<Building>(w, c.house, 300 + c.spacing);
        // Two humans at the door (their bodies touch it), one on each side.
        auto* in_door_left = place_still<Creature>(w, "Creature_Human_1", 300 - 21);
        auto* in_door_right = place_still<Creature>(w, "Creature_Human_2", 300 + 21);
        for (game::Thing* t : std::initializer_list<game::Thing*>{left, hit, right, in_door_left, in_door_right}) {
            ASSERT_NE(t, nullptr);
        }
        // Plays the houses' Spawn clip to its end before the bomb falls. All three are of one
        // kind, so the length taken from one serves for all.
        w.frames(clip_frames(*hit, "Spawn") + 1);
        Special* bomb = let_go(w, "Special_Bomb", 300, 100);
        ASSERT_TRUE(until_gone(w, bomb));
        // A building shows its death by its clip, a creature by isDead, as in dying() above.
        EXPECT_EQ(hit->clip(), "Death");
        EXPECT_TRUE(in_door_left->isDead);
        EXPECT_TRUE(in_door_right->isDead);
        EXPECT_NE(left->clip(), "Death");
        EXPECT_NE(right->clip(), "Death");
    }
}

TEST(Bomb, AtOrBeyondTheMarkersItLeavesWithoutExploding) {
    TestWorld w;
    start_quiet(w);
    // One world serves all three points: a shake or an effect left behind by one bomb would fail
    // the checks of the next.
    for (double x : {-560.0, 1600.0, 1700.0}) {
        SCOPED_TRACE(x);
        Special* bomb = let_go(w, "Special_Bomb", x, GROUND_POS);
        // Let go at ground height, where a bomb elsewhere would explode, it has a single frame to
        // be gone.
        ASSERT_TRUE(until_gone(w, bomb, 1));
        EXPECT_EQ(w.game().camera().state, CameraState::none);
        EXPECT_TRUE(all_of(w.things(), "Effect").empty());
    }
}

}  // namespace
}  // namespace sprout::testing
