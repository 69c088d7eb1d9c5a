// Buildings: start, lights by the time of day, the clip ends, blows and
// death with its dust, and sending out humans; and the effects they leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "engine/Particles.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/buildings/Building.hpp"
#include "game/scenes/effects/Effect.hpp"

namespace sprout::testing {
namespace {

using game::Building;
using game::GROUND_POS;
using game::Layer;

// The one building of `kind` in the world.
Building* building(TestWorld& w, std::string_view kind) {
    // With none of the kind left this gives null, which the death tests use to see that a building
    // has gone. With several of the kind only the first is seen.
    const auto all = all_of<Building>(w, kind);
    return all.empty() ? nullptr : all.front();
}

// A world rebuilt from a save file holding one building at x 300, started
// quiet; gives that building.
Building* start_with_saved(TestWorld& w, std::string_view kind, double datetime) {
    // The save keeps bonfires and barricades in one list and the other kinds in another, so the
    // kind decides the key that is written.
    const bool front = game::name_has(kind, "Building_Bonfire") || game::name_has(kind, "Building_Barricade");
    w.write_save(std::string(R"({"datetime":)") + std::to_string(datetime) + R"(,")" +
                 (front ? "buildings_front" : "buildings_behind") + R"(":[{"name":")" + std::string(kind) +
                 R"(_957_7","pos_x":300,"pos_y":448,"flip_h":false,"params":{"hp":500,"point":3,"out_span":4}}]})");
    // The save must be on disk before the world starts, because the buildings are made from it at
    // the start.
    start_quiet(w);
    return building(w, kind);
}

// The cast gives null when the child is not an emitter, so tests that run over many kinds check
// the result before they ask about emitting.
engine::ParticleEmitter* flames(const Building& b) {
    return dynamic_cast<engine::ParticleEmitter*>(b.find_child_named("Effect"));
}

// The clock counts minutes of the day: 1080 is 18:00 and 360 is 06:00. The cases sit on both
// bounds and one minute to either side, so a strict comparison at either bound would fail here.
TEST(BuildingLights, ShineFrom1800To0600BothEndsIncluded) {
    TestWorld w;
    Building* house = start_with_saved(w, "Building_House_1", 720);
    ASSERT_NE(house, nullptr);
    const struct {
        double datetime;
        bool shown;
    } cases[] = {{0, true},     {359, true},   {360, true},   {361, false}, {720, false},
                 {1079, false}, {1080, true},  {1081, true},  {1439, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datetime);
        w.game().data.set_datetime(c.datetime);
        // No frame runs in this loop; the signal alone has to make the house read the new time,
        // for its lights and its tint together.
        w.game().world.hud->signal_change_things_modulate.emit();
        EXPECT_EQ(house->lights_shown(), c.shown);
        // The same shade goes to red, green and blue, and alpha stays 1, so the sprite darkens
        // without changing hue or fading.
        const double s = game::GlobalUtils::day_shade(c.datetime);
        EXPECT_EQ(house->sprite()->modulate, (engine::Color{s, s, s, 1.0})) << "tinted with the lights";
    }
}

// The start and the end of Spawn of every kind, new and rebuilt, at night.
struct StartCase {
    const char* kind;
    bool idles_after_spawn;  // a new one plays Idle when Spawn ends
    bool lit_after_spawn;    // ... and sets its lights then
    bool lit_on_rebuild;     // a rebuilt one sets its lights at once
};
// Three tests walk this table, so a new kind needs a row here to be covered. The last two columns
// differ only for Building_HighTower, which stays dark after Spawn but is lit when rebuilt.
// Building_Bonfire is the only kind that goes on to Idle without any lights.
constexpr StartCase kStartCases[] = {
    {"Building_Bonfire", true, false, false},
    {"Building_UnderConstruction", false, false, false},
    {"Building_House_1", true, true, true},
    {"Building_House_2", true, true, true},
    {"Building_House_3_a", true, true, true},
    {"Building_House_3_b", true, true, true},
    {"Building_House_3_c", true, true, true},
    {"Building_House_3_d", true, true, true},
    {"Building_House_3_e", true, true, true},
    {"Building_Windmill", true, true, true},
    {"Building_Cafe_1", true, true, true},
    {"Building_Church_1", true, true, true},
    {"Building_Statue_Rabbit", false, false, false},
    {"Building_Tower", true, true, true},
    {"Building_HighTower", false, false, true},
    {"Building_FerrisWheel", true, true, true},
    {"Building_Barricade_1", false, false, false},
    {"Building_Barricade_2", false, false, false},
    {"Building_Barricade_3", false, false, false},
};

TEST(BuildingStart, NewBuildingSpawnsThenIdlesAndLightsByKind) {
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.kind);
        TestWorld w;
        start_quiet(w);
        // Midnight lies inside the lit hours, so a dark building here is dark because of its kind
        // or its unfinished Spawn, not because of the clock.
        w.game().data.set_datetime(0);
        Building* b = place<Building>(w, c.kind, 300);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isLoad);
        EXPECT_FALSE(b->sprite()->flip_h);
        EXPECT_EQ(b->clip(), "Spawn");
        EXPECT_FALSE(b->lights_shown()) << "a new building starts dark";
        // The tint does not wait for Spawn as the lights do: the midnight shade of 0.5 is already
        // on the sprite.
        EXPECT_EQ(b->sprite()->modulate, (engine::Color{0.5, 0.5, 0.5, 1.0}));
        if (engine::ParticleEmitter* f = flames(*b)) {
            EXPECT_FALSE(f->emitting()) << "flames wait for the end of Spawn";
        }

        // One frame beyond the length of the clip, so that whatever follows its end has happened
        // before the checks.
        w.frames(clip_frames(*b, "Spawn") + 1);
        EXPECT_EQ(b->clip(), c.idles_after_spawn ? "Idle" : "") << "the rest keep the last frame of Spawn";
        EXPECT_EQ(b->lights_shown(), c.lit_after_spawn);
        if (engine::ParticleEmitter* f = flames(*b)) {
            EXPECT_TRUE(f->emitting());
        }
    }
}

// No frames are run between the start and the checks, so Idle, lights and flames must all be set
// by the start itself. The hour is midnight, which makes the lit_on_rebuild column visible.
TEST(BuildingStart, RebuiltBuildingIdlesAtOnceWithItsLightsSet) {
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.kind);
        TestWorld w;
        Building* b = start_with_saved(w, c.kind, 0);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isLoad);
        EXPECT_EQ(b->clip(), "Idle");
        EXPECT_EQ(b->lights_shown(), c.lit_on_rebuild);
        EXPECT_DOUBLE_EQ(b->params.get("hp"), 500.0) << "saved stats kept";
        if (engine::ParticleEmitter* f = flames(*b)) {
            EXPECT_TRUE(f->emitting());
        }
    }
}

TEST(BuildingStart, NewHighTowerStaysDarkUntilTheNextChangeEvent) {
    TestWorld w;
    start_quiet(w);
    // 1100 is 18:20, twenty minutes into the lit hours, so the tower could be lit. It shows that
    // the end of Spawn does not set its lights, while the handler of the change event does.
    w.game().data.set_datetime(1100);
    Building* tower = place<Building>(w, "Building_HighTower", 300);
    ASSERT_NE(tower, nullptr);
    w.frames(clip_frames(*tower, "Spawn") + 1);
    EXPECT_FALSE(tower->lights_shown());
    w.game().world.hud->signal_change_things_modulate.emit();
    EXPECT_TRUE(tower->lights_shown());
}

// Which clip plays once Damage has ended.
TEST(BuildingBlow, DamageEndsInIdleOnlyForWindmillTowerAndFerrisWheel) {
    // This is not the idles_after_spawn column again: houses, for example, go on to Idle after
    // Spawn but not after Damage.
    const std::set<std::string> back_to_idle = {"Building_Windmill", "Building_Tower", "Building_FerrisWheel"};
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.kind);
        TestWorld w;
        Building* b = start_with_saved(w, c.kind, 720);
        ASSERT_NE(b, nullptr);
        // The blow is called directly and takes no hit points here, so only the choice of clips is
        // under test.
        b->_damage();
        EXPECT_EQ(b->clip(), "Damage");
        w.frames(clip_frames(*b, "Damage") + 1);
        EXPECT_EQ(b->clip(), back_to_idle.count(c.kind) ? "Idle" : "");
        // The end of Damage must not be taken for the end of Death, which would remove the
        // building.
        EXPECT_EQ(all_of<Building>(w, c.kind).size(), 1u);
    }
}

TEST(BuildingDeath, DeathHidesLightsThenLeavesDustAndTheBuildingGoes) {
    TestWorld w;
    // 1200 is 20:00, so the lights are on beforehand and their going out can be seen.
    Building* church = start_with_saved(w, "Building_Church_1", 1200);
    ASSERT_NE(church, nullptr);
    ASSERT_TRUE(church->lights_shown());
    // Setting hp to 0 does not start the death by itself in this test; the call on the next line
    // does.
    church->params.set("hp", 0);
    church->_death();
    EXPECT_FALSE(church->lights_shown());
    EXPECT_EQ(church->clip(), "Death");
    EXPECT_TRUE(church->timer("OutHumanTimer")->is_running()) << "a dying church may still send out humans";

    const int death_frames = clip_frames(*church, "Death");
    // One frame short of the clip the church must still stand and no dust may be out. Two frames
    // later, one past the clip's length, both have changed, which pins the moment to the end of
    // Death.
    w.frames(death_frames - 1);
    ASSERT_EQ(building(w, "Building_Church_1"), church);
    EXPECT_TRUE(all_of<game::Effect>(w, "Effect_Dust").empty());
    w.frames(2);
    // The church is looked up afresh by its kind; the pointer from before must not be followed
    // once the building has left the world.
    EXPECT_EQ(building(w, "Building_Church_1"), nullptr);
    const auto dust = all_of<game::Effect>(w, "Effect_Dust");
    ASSERT_EQ(dust.size(), 1u);
    // The 300 is the pos_x of the saved building: the dust appears where the church stood, on the
    // ground line.
    EXPECT_EQ(dust[0]->position, (engine::Vec2{300, GROUND_POS}));
    EXPECT_EQ(dust[0]->parent(), &w.things()) << "effects live in Things itself";
}

TEST(BuildingDeath, EachDeathRestartsTheClipAndTheDustComesOnce) {
    TestWorld w;
    Building* mill = start_with_saved(w, "Building_Windmill", 720);
    ASSERT_NE(mill, nullptr);
    const int death_frames = clip_frames(*mill, "Death");
    // Half of the clip must be at least two frames for the timing below to prove anything. With 5
    // frames the first wait is 2 and the second 4, together 6, which is one past the end of a clip
    // that was not started again.
    ASSERT_GT(death_frames, 4);
    mill->_death();
    w.frames(death_frames / 2);
    mill->_death();
    w.frames(death_frames - 1);
    ASSERT_EQ(building(w, "Building_Windmill"), mill) << "the second death started the clip again";
    EXPECT_TRUE(all_of<game::Effect>(w, "Effect_Dust").empty());
    w.frames(2);
    EXPECT_EQ(building(w, "Building_Windmill"), nullptr);
    // Two calls of _death still give one dust, because it comes with the end of the clip and only
    // one run of the clip reaches its end.
    EXPECT_EQ(all_of<game::Effect>(w, "Effect_Dust").size(), 1u);
}

TEST(BuildingDeath, BlowDuringDeathStopsTheCrumblingUntilTheNextDeath) {
    TestWorld w;
    Building* site = start_with_saved(w, "Building_UnderConstruction", 720);
    ASSERT_NE(site, nullptr);
    const int death_frames = clip_frames(*site, "Death");
    site->_death();
    w.frames(death_frames / 2);
    // Damage takes the place of the Death clip halfway through, so the end of Death, which brings
    // the dust and the removal, never comes for this first death.
    site->_damage();
    EXPECT_EQ(site->clip(), "Damage");
    // Twice the length of Death is ample for the first death to have finished, had it still been
    // going on.
    w.frames(death_frames * 2);
    ASSERT_EQ(building(w, "Building_UnderConstruction"), site);
    EXPECT_TRUE(all_of<game::Effect>(w, "Effect_Dust").empty());
    // The interrupted death leaves nothing behind that blocks a later one: the new clip runs its
    // full length and removes the site as usual.
    site->_death();
    w.frames(death_frames + 1);
    EXPECT_EQ(building(w, "Building_UnderConstruction"), nullptr);
    EXPECT_EQ(all_of<game::Effect>(w, "Effect_Dust").size(), 1u);
}

TEST(BuildingDeath, BonfireKeepsItsFlamesWhileItDies) {
    TestWorld w;
    Building* fire = start_with_saved(w, "Building_Bonfire", 720);
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(flames(*fire), nullptr);
    fire->_death();
    // This stops a frame before Death ends, since the bonfire and its emitter are gone soon after.
    w.frames(clip_frames(*fire, "Death") - 1);
    EXPECT_TRUE(flames(*fire)->emitting());
}

// Sending out humans. Humans that come out are recorded and taken out of the
// world at once, so they neither act nor crowd the gates.
struct Sent {
    std::string kind;
    engine::Vec2 at;
    engine::Rect gate;  // the world box of the nearest building's door
};

// Cuts the last two underscore parts off a node's name: the inner search starts left of the last
// underscore and finds the one before it. Creature_Human_1_957_7 gives Creature_Human_1. A name
// without both parts would lose some of its kind or come back whole.
std::string kind_of(const std::string& name) { return name.substr(0, name.rfind('_', name.rfind('_') - 1)); }

// Sets up a row of buildings of one kind and gathers what they send out. The constructor places
// them and notes their gates; run then moves time on and fills sent, which keeps growing if run is
// called again. The world must outlive this object, which holds a reference to it and plain
// pointers to its buildings.
class SendOut {
public:
    SendOut(TestWorld& w, std::string_view kind, int count) : w_(w) {
        // Each frame now counts for 16 ticks of game time, so minutes of sending out take few
        // frames.
        w.game().tree.set_time_scale(16);
        // The buildings stand 100 apart from x -450, so 16 of them reach to 1050, and a human
        // coming out is clearly nearest to its own building.
        for (int i = 0; i < count; ++i) w.things().spawn(kind, {-450.0 + 100.0 * i, GROUND_POS});
        w.frames(1);
        all = all_of<Building>(w, kind);
        for (const Building* b : all) {
            const engine::Area* gate = b->area("GateArea");
            // A building without a GateArea gets an empty box rather than no entry. The send-out
            // test demands a width above 0, so a human that came from such a building would fail
            // there.
            gates.push_back({b->position.x, gate ? gate->world_box() : engine::Rect{}});
        }
    }

    // Runs `seconds` of game time; gives the number of OutHumanTimer periods
    // that passed, over all buildings.
    std::int64_t run(double seconds) {
        // The fraction is cut off, so only whole frames are run. At 60 frames a second, 400
        // seconds make 1500 frames of 16 ticks.
        const int frames = static_cast<int>(seconds * kFps / 16.0);
        engine::Node& creatures = w_.layer(Layer::Creatures);
        for (int f = 0; f < frames; ++f) {
            w_.frames(1);
            // Runs from the last child to the first, because detaching one shifts those after it.
            // The decrement inside the test also lets an empty layer pass without the unsigned
            // index wrapping round.
            for (std::size_t i = creatures.child_count(); i-- > 0;) {
                engine::Node* c = creatures.child(i);
                // Other creatures stay in the layer; the zombie test needs its zombies to go on
                // being counted.
                if (!game::name_has(c->name(), "Creature_Human")) continue;
                // Kind, place and gate are stored before the next line frees the human, so sent
                // never points into the world.
                sent.push_back({kind_of(c->name()), c->position, nearest_gate(c->position.x)});
                w_.game().tree.free_detached(c->detach());
            }
        }
        std::int64_t periods = 0;
        const std::int64_t ticks = static_cast<std::int64_t>(frames) * 16;
        for (const Building* b : all) {
            const engine::Timer* t = b->timer("OutHumanTimer");
            // Periods are worked out, not counted: the wait read now is taken to have held for the
            // whole run, and a part period is dropped. With 24000 ticks and a wait of 300 ticks a
            // building adds 80. Missing or stopped timers add nothing.
            if (t && t->is_running()) periods += ticks / engine::seconds_to_ticks(t->wait_time());
        }
        return periods;
    }

    std::vector<Building*> all;
    std::vector<Sent> sent;

private:
    // Compares distances to the buildings' own x, not to the gates. The strict comparison gives a
    // tie to the earlier building, and the last line guards the case of no buildings.
    engine::Rect nearest_gate(double x) const {
        std::size_t best = 0;
        for (std::size_t i = 1; i < gates.size(); ++i) {
            if (std::fabs(gates[i].first - x) < std::fabs(gates[best].first - x)) best = i;
        }
        return gates.empty() ? engine::Rect{} : gates[best].second;
    }
    TestWorld& w_;
    std::vector<std::pair<double, engine::Rect>> gates;
};

struct OutCase {
    const char* building;
    double out_span;  // 0: sends out nobody
    // Each human that comes out, with its share of the building's successes.
    std::map<std::string, double> shares;
};

TEST(BuildingSendOut, EachKindSendsOutItsHumansByItsTable) {
    // Shares are parts of the successful rolls. Each table that is not empty adds up to 1, except
    // that of Building_Cafe_1, where half of the successes send out nobody.
    const std::vector<OutCase> cases = {
        {"Building_House_1", 5, {{"Creature_Human_1", 1.0}}},
        {"Building_House_2", 4, {{"Creature_Human_2", 1 / 3.0}, {"Creature_Human_Archer", 1 / 3.0}, {"Creature_Human_1", 1 / 3.0}}},
        {"Building_House_3_c", 4,
         {{"Creature_Human_3", 0.2}, {"Creature_Human_2", 0.2}, {"Creature_Human_Archer", 0.2}, {"Creature_Human_1", 0.4}}},
        {"Building_Cafe_1", 6, {{"Creature_Human_Lady", 0.5}}},
        {"Building_Church_1", 6, {{"Creature_Human_Guru", 1 / 13.0}, {"Creature_Human_Nun", 12 / 13.0}}},
        {"Building_Tower", 4, {{"Creature_Human_Knight", 1 / 3.0}, {"Creature_Human_Archer", 1 / 3.0}, {"Creature_Human_3", 1 / 3.0}}},
        {"Building_HighTower", 0, {}},
        {"Building_Windmill", 0, {}},
        {"Building_FerrisWheel", 0, {}},
        {"Building_Statue_Rabbit", 0, {}},
        {"Building_Bonfire", 0, {}},
        {"Building_UnderConstruction", 0, {}},
        {"Building_Barricade_2", 0, {}},
    };
    for (const OutCase& c : cases) {
        SCOPED_TRACE(c.building);
        TestWorld w;
        start_quiet(w);
        // Sixteen buildings side by side give sixteen times the periods in the same number of
        // frames.
        SendOut run(w, c.building, 16);
        ASSERT_EQ(run.all.size(), 16u);
        for (const Building* b : run.all) {
            const engine::Timer* t = b->timer("OutHumanTimer");
            if (c.out_span == 0) {
                // A kind that sends out nobody may have no timer or one that is not running; both
                // are accepted.
                EXPECT_TRUE(t == nullptr || !t->is_running());
                continue;
            }
            ASSERT_NE(t, nullptr);
            EXPECT_TRUE(t->is_running());
            // The wait is out_span plus a draw from -0.4 to 1.2 seconds, so an out_span of 5 may
            // give 4.6 to 6.2.
            EXPECT_GE(t->wait_time(), c.out_span - 0.4);
            EXPECT_LE(t->wait_time(), c.out_span + 1.2);
        }
        const std::int64_t periods = run.run(400);
        if (c.out_span == 0) {
            EXPECT_TRUE(run.sent.empty());
            continue;
        }
        ASSERT_GT(periods, 1000);

        // One success in five with no zombies about; a success may send out nobody.
        double reaching = 0;
        for (const auto& [kind, share] : c.shares) reaching += share;
        // For 1000 periods that is 200 humans with a full table and 100 for Building_Cafe_1, whose
        // shares reach 0.5. A fifth either way is allowed for chance.
        const double expected = static_cast<double>(periods) / 5.0 * reaching;
        EXPECT_NEAR(static_cast<double>(run.sent.size()), expected, expected * 0.2);

        std::map<std::string, int> by_kind;
        for (const Sent& s : run.sent) {
            ++by_kind[s.kind];
            ASSERT_GT(s.gate.w, 0.0);
            EXPECT_GE(s.at.x, s.gate.left()) << "out of the gate";
            EXPECT_LE(s.at.x, s.gate.right()) << "out of the gate";
            EXPECT_DOUBLE_EQ(s.at.y, GROUND_POS);
        }
        std::set<std::string> kinds, expected_kinds;
        for (const auto& [kind, n] : by_kind) kinds.insert(kind);
        for (const auto& [kind, share] : c.shares) expected_kinds.insert(kind);
        // Comparing the sets catches both a kind that should not come out and a listed kind that
        // never did; the loop below looks only at listed kinds.
        EXPECT_EQ(kinds, expected_kinds);
        for (const auto& [kind, share] : c.shares) {
            // Dividing by reaching scales the shares to the humans that did come out, so the lady
            // of Building_Cafe_1 is expected to be all of them, 0.5 / 0.5.
            const double want = share / reaching * static_cast<double>(run.sent.size());
            // The floor of 4 matters for rare kinds, below 10 expected, where 40 percent would be
            // less than ordinary scatter.
            EXPECT_NEAR(by_kind[kind], want, std::max(4.0, want * 0.4)) << kind;
        }
    }
}

TEST(BuildingSendOut, EightZombiesOrMoreMakeTheRollOneInFour) {
    const struct {
        int zombies;
        double chance;
    } cases[] = {{0, 1 / 5.0}, {7, 1 / 5.0}, {8, 1 / 4.0}, {15, 1 / 4.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.zombies) + " zombies");
        TestWorld w;
        start_quiet(w);
        add_stand_ins(w, Layer::Creatures, "Creature_Zombie_1", c.zombies);  // nothing walks or fights
        ASSERT_EQ(w.game().utils.get_number_of_thing("Creature_Zombie"), c.zombies);
        // In this house's table each success sends out a human, so humans per period is the chance
        // of the roll itself.
        SendOut run(w, "Building_House_1", 16);
        const std::int64_t periods = run.run(700);
        ASSERT_GT(periods, 1800);
        // The tolerance is half the gap between the two chances, so a rate that fits one does not
        // fit the other.
        const double rate = static_cast<double>(run.sent.size()) / static_cast<double>(periods);
        // 1 in 5 and 1 in 4 lie 0.05 apart; at this many periods the draw
        // strays about 0.01.
        EXPECT_NEAR(rate, c.chance, 0.025);
    }
}

TEST(BuildingSendOut, RebuiltHouseDrawsItsPeriodAfresh) {
    TestWorld w;
    Building* house = start_with_saved(w, "Building_House_2", 720);
    ASSERT_NE(house, nullptr);
    const engine::Timer* t = house->timer("OutHumanTimer");
    ASSERT_TRUE(t->is_running());
    EXPECT_GE(t->wait_time(), 4 - 0.4) << "the saved out_span (4) plus the draw";
    EXPECT_LE(t->wait_time(), 4 + 1.2);
}

TEST(Effects, DustTakesOchreThenTheDayShadeOnce) {
    // The shade is taken off each colour and not multiplied in. At midnight it is 0.5, so 0.5
    // comes off: 0.7 becomes 0.2, and 0.2 becomes -0.3, which is not cut at zero. Alpha keeps its
    // 0.5. At 360 and 1080 the shade is still full.
    const struct {
        double datetime;
        engine::Color tint;
    } cases[] = {
        {720, {0.7, 0.6, 0.2, 0.5}},
        {360, {0.7, 0.6, 0.2, 0.5}},
        {1080, {0.7, 0.6, 0.2, 0.5}},
        {0, {0.2, 0.1, -0.3, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datetime);
        TestWorld w;
        start_quiet(w);
        // The hour must be set before the spawn, since the dust takes its tint once and keeps it.
        w.game().data.set_datetime(c.datetime);
        w.things().spawn("Effect_Dust", {100, GROUND_POS});
        w.frames(1);
        const auto dust = all_of<game::Effect>(w, "Effect_Dust");
        ASSERT_EQ(dust.size(), 1u);
        const engine::Color tint = dust[0]->tint();
        EXPECT_NEAR(tint.r, c.tint.r, 1e-9);
        EXPECT_NEAR(tint.g, c.tint.g, 1e-9);
        EXPECT_NEAR(tint.b, c.tint.b, 1e-9);
        EXPECT_DOUBLE_EQ(tint.a, c.tint.a);
        // The change events leave an effect alone.
        w.game().data.set_datetime(720);
        // The clock now says noon, so a midnight dust that took the shade again would jump from
        // 0.2 back to 0.7 in red.
        w.game().world.hud->signal_change_things_modulate.emit();
        EXPECT_NEAR(dust[0]->tint().r, c.tint.r, 1e-9);
    }
}

TEST(Effects, EachEffectEmitsForOneLifetimeAndThenLeaves) {
    for (const char* kind : {"Effect_Dust", "Effect_Bombing"}) {
        SCOPED_TRACE(kind);
        TestWorld w;
        start_quiet(w);
        // Midnight again, so that a blast that did take the day shade would differ from white.
        w.game().data.set_datetime(0);
        w.things().spawn(kind, {100, 300});
        w.frames(1);
        auto found = all_of<game::Effect>(w, kind);
        ASSERT_EQ(found.size(), 1u);
        game::Effect* e = found[0];
        ASSERT_NE(e->emitter(), nullptr);
        EXPECT_TRUE(e->emitter()->emitting());
        // The view is needed to compare the text; two plain character pointers would be compared
        // by address.
        if (std::string_view(kind) == "Effect_Bombing") {
            EXPECT_EQ(e->tint(), engine::kWhite) << "the blast is not tinted";
        }
        const int life = frames_for(e->emitter()->settings.lifetime);
        w.frames(life / 2);
        w.game().utils.reset_game_data();  // a reset does not touch effects
        // Together with the first half this makes life - 1 frames, also for an odd life: 5 splits
        // into 2 and 2. The effect must still be there now and be gone one frame later.
        w.frames(life - life / 2 - 1);
        EXPECT_EQ(all_of<game::Effect>(w, kind).size(), 1u);
        w.frames(1);
        EXPECT_TRUE(all_of<game::Effect>(w, kind).empty());
    }
}

}  // namespace
}  // namespace sprout::testing
