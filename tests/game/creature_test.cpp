// Creatures by themselves: start and spawn cues, the rebuilt start, walking
// and facing, fliers, the once-a-second tick, the virus tick, death and the
// leaving at the creature bounds, over real worlds stepped frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/creatures/Creature.hpp"

namespace sprout::testing {
namespace {

using game::Creature;
using game::Direction;
using game::GROUND_POS;
using game::Layer;

// The creature of `kind` standing at (x, y).
Creature* creature_at(TestWorld& w, std::string_view kind, double x, double y = GROUND_POS) {
    // Positions are compared exactly, with no tolerance, so this finds only a creature that still
    // stands on the very spot it was given. The tests therefore look one up before it has walked,
    // or use coordinates at which it must not have moved.
    for (Creature* c : all_of<Creature>(w, kind)) {
        if (c->position == engine::Vec2{x, y}) return c;
    }
    return nullptr;
}

// A creature that is dying still counts here until it leaves the world, so a count of 0 means gone
// and not merely dead.
int count_of(TestWorld& w, std::string_view kind) { return w.game().utils.get_number_of_thing(kind); }

// The per-second tick on deer, whose max_hp is 160. The tick lowers stamina
// first and then looks at it: 81 before the tick is 80 at the test.
TEST(CreatureTick, StaminaHealsFrom80StarvesFrom10AndHealingStopsAtMaxHp) {
    // Each row holds the values set before one tick and the hp and death expected after it. For
    // example, stamina 90 with hp 159.5 heals to 160.5, which is cut to 160, while stamina 5 with
    // hp 1 starves to 0 and dies.
    const struct {
        double stamina, hp, lifespan;
        double hp_after;
        bool dies;
    } cases[] = {
        {81, 150, 100, 151, false},   // 80: heals
        {400, 150, 100, 151, false},  // far above: still 1 a second
        {80, 150, 100, 150, false},   // 79: neither
        {50, 150, 100, 150, false},
        {12, 150, 100, 150, false},   // 11: neither
        {11, 150, 100, 149, false},   // 10: starves
        {-30, 150, 100, 149, false},  // no lower limit
        {90, 159.5, 100, 160, false}, // healing is cut to max_hp
        {90, 160, 100, 160, false},
        {90, 175, 100, 160, false},   // above max_hp: cut back
        {5, 1, 100, 0, true},         // starved to death
        {50, 150, 1, 150, true},      // lifespan runs out
        {50, 150, 2, 150, false},
    };
    // All rows share one world. The 13 deer stand 80 units apart from -450 to 510, inside the
    // creature bounds, so each keeps a position of its own to be found by.
    TestWorld w;
    start_quiet(w);
    const std::size_t n = std::size(cases);
    for (std::size_t i = 0; i < n; ++i) w.spawn("Creature_Deer", -450.0 + 80.0 * static_cast<double>(i), GROUND_POS);
    // Spawned creatures are looked up only after this frame, in which they join. The tick is then
    // due kFps frames later, so this frame is not part of the second counted below.
    w.frames(1);
    std::vector<Creature*> deer;
    for (std::size_t i = 0; i < n; ++i) {
        Creature* d = creature_at(w, "Creature_Deer", -450.0 + 80.0 * static_cast<double>(i));
        ASSERT_NE(d, nullptr);
        ASSERT_DOUBLE_EQ(d->max_hp, 160.0);
        // The values are set after the deer has joined, so its own starting values play no part in
        // the result.
        d->params.set("stamina", cases[i].stamina);
        d->params.set("hp", cases[i].hp);
        d->params.set("lifespan", cases[i].lifespan);
        deer.push_back(d);
    }

    // This stops one frame short of the second, so that the next single frame must be the one that
    // brings the tick.
    w.frames(kFps - 1);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_DOUBLE_EQ(deer[i]->params.get("stamina"), cases[i].stamina) << "no tick before a second has passed";
    }
    w.frames(1);
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("stamina " + std::to_string(cases[i].stamina) + " hp " + std::to_string(cases[i].hp));
        Creature* d = deer[i];
        // Stamina and lifespan drop by one in every row, also in those where the deer dies during
        // this tick.
        EXPECT_DOUBLE_EQ(d->params.get("stamina"), cases[i].stamina - 1);
        EXPECT_DOUBLE_EQ(d->params.get("lifespan"), cases[i].lifespan - 1);
        EXPECT_DOUBLE_EQ(d->params.get("hp"), cases[i].hp_after);
        EXPECT_EQ(d->isDead, cases[i].dies);
        if (cases[i].dies) {
            EXPECT_EQ(d->clip(), "Death");
        }
    }
}

// One tick meets two causes of death: lifespan goes from 1 to 0, and stamina from 11 to 10, which
// starves the deer from hp 1 to 0. The lifespan is handled first, yet the hunger step still takes
// its hp.
TEST(CreatureTick, StepsAfterALifespanDeathStillRunButDoNotKillTwice) {
    TestWorld w;
    start_quiet(w);
    Creature* d = place<Creature>(w, "Creature_Deer", 300);
    ASSERT_NE(d, nullptr);
    d->params.set("lifespan", 1);
    d->params.set("stamina", 11);
    d->params.set("hp", 1);
    w.frames(kFps);
    EXPECT_TRUE(d->isDead);
    EXPECT_DOUBLE_EQ(d->params.get("stamina"), 10);
    EXPECT_DOUBLE_EQ(d->params.get("hp"), 0) << "the starving step ran after the death";
    // With this timer stopped no further tick can come, so the values checked above are final.
    EXPECT_FALSE(d->timer("LifespanTimer")->is_running());
    EXPECT_EQ(d->clip(), "Death");
}

TEST(CreatureTick, ZombiesDieInDaylightFrom320To1000BothIncluded) {
    // The rows sit on both sides of each end of the range: 319 and 320 at the start, 1000 and 1001
    // at the end.
    const struct {
        double datetime;
        bool dies;
    } cases[] = {{0, false},    {319, false}, {320, true},   {321, true},  {720, true},
                 {999, true},   {1000, true}, {1001, false}, {1439, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datetime);
        // Each time gets a fresh world, since zombies killed in one row must not be present in the
        // next. The clock is held before the spawn so that the tick sees exactly the time of the
        // row.
        TestWorld w;
        start_quiet(w);
        hold_clock(w, c.datetime);
        const char* kinds[] = {"Creature_Zombie_1", "Creature_Zombie_Dog", "Creature_Zombie_Monster"};
        for (int i = 0; i < 3; ++i) w.spawn(kinds[i], 100.0 + 300.0 * i, GROUND_POS);
        w.frames(1);
        std::vector<Creature*> zombies;
        for (int i = 0; i < 3; ++i) {
            zombies.push_back(creature_at(w, kinds[i], 100.0 + 300.0 * i));
            ASSERT_NE(zombies.back(), nullptr) << kinds[i];
        }
        // Even in daylight the zombies live until the tick, which shows that the hour is tested
        // once a second and not on every frame.
        w.frames(kFps - 1);
        for (const Creature* z : zombies) EXPECT_FALSE(z->isDead) << "not before the first tick";
        w.frames(1);
        for (const Creature* z : zombies) {
            SCOPED_TRACE(z->name());
            EXPECT_EQ(z->isDead, c.dies);
        }
    }
}

TEST(CreatureTick, ZombiesNeitherHealNorStarve) {
    TestWorld w;
    start_quiet(w);
    // 1200 lies outside the deadly range of 320 to 1000, so daylight cannot kill the zombies while
    // hunger is being tested.
    hold_clock(w, 1200);
    Creature* fed = place<Creature>(w, "Creature_Zombie_1", 100);
    Creature* starving = place<Creature>(w, "Creature_Zombie_Dog", 500);
    ASSERT_NE(fed, nullptr);
    ASSERT_NE(starving, nullptr);
    fed->params.set("stamina", 200);
    fed->params.set("hp", 10);
    starving->params.set("stamina", -20);
    starving->params.set("hp", 1);
    // Three ticks pass. A deer with the same values would gain 3 hp at stamina 200, and would die
    // at the first tick with stamina -20 and hp 1.
    w.frames(kFps * 3);
    EXPECT_DOUBLE_EQ(fed->params.get("hp"), 10);
    EXPECT_DOUBLE_EQ(starving->params.get("hp"), 1);
    EXPECT_FALSE(starving->isDead);
    EXPECT_DOUBLE_EQ(starving->params.get("stamina"), -23) << "stamina still falls";
}

// The bounds are inclusive: a creature exactly on a marker's x or y leaves
// at its first fixed step, without a death.
TEST(CreatureBounds, CreatureOnOrBeyondAMarkerLeavesAtOnce) {
    // The rows show the four limits: x from -540 to 1580 and y from -300 to 700. Each is tried
    // exactly on the limit, where the deer leaves, and 0.1 inside it, where it stays.
    const struct {
        double x, y;
        bool leaves;
    } cases[] = {
        {-540, GROUND_POS, true},    {-539.9, GROUND_POS, false}, {-700, GROUND_POS, true},
        {1580, GROUND_POS, true},    {1579.9, GROUND_POS, false}, {2000, GROUND_POS, true},
        {300, -300, true},           {300, -299.9, false},        {300, 700, true},
        {300, 699.9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        TestWorld w;
        start_quiet(w);
        Creature* d = place<Creature>(w, "Creature_Deer", c.x, c.y);
        ASSERT_NE(d, nullptr) << "it joins first";
        w.frames(1);
        if (!c.leaves) {
            // Finding the same deer at the same coordinates also shows that it did not move in
            // that frame.
            EXPECT_EQ(creature_at(w, "Creature_Deer", c.x, c.y), d);
            EXPECT_FALSE(d->isDead);
            continue;
        }
        // The count is asked instead of the pointer, because a creature that has left may no
        // longer exist. A dying deer would still be counted for two seconds, so 0 after one frame
        // rules out an ordinary death.
        EXPECT_EQ(count_of(w, "Creature_Deer"), 0) << "gone in the frame of its first step, with no Death clip";
    }
}

struct CueCase {
    const char* kind;
    const char* cue;  // null: no cue
};
// The cue does not follow from the start of the name: Creature_Human_Guru has none, and
// Creature_Human_Lady and Creature_Human_Nun share one that differs from the other humans.
constexpr CueCase kCueCases[] = {
    {"Creature_Bee", nullptr},          {"Creature_Butterfly", nullptr},     {"Creature_Camel", nullptr},
    {"Creature_Cat", nullptr},          {"Creature_Cheetah", nullptr},       {"Creature_Deer", nullptr},
    {"Creature_DevilRabbit", nullptr},  {"Creature_Fox", nullptr},           {"Creature_Human_1", "human"},
    {"Creature_Human_2", "human"},      {"Creature_Human_3", "human"},       {"Creature_Human_Archer", "human"},
    {"Creature_Human_Knight", "human"}, {"Creature_Human_Lady", "human_lady"}, {"Creature_Human_Nun", "human_lady"},
    {"Creature_Human_Guru", nullptr},   {"Creature_Ogre", nullptr},          {"Creature_Pigeon", nullptr},
    {"Creature_Rabbit", nullptr},       {"Creature_Samurai", nullptr},       {"Creature_Snake", nullptr},
    {"Creature_Squirrel", nullptr},     {"Creature_TRex", nullptr},          {"Creature_Wolf", nullptr},
    {"Creature_Zombie_1", "zombie"},    {"Creature_Zombie_Dog", "zombie"},   {"Creature_Zombie_Monster", "zombie"},
};

TEST(CreatureStart, NewCreaturePlaysSpawnWithTheCueOfItsKind) {
    TestWorld w;
    start_quiet(w);
    hold_clock(w, 1200);
    // Taking the played cues also empties the list, so whatever the start of the world played is
    // not charged to the first creature.
    w.game().global.take_played();
    // The 27 kinds are placed 70 units apart, from -500 to 1320, which keeps them all inside the
    // bounds.
    double x = -500;
    for (const CueCase& c : kCueCases) {
        SCOPED_TRACE(c.kind);
        Creature* cr = place<Creature>(w, c.kind, x, 300);
        x += 70;
        ASSERT_NE(cr, nullptr);
        EXPECT_FALSE(cr->isLoad);
        EXPECT_FALSE(cr->isDead);
        EXPECT_FALSE(cr->direction.has_value());
        EXPECT_EQ(cr->clip(), "Spawn");
        // The list is taken once per creature, so it must hold exactly this creature's cue. A
        // second cue, or one left from the kind before, would fail the comparison.
        const std::vector<std::string> played = w.game().global.take_played();
        if (c.cue) {
            EXPECT_EQ(played, std::vector<std::string>{c.cue});
        } else {
            EXPECT_TRUE(played.empty());
        }
        EXPECT_TRUE(cr->timer("LifespanTimer")->is_running());
        // The first attack wait may differ from the creature's own span by -0.2 to +0.4 seconds.
        // With a span of 2 it lies between 1.8 and 2.4; the 1e-9 only absorbs rounding.
        const double span = cr->params.get("attack_span");
        const engine::Timer* attack = cr->timer("AttackTimer");
        EXPECT_TRUE(attack->is_running());
        EXPECT_GE(attack->wait_time(), span - 0.2 - 1e-9);
        EXPECT_LE(attack->wait_time(), span + 0.4 + 1e-9);
    }
}

TEST(CreatureStart, SpawnEndsInIdleAndFliersIdleWithTheirWalkClip) {
    TestWorld w;
    start_quiet(w);
    Creature* deer = place<Creature>(w, "Creature_Deer", 100);
    Creature* bee = place<Creature>(w, "Creature_Bee", 400, 300);
    ASSERT_NE(deer, nullptr);
    ASSERT_NE(bee, nullptr);
    // The extra frame lets the creature change clips after the last frame of Spawn. The same wait
    // is used for the bee, which must also have finished by then.
    w.frames(clip_frames(*deer, "Spawn") + 1);
    EXPECT_EQ(deer->clip(), "Idle");
    EXPECT_EQ(bee->clip(), "Walk");
    EXPECT_TRUE(deer->timer("IdleTimer")->is_running());
}

TEST(CreatureStart, RebuiltCreaturePlaysNoSpawnNorCueAndStartsAliveAndIdle) {
    TestWorld w;
    // The save has to be written before the world starts, since the creatures are rebuilt from it
    // during the start. The saved names carry a suffix after the kind, while the lookups below use
    // the kind alone.
    w.write_save(R"({"datetime":1200,"creatures":[)"
                 R"({"name":"Creature_Human_1_957_1","pos_x":-300,"pos_y":448,"flip_h":true,)"
                 R"("params":{"lifespan":400,"hp":0,"stamina":5,"attack":12,"attack_span":1,"speed":11}},)"
                 R"({"name":"Creature_Human_Lady_957_2","pos_x":0,"pos_y":448,"flip_h":false,)"
                 R"("params":{"lifespan":400,"hp":-4,"stamina":50,"attack":8,"attack_span":2,"speed":10}},)"
                 R"({"name":"Creature_Bee_957_3","pos_x":600,"pos_y":300,"flip_h":true,)"
                 R"("params":{"lifespan":70,"hp":10,"stamina":100,"attack":2,"attack_span":2,"speed":3}},)"
                 R"({"name":"Creature_Zombie_1_957_4","pos_x":1400,"pos_y":448,"flip_h":false,)"
                 R"("params":{"lifespan":300,"hp":120,"stamina":48,"attack":12,"attack_span":2,"speed":11}}]})");
    start_quiet(w);
    hold_clock(w, 1200);
    // Nothing was taken from the list before this, so it covers every cue since the world began,
    // including the time in which the humans and the zombie were rebuilt.
    EXPECT_TRUE(w.game().global.take_played().empty()) << "no cue for a rebuilt creature";
    const struct {
        const char* kind;
        double x, y;
        bool flip;
        const char* clip;
    } rebuilt[] = {{"Creature_Human_1", -300, 448, true, "Idle"},
                   {"Creature_Human_Lady", 0, 448, false, "Idle"},
                   {"Creature_Bee", 600, 300, true, "Walk"},
                   {"Creature_Zombie_1", 1400, 448, false, "Idle"}};
    for (const auto& r : rebuilt) {
        SCOPED_TRACE(r.kind);
        Creature* c = creature_at(w, r.kind, r.x, r.y);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isLoad);
        EXPECT_FALSE(c->isDead) << "a creature saved while dying starts alive";
        EXPECT_FALSE(c->isVirus);
        EXPECT_FALSE(c->isUfo);
        EXPECT_FALSE(c->direction.has_value());
        EXPECT_EQ(c->sprite()->flip_h, r.flip) << "the saved facing";
        EXPECT_EQ(c->clip(), r.clip);
    }
    Creature* human = creature_at(w, "Creature_Human_1", -300, 448);
    Creature* lady = creature_at(w, "Creature_Human_Lady", 0, 448);
    // The human's stamina goes from 5 to 4, so it starves and its hp is judged. The lady's goes
    // from 50 to 49, which neither heals nor starves, so her hp of -4 has no effect. Low hp alone
    // does not kill at a tick.
    w.frames(kFps);
    EXPECT_TRUE(human->isDead) << "hp 0 and starving: dies at its first tick";
    EXPECT_FALSE(lady->isDead) << "hp below 0 but neither starving nor hit";
    EXPECT_DOUBLE_EQ(lady->params.get("hp"), -4);
}

TEST(CreatureVirus, InfectedCreatureLosesFiveAtEachIdleWalkAndDirectionEvent) {
    TestWorld w;
    start_quiet(w);
    Creature* sick = place<Creature>(w, "Creature_Deer", 100);
    Creature* well = place<Creature>(w, "Creature_Deer", 500);
    ASSERT_NE(sick, nullptr);
    ASSERT_NE(well, nullptr);
    // Only one deer is infected. The other gets the same values and the same events, so any loss
    // it does not share must come from the virus.
    sick->isVirus = true;
    for (Creature* d : {sick, well}) {
        d->params.set("hp", 100);
        d->params.set("stamina", 50);  // neither heals nor starves
    }
    // The hp values add up over the events: 100 falls to 95, 90 and 85. The last row expects 85
    // again, because the once-a-second tick costs an infected creature nothing extra.
    const struct {
        const char* timer;
        double sick_hp;
    } events[] = {{"IdleTimer", 95}, {"WalkTimer", 90}, {"DirectionTimer", 85}, {"LifespanTimer", 85}};
    for (const auto& e : events) {
        SCOPED_TRACE(e.timer);
        // The signals are sent by hand, so no frames pass and no timer can fire by itself between
        // the checks.
        for (Creature* d : {sick, well}) d->timer(e.timer)->timeout.emit();
        EXPECT_DOUBLE_EQ(sick->params.get("hp"), e.sick_hp);
        EXPECT_DOUBLE_EQ(well->params.get("hp"), 100);
    }
    EXPECT_EQ(sick->clip(), "Idle") << "the walk event ended in idle";

    // The loss of five brings hp to exactly 0, and the death follows within the same event,
    // without waiting for a tick.
    sick->params.set("hp", 5);
    sick->timer("IdleTimer")->timeout.emit();
    EXPECT_DOUBLE_EQ(sick->params.get("hp"), 0);
    EXPECT_TRUE(sick->isDead);
}

TEST(CreatureVirus, InfectedCreatureLosesHpInStepsOfFiveAsItIdlesAndWalks) {
    TestWorld w;
    start_quiet(w);
    Creature* sick = place<Creature>(w, "Creature_Deer", 400);
    ASSERT_NE(sick, nullptr);
    sick->isVirus = true;
    sick->params.set("hp", 160);
    // Over 30 ticks stamina falls from 50 to 20, staying between the healing and the starving
    // limits, so the virus alone changes hp.
    sick->params.set("stamina", 50);
    w.frames(kFps * 30);
    const double lost = 160 - sick->params.get("hp");
    // The timers are random, so the exact loss is unknown. At least two events must have struck,
    // and since all values are whole numbers the remainder of a division by five is exactly 0.
    EXPECT_GE(lost, 10);
    EXPECT_DOUBLE_EQ(std::fmod(lost, 5.0), 0.0);
}

TEST(CreatureDeath, DyingCreatureIgnoresBlowsAndDeathAndLeavesAfterTwoSeconds) {
    TestWorld w;
    start_quiet(w);
    Creature* d = place<Creature>(w, "Creature_Deer", 300);
    ASSERT_NE(d, nullptr);
    d->_death();
    EXPECT_TRUE(d->isDead);
    EXPECT_EQ(d->clip(), "Death");
    // With these timers stopped a dying creature no longer idles, walks, turns, ages or attacks.
    // Only the timer for its removal goes on.
    for (const char* t : {"IdleTimer", "WalkTimer", "DirectionTimer", "LifespanTimer", "AttackTimer"}) {
        EXPECT_FALSE(d->timer(t)->is_running()) << t;
    }
    EXPECT_TRUE(d->timer("DeathTimer")->is_running());

    d->_damage();
    EXPECT_EQ(d->clip(), "Death") << "no Damage clip on a dying creature";
    // The second death comes one second after the first. If it restarted the timer, the deer would
    // stay until the third second; instead it must leave after kFps + (kFps - 1) + 1 frames.
    w.frames(kFps);
    d->_death();
    d->_damage();
    w.frames(kFps - 1);
    ASSERT_EQ(creature_at(w, "Creature_Deer", 300), d) << "still in the world, and still counted";
    EXPECT_EQ(count_of(w, "Creature_Deer"), 1);
    w.frames(1);
    EXPECT_EQ(count_of(w, "Creature_Deer"), 0) << "two seconds after the first death, not the second";
}

// Each frame: with Walk playing and a direction, the creature moves
// speed * dt that way; otherwise it stands. Its facing follows the direction.
TEST(CreatureWalk, WalksAtItsSpeedInItsDirectionAndFacesIt) {
    TestWorld w;
    start_quiet(w);
    Creature* d = place<Creature>(w, "Creature_Deer", 500);
    ASSERT_NE(d, nullptr);
    const double step = d->params.get("speed") / kFps;
    std::set<std::string> seen;
    // A full minute gives the random timers time to produce standing as well as walks in both
    // directions.
    for (int f = 0; f < kFps * 60; ++f) {
        // Clip, direction and position are read before the frame, because they decide how far the
        // creature moves in it. Afterwards a timer may already have changed them.
        const std::string clip(d->clip());
        const std::optional<Direction> dir = d->direction;
        const engine::Vec2 before = d->position;
        w.frames(1);
        const double dx = d->position.x - before.x;
        EXPECT_DOUBLE_EQ(d->position.y, before.y);
        if (clip == "Walk" && dir) {
            EXPECT_NEAR(dx, *dir == Direction::left ? -step : step, 1e-9) << "frame " << f;
            seen.insert(*dir == Direction::left ? "walk left" : "walk right");
        } else {
            EXPECT_EQ(dx, 0.0) << "frame " << f << " clip " << clip;
            seen.insert("stand");
        }
        // Facing is compared with the direction after the frame, as both may have changed during
        // it. A flipped sprite goes with walking right.
        if (d->direction) {
            EXPECT_EQ(d->sprite()->flip_h, *d->direction == Direction::right) << "frame " << f;
        }
    }
    // Without this check the test would also pass for a deer that never walked, or walked only one
    // way.
    EXPECT_EQ(seen, (std::set<std::string>{"stand", "walk left", "walk right"}));
}

// Starts `walks` walks in a row and collects the directions chosen. No frames are run, so the
// creature and its target keep their distance throughout. A walk that leaves no direction gives an
// empty set, which matches none of the expected ones.
std::set<Direction> directions_of_walks(Creature& c, int walks) {
    std::set<Direction> out;
    for (int i = 0; i < walks; ++i) {
        c._walk();
        if (!c.direction) return {};
        out.insert(*c.direction);
        EXPECT_EQ(c.sprite()->flip_h, *c.direction == Direction::right);
    }
    return out;
}

TEST(CreatureWalk, HumanWalksTowardAZombieWithin240UnitsElseAtRandom) {
    const std::set<Direction> left{Direction::left}, right{Direction::right},
        either{Direction::left, Direction::right};
    // dx is the zombie's offset from the human at 500, so -240 puts it at 260. The limit of 240
    // itself still attracts and 241 no longer does; a zombie on the same spot counts as being to
    // the right.
    const struct {
        double dx;
        std::set<Direction> dirs;
    } cases[] = {{-100, left}, {-240, left}, {0, right},    {240, right},
                 {100, right}, {241, either}, {-241, either}, {700, either}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        TestWorld w;
        start_quiet(w);
        hold_clock(w, 1200);
        Creature* human = place<Creature>(w, "Creature_Human_1", 500);
        ASSERT_NE(place<Creature>(w, "Creature_Zombie_1", 500 + c.dx), nullptr);
        ASSERT_NE(human, nullptr);
        // Forty walks make it practically certain that a random choice shows both directions, so a
        // set with a single one means that the human was aiming.
        EXPECT_EQ(directions_of_walks(*human, 40), c.dirs);
    }
}

TEST(CreatureWalk, ZombieWalksTowardTheFirstHumanOfTheLayerHoweverFar) {
    TestWorld w;
    start_quiet(w);
    hold_clock(w, 1200);
    Creature* zombie = place<Creature>(w, "Creature_Zombie_1", -300);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(directions_of_walks(*zombie, 40), (std::set<Direction>{Direction::left, Direction::right}))
        << "with no human, at random";
    // The knight stands 1600 units to the right and is placed first; the other human is only 30
    // units to the left. Choosing the nearest would give left, so seeing only right shows that the
    // order in the layer decides.
    ASSERT_NE(place<Creature>(w, "Creature_Human_Knight", 1300), nullptr);
    ASSERT_NE(place<Creature>(w, "Creature_Human_1", -330), nullptr);  // nearer, but later in the layer
    EXPECT_EQ(directions_of_walks(*zombie, 40), std::set<Direction>{Direction::right});
    for (int i = 0; i < 20; ++i) {
        // The direction is first set wrong, so that right can only come from the event itself.
        // Twenty repeats rule out a lucky random choice.
        zombie->direction = Direction::left;
        zombie->timer("DirectionTimer")->timeout.emit();
        EXPECT_EQ(zombie->direction, Direction::right) << "a zombie re-aims at each direction event";
    }
}

TEST(CreatureWalk, HumanTakesARandomDirectionAtEachDirectionEvent) {
    TestWorld w;
    start_quiet(w);
    hold_clock(w, 1200);
    Creature* human = place<Creature>(w, "Creature_Human_2", 500);
    // At 100 units the zombie is well within the 240 at which a new walk would always go right.
    // Both directions must still appear, because the direction event does not look for zombies.
    ASSERT_NE(place<Creature>(w, "Creature_Zombie_1", 600), nullptr);
    ASSERT_NE(human, nullptr);
    std::set<Direction> seen;
    for (int i = 0; i < 40; ++i) {
        human->timer("DirectionTimer")->timeout.emit();
        ASSERT_TRUE(human->direction.has_value());
        seen.insert(*human->direction);
    }
    EXPECT_EQ(seen.size(), 2u) << "even with a zombie 100 units away";
}

TEST(CreatureFlier, NewFlierHangsStillUntilItsFirstWalkThenFlapsUpAndDown) {
    TestWorld w;
    start_quiet(w);
    Creature* bee = place<Creature>(w, "Creature_Bee", 500, 300);
    ASSERT_NE(bee, nullptr);
    const double speed = bee->params.get("speed");
    int f = 0;
    // The loop ends as soon as a walk sets a direction. The frame in which that happens is not
    // checked for standing still, since the bee may already move in it.
    for (; f < kFps * 12 && !bee->direction; ++f) {
        const engine::Vec2 before = bee->position;
        w.frames(1);
        if (!bee->direction) {
            EXPECT_EQ(bee->position, before) << "frame " << f;
        }
    }
    ASSERT_TRUE(bee->direction.has_value()) << "a first walk within 12 seconds";
    std::set<double> vertical;
    for (int g = 0; g < kFps * 5; ++g) {
        const std::string clip(bee->clip());
        const Direction dir = *bee->direction;
        const engine::Vec2 before = bee->position;
        w.frames(1);
        if (clip != "Walk") continue;  // idle fliers walk too; this guards the odd other clip
        EXPECT_NEAR(bee->position.x - before.x, (dir == Direction::left ? -speed : speed) / kFps, 1e-9);
        const double dy = bee->position.y - before.y;
        // A flier moves up or down five times as fast as it moves sideways. A speed of 3 at 60
        // frames a second gives 0.05 sideways and 0.25 vertically per frame. Only the size is
        // checked here; the sign is collected for the test below.
        EXPECT_NEAR(std::fabs(dy), 5.0 * speed / kFps, 1e-9);
        vertical.insert(dy > 0 ? 1.0 : -1.0);
    }
    EXPECT_EQ(vertical.size(), 2u) << "both up and down";
}

TEST(CreatureFlier, DyingFlierFallsOnceItsDeathClipHasEndedAndDriftsSideways) {
    TestWorld w;
    start_quiet(w);
    Creature* bee = place<Creature>(w, "Creature_Bee", 500, 200);
    ASSERT_NE(bee, nullptr);
    // The sideways drift is set by hand before the death. It is added per frame and not per
    // second, so 0.05 moves the bee by 0.05 in each of the falling frames below.
    bee->velocity = {0.05, 0.0};
    bee->_death();
    const int death = clip_frames(*bee, "Death");
    // The fall has to be measured before the bee is removed two seconds after its death, so the
    // clip must be short enough to leave time for it.
    ASSERT_LT(death + 10, 2 * kFps);
    w.frames(death - 1);
    EXPECT_EQ(bee->clip(), "Death");
    EXPECT_EQ(bee->position, (engine::Vec2{500, 200})) << "still while Death plays";
    // Two frames lead from the last checked frame of Death to just past its end. From then on no
    // clip plays and the fall begins.
    w.frames(2);
    ASSERT_EQ(bee->clip(), "");
    for (int i = 0; i < 10; ++i) {
        const engine::Vec2 before = bee->position;
        w.frames(1);
        EXPECT_NEAR(bee->position.y - before.y, 1.0, 1e-9) << "60 units a second";
        EXPECT_NEAR(bee->position.x - before.x, 0.05, 1e-9);
    }
}

TEST(CreatureLift, LiftedCreatureRisesAtSixtyUnitsASecond) {
    TestWorld w;
    start_quiet(w);
    Creature* d = place<Creature>(w, "Creature_Deer", 300);
    ASSERT_NE(d, nullptr);
    // The flag alone makes the creature rise; nothing else in the world has to be lifting it.
    d->isUfo = true;
    for (int i = 0; i < 20; ++i) {
        const engine::Vec2 before = d->position;
        const bool walking = d->clip() == "Walk";
        w.frames(1);
        // A frame that began with Walk is skipped, because the creature's own step could add to
        // the lift. In the others it goes straight up, 1 unit a frame, with y falling as it rises.
        if (walking) continue;
        EXPECT_NEAR(d->position.y - before.y, -1.0, 1e-9);
        EXPECT_EQ(d->position.x, before.x);
    }
}

}  // namespace
}  // namespace sprout::testing
