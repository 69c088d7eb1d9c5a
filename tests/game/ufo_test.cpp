// The UFO: its start, its growing step and the window round its target, the
// beam that lifts creatures and takes those that leave it, and the way out;
// and the tool objects' fields in the driver's dump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>
#include <string>

#include "ToolTest.hpp"
#include "game/scenes/creatures/Creature.hpp"

namespace sprout::testing {
namespace {

using game::Creature;
using game::GROUND_POS;
using game::Layer;
using game::Special;
using game::SpecialState;

// Where the UFO comes in and where it goes out. The places it may aim at in an empty world, -540
// to 1580, lie 20 inside these.
constexpr double kMinX = -560, kMaxX = 1600;

// After the one frame the UFO is in its layer but has not moved yet, so a caller that counts
// frames from here counts the UFO's steps. The pointer is good only while the UFO is in the world;
// tests that outlast it keep a NodeRef.
Special* send_ufo(TestWorld& w) {
    w.things().spawn_new("Special_UFO");
    w.frames(1);
    return newest<Special>(w.layer(Layer::Specials_Front), "Special_UFO");
}

// The UFO's x after each of its steps at a time scale, as the game adds them up.
struct Flight {
    int scale = 1;
    // The step is the distance of the latest move, not a fixed speed; it grows each time.
    double x = kMinX, step = 0;
    // The step grows before it is added, and the order matters for an exact match. At scale 1 the
    // steps are 0.05, 0.10 and 0.15, so x goes to -559.95, -559.85 and -559.70.
    void next() {
        step += 3.0 * (static_cast<double>(scale) / 60.0);
        x += step;
    }
};

// The step on which a UFO flying from the left edge comes within 5 of x, or none.
std::optional<int> step_reaching(double target, int scale = 1) {
    // Counts steps from 1. The window round the target is 10 wide, so a step longer than that can
    // jump over it. At scale 1 the step reaches 10 after 200 steps, near x 445, and targets beyond
    // that may be missed.
    Flight f{scale};
    for (int k = 1; f.x < kMaxX; ++k) {
        f.next();
        if (std::fabs(f.x - target) < 5.0) return k;
    }
    return std::nullopt;
}

// Looks at the light itself, apart from beam_on(), so the tests can check that the two agree.
bool beam_lit(const Special& ufo) { return ufo.find_child_named("BeamLight")->visible; }

// A creature held still at x -300 and a UFO sent over it, up to the step
// its beam comes on; both null when either could not be made.
struct Beamed {
    Creature* creature = nullptr;
    Special* ufo = nullptr;
};

// The creature has to be there before the UFO is sent, because the UFO has its target from the
// start. At x -300 it cannot be outrun: the steps there are about 5 long, and step 101 stops the
// UFO at about -302.45. That is why the wait below needs no limit.
Beamed beam_over(TestWorld& w, const char* kind) {
    Creature* creature = place_still<Creature>(w, kind, -300);
    Special* ufo = creature ? send_ufo(w) : nullptr;
    if (!ufo) return {};
    while (ufo->special_state == SpecialState::move_start) w.frames(1);
    return {creature, ufo};
}

TEST(Ufo, EntersAtTheLeftEdgeHighUpWithItsBeamOff) {
    TestWorld w;
    start_quiet(w);
    Special* ufo = send_ufo(w);
    ASSERT_NE(ufo, nullptr);
    EXPECT_EQ(ufo->position, (engine::Vec2{kMinX, 260}));
    EXPECT_EQ(ufo->special_state, SpecialState::move_start);
    EXPECT_FALSE(ufo->beam_on());
    EXPECT_FALSE(beam_lit(*ufo));
    EXPECT_EQ(ufo->speed, 3);
    w.frames(1);
    // One step of 3 / 60, the speed spread over a second's frames.
    EXPECT_DOUBLE_EQ(ufo->position.x, kMinX + 0.05) << "it moves before the edge rule looks";
    w.frames(59);
    // Sixty steps have each added 0.05 to the step by now.
    EXPECT_NEAR(ufo->velocity.x, 3.0, 1e-9) << "a 3-unit step after a second";
    EXPECT_EQ(ufo->velocity.y, 0);
    EXPECT_EQ(ufo->position.y, 260);
}

TEST(Ufo, OverAnEmptyWorldItAimsAtAWholeNumberBetweenTheMarkersAndBeamsIfItGetsThere) {
    int beamed = 0, missed = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        TestWorld w({9, 5, static_cast<int>(seed)}, seed);
        start_quiet(w);
        Special* ufo = send_ufo(w);
        ASSERT_NE(ufo, nullptr);
        const double target = ufo->target_pos_x;
        EXPECT_EQ(target, std::floor(target));
        EXPECT_GE(target, -540);
        EXPECT_LE(target, 1580);
        // The flight is worked out beforehand, so each seed has a known outcome: the step on which
        // the beam comes on, or none.
        const std::optional<int> reach = step_reaching(target);
        const engine::NodeRef<Special> ref(ufo);
        int step = 0;
        // The reference is asked before the state is read, since a UFO that misses leaves the
        // world during this loop.
        while (ref.get() && ufo->special_state == SpecialState::move_start) {
            w.frames(1);
            ++step;
        }
        if (!reach) {
            ++missed;
            EXPECT_EQ(ref.get(), nullptr) << "flew on and out without a beam";
            continue;
        }
        ++beamed;
        ASSERT_NE(ref.get(), nullptr);
        EXPECT_EQ(step, *reach);
        EXPECT_EQ(ufo->special_state, SpecialState::action);
        EXPECT_LT(std::fabs(ufo->position.x - target), 5.0);
    }
    // With no hit among the twelve seeds, the checks on the beam would never have run.
    EXPECT_GT(beamed, 0);
    EXPECT_EQ(beamed + missed, 12);
}

TEST(Ufo, AimsAtTheXOfACreatureInLayerOrder) {
    TestWorld w;
    start_quiet(w);
    const double xs[] = {-400, -100, 250, 700};
    for (double x : xs) ASSERT_NE(place_still<Creature>(w, "Creature_Deer", x), nullptr);
    std::set<double> aimed;
    for (int i = 0; i < 12; ++i) {
        Special* ufo = send_ufo(w);
        ASSERT_NE(ufo, nullptr);
        aimed.insert(ufo->target_pos_x);
        // Each UFO goes before the next is sent, and the frame carries out the removal, so every
        // round makes a new choice of target.
        ufo->remove_at_frame_end();
        w.frames(1);
    }
    for (double t : aimed) EXPECT_TRUE(t == xs[0] || t == xs[1] || t == xs[2] || t == xs[3]) << t;
    // Twelve flights must pick at least two of the four deer, which a UFO that took the first one
    // each time would not.
    EXPECT_GE(aimed.size(), 2u);
}

TEST(Ufo, OutrunsATargetThatFallsBetweenTwoOfItsSteps) {
    // A faster clock makes the step grow faster: the gap comes sooner.
    for (const int scale : {1, 16}) {
        SCOPED_TRACE(scale);
        // The first gap between steps of 12 or more: both ends are more than 5 away.
        Flight f{scale};
        double before = f.x;
        // A step of 12 has its middle 6 from both ends, just outside the reach of 5. The step
        // grows by 0.05 at scale 1 and by 0.8 at scale 16, so this takes about 240 steps or about
        // 15.
        while (f.step < 12) {
            before = f.x;
            f.next();
        }
        const double target = (before + f.x) / 2;
        // These three check the setup: the place is one the UFO could aim at, and the worked-out
        // flight does pass over it.
        ASSERT_GT(target, -540);
        ASSERT_LT(target, 1580);
        ASSERT_FALSE(step_reaching(target, scale));

        TestWorld w;
        start_quiet(w);
        Creature* deer = place_still<Creature>(w, "Creature_Deer", target);
        ASSERT_NE(deer, nullptr);
        // The scale is set before the UFO is sent, so its very first step already grows at this
        // rate.
        w.game().tree.set_time_scale(scale);
        Special* ufo = send_ufo(w);
        ASSERT_NE(ufo, nullptr);
        EXPECT_EQ(ufo->target_pos_x, target);
        const engine::NodeRef<Special> ref(ufo);
        bool beamed = false;
        for (int i = 0; i < 1200 && ref.get(); ++i) {
            // The state is read before the frame runs, while the loop's condition has just shown
            // that the UFO is still there.
            beamed = beamed || ufo->special_state != SpecialState::move_start;
            w.frames(1);
        }
        EXPECT_EQ(ref.get(), nullptr) << "out at the right edge";
        EXPECT_FALSE(beamed);
        EXPECT_FALSE(deer->isUfo);
    }
}

TEST(Ufo, BeamLiftsACreatureIntoTheHullThenTheFlightGoesOnWithTheSameStep) {
    TestWorld w;
    start_quiet(w);
    Creature* rabbit = place_still<Creature>(w, "Creature_Rabbit", -300);
    ASSERT_NE(rabbit, nullptr);
    const engine::NodeRef<Creature> rabbit_ref(rabbit);
    Special* ufo = send_ufo(w);
    ASSERT_NE(ufo, nullptr);
    while (ufo->special_state == SpecialState::move_start) w.frames(1);
    EXPECT_TRUE(ufo->beam_on());
    EXPECT_TRUE(beam_lit(*ufo));
    const std::vector<std::string> cues = w.game().global.take_played();
    EXPECT_NE(std::find(cues.begin(), cues.end(), "effect_ufo"), cues.end());
    // Kept to show later that the UFO hung still under its beam and then went on with the step it
    // had.
    const engine::Vec2 at = ufo->position;
    const engine::Vec2 step = ufo->velocity;

    w.frames(1);
    ASSERT_NE(rabbit_ref.get(), nullptr);
    EXPECT_TRUE(rabbit->isUfo);
    EXPECT_EQ(rabbit->clip(), "Idle");
    // Starts at 1 for the frame already run, because the count covers the whole beam, through this
    // loop and the next.
    int frames = 1;
    while (rabbit_ref.get() && frames < 600) {
        w.frames(1);
        ++frames;
    }
    EXPECT_EQ(rabbit_ref.get(), nullptr);
    EXPECT_EQ(ufo->special_state, SpecialState::action) << "taken into the hull while the beam still shone";
    EXPECT_EQ(ufo->position, at);

    while (ufo->special_state == SpecialState::action) {
        w.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, frames_for(3.0), 1) << "the beam lasts its motes' lifetime";
    EXPECT_FALSE(ufo->beam_on());
    EXPECT_FALSE(beam_lit(*ufo));
    EXPECT_EQ(ufo->special_state, SpecialState::move_end);
    w.frames(1);
    // The step goes on growing from its old length and does not start again at 0.05: stopped at
    // about 5.05, it leaves with 5.10.
    EXPECT_DOUBLE_EQ(ufo->velocity.x, step.x + 3.0 / 60.0);
    EXPECT_DOUBLE_EQ(ufo->position.x, at.x + ufo->velocity.x);
    EXPECT_TRUE(until_gone(w, ufo, 1200));
}

TEST(Ufo, TheMonsterZombieIsNeverLiftedButGoesWhenItLeavesTheBeam) {
    for (const bool walks_out : {true, false}) {
        SCOPED_TRACE(walks_out ? "walks out" : "stays until the beam goes off");
        TestWorld w;
        start_quiet(w);
        hold_night(w);
        const auto [monster, ufo] = beam_over(w, "Creature_Zombie_Monster");
        ASSERT_NE(ufo, nullptr);
        const engine::NodeRef<Creature> ref(monster);
        w.frames(30);
        ASSERT_NE(ref.get(), nullptr);
        EXPECT_FALSE(monster->isUfo);
        EXPECT_EQ(monster->position.y, GROUND_POS);
        // 80 units to the side puts the monster outside the beam within one frame.
        if (walks_out) monster->position.x += 80;
        w.frames(1);
        // Gone after one frame if it walked out, still there if it stayed.
        EXPECT_EQ(ref.get() == nullptr, walks_out);
        if (walks_out) continue;
        while (ufo->special_state == SpecialState::action) w.frames(1);
        // The beam going off counts as leaving it, and one more frame carries that out.
        w.frames(1);
        EXPECT_EQ(ref.get(), nullptr);
    }
}

// A reset takes the creatures out of the world at once, while the beam,
// which the reset leaves, still holds one: the beam hears it leave and
// would take it out of the world a second time.
TEST(Ufo, AResetWhileTheBeamHoldsACreatureLeavesTheUfoFlying) {
    TestWorld w;
    start_quiet(w);
    const auto [rabbit, ufo] = beam_over(w, "Creature_Rabbit");
    ASSERT_NE(ufo, nullptr);
    const engine::NodeRef<Creature> rabbit_ref(rabbit);
    w.frames(1);
    ASSERT_NE(rabbit_ref.get(), nullptr);
    // The reset must come while the creature is being lifted, or the beam would have nothing to
    // let go of.
    ASSERT_TRUE(rabbit->isUfo);

    w.game().utils.reset_game_data();
    w.frames(2);
    EXPECT_EQ(rabbit_ref.get(), nullptr);
    EXPECT_EQ(w.layer(Layer::Creatures).child_count(), 0u);
    // The beam is not cut short by losing its creature; the UFO finishes it and then flies out.
    EXPECT_EQ(ufo->special_state, SpecialState::action);
    EXPECT_TRUE(until_gone(w, ufo, 1200));
}

TEST(Ufo, ACreatureThatTouchesItsBodyIsTakenAtOnce) {
    TestWorld w;
    start_quiet(w);
    // Up in the air, above where the beam would reach: only the hull touches it.
    Creature* rabbit = place_still<Creature>(w, "Creature_Rabbit", -300, 255);
    ASSERT_NE(rabbit, nullptr);
    const engine::NodeRef<Creature> ref(rabbit);
    Special* ufo = send_ufo(w);
    // The hull has to reach the rabbit before the UFO is within 5 of its x, where it would stop
    // and light the beam. The checks below make sure that did not happen.
    ASSERT_NE(ufo, nullptr);
    while (ref.get() && ufo->special_state == SpecialState::move_start) w.frames(1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(ufo->special_state, SpecialState::move_start);
    EXPECT_FALSE(ufo->beam_on());
}

TEST(ToolDump, ToolObjectsShowTheirStepAndStateAndTheUfoItsTargetAndBeam) {
    TestWorld w;
    start_quiet(w);
    const ScriptRun run = run_script(w,
                                     "spawn Creature_Rabbit -300 448\n"
                                     "spawn Special_Soil 300 100\n"
                                     "frames 1\n"
                                     "spawn Special_UFO\n"
                                     "frames 2\n"
                                     "dump -\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    const game::Json& specials = run.dumps[0]["layers"]["Specials_Front"];
    ASSERT_EQ(specials.size(), 2u);
    const game::Json& soil = specials[0];
    EXPECT_EQ(soil["special_state"], "move_start");
    // The frame on which a thing enters does not move it. The soil has had three frames and so two
    // steps, each adding 8 / 60, while the UFO has had two frames and one step of 0.05.
    EXPECT_NEAR(soil["velocity"][1].get<double>(), 2 * 8.0 / 60.0, 1e-9);
    EXPECT_EQ(soil["velocity"][0], 0.0);
    // These two fields belong to the UFO alone; other tool objects leave them out instead of
    // giving them empty.
    EXPECT_FALSE(soil.contains("beam"));
    EXPECT_FALSE(soil.contains("target_pos_x"));
    const game::Json& ufo = specials[1];
    EXPECT_EQ(ufo["special_state"], "move_start");
    EXPECT_NEAR(ufo["velocity"][0].get<double>(), 0.05, 1e-9);
    // The rabbit is the one creature in the world, so its x is the target.
    EXPECT_EQ(ufo["target_pos_x"], -300.0);
    EXPECT_EQ(ufo["beam"], false);
    EXPECT_EQ(ufo["isLoad"], false);
}

}  // namespace
}  // namespace sprout::testing
