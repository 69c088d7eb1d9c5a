// Archers and arrows: the choice of target, the shot, the flight under
// gravity, the hit rules and the arrow's lifetime.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "game/GlobalScene.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/missiles/Missile.hpp"

namespace sprout::testing {
namespace {

using game::Creature;
using game::GROUND_POS;
using game::Layer;
using game::Missile;
using game::Thing;

// Searches the direct children of Things, where arrows live. The pointers hold until the next
// frame is run, since an arrow may be freed in it.
std::vector<Missile*> arrows(TestWorld& w) { return all_of<Missile>(w.things()); }

// An arrow of `archer` that joins at the end of the frame, left where it is
// put unless launched.
Missile* make_arrow(TestWorld& w, Creature* archer, engine::Vec2 at) {
    // The local pointer owns the arrow while it is set up, and add_deferred then takes it over.
    // The raw pointer returned stays good for as long as the arrow is in the world.
    std::unique_ptr<Thing> thing = w.game().scene.instance(w.game(), *game::GlobalScene::find("Missile_Arrow"));
    auto* arrow = static_cast<Missile*>(thing.get());
    arrow->attacker = archer;
    arrow->position = at;
    arrow->set_name(w.game().utils.create_unique_name(arrow->name()));
    w.game().tree.add_deferred(w.things(), std::move(thing));
    return arrow;
}

// --- Choosing a target ---------------------------------------------------------

TEST(ArcherShot, ShootsATargetAtLeast200UnitsAwayAlongTheArchersRule) {
    // dx is the deer's offset from the archer at 500. 200 gives a shot and 199.9 none, on either
    // side, so the limit itself counts and the distance is taken without its sign.
    const struct {
        double dx;
        bool shot;
    } cases[] = {{200, true}, {199.9, false}, {-200, true}, {-199.99, false}, {250, true}, {0, false}, {-120, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        TestWorld w;
        start_quiet(w);
        Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", 500);
        Creature* deer = place_still<Creature>(w, "Creature_Deer", 500 + c.dx);
        // place has already run the frame in which the deer joins; after this further one the
        // archer's list must name it.
        w.frames(1);
        ASSERT_TRUE(archer && deer);
        ASSERT_EQ(names_in(archer->target_list), std::vector<std::string>{deer->name()});
        const double stamina = archer->params.get("stamina");
        // Called directly, so the test does not depend on when the attack timer fires. The frame
        // after it lets the arrow join Things, where arrows() can find it.
        archer->_attack_with_missile();
        w.frames(1);
        const auto shot = arrows(w);
        if (!c.shot) {
            EXPECT_TRUE(shot.empty());
            EXPECT_NE(archer->clip(), "Attack");
            continue;
        }
        ASSERT_EQ(shot.size(), 1u);
        Missile* arrow = shot[0];
        EXPECT_EQ(archer->clip(), "Attack");
        EXPECT_EQ(arrow->parent(), &w.things()) << "arrows live in Things itself, in no layer";
        EXPECT_TRUE(arrow->is("Missile_Arrow"));
        EXPECT_EQ(arrow->attacker.get(), archer);
        EXPECT_TRUE(arrow->isLaunched);
        EXPECT_EQ(arrow->position, (engine::Vec2{500, GROUND_POS - 12})) << "not moved before it joined";
        // It joined after the frame's flight: still the velocity it was launched with.
        const double vx = arrow->velocity.x;
        // Dividing by dx cancels the sign, so one pair of bounds serves both sides: at 200 the
        // speed lies between 280 and 440, at -200 between -280 and -440.
        EXPECT_GE(vx / c.dx, 1.4 - 1e-9);
        EXPECT_LE(vx / c.dx, 2.2 + 1e-9);
        // y grows downwards, so the shot goes up, faster than it goes sideways by 0.1 to 20: with
        // a vx of 300 the y velocity lies between -320 and -300.1.
        EXPECT_LE(arrow->velocity.y, -std::fabs(vx) - 0.1 + 1e-9);
        EXPECT_GE(arrow->velocity.y, -std::fabs(vx) - 20.0 - 1e-9);
        EXPECT_DOUBLE_EQ(deer->params.get("hp"), 160) << "a shot alone changes nothing";
        EXPECT_DOUBLE_EQ(archer->params.get("stamina"), stamina);
    }
}

TEST(ArcherShot, SkipsNearTargetsAndTriesTheNextInListOrder) {
    TestWorld w;
    start_quiet(w);
    Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", 500);
    // Seen from 500, this deer is 199.9 away, the wolf 255 and the second deer 210 to the left.
    // They are placed one after another because the list order, checked below, decides the
    // outcome.
    Creature* near = place_still<Creature>(w, "Creature_Deer", 699.9);
    w.frames(1);
    Creature* first = place_still<Creature>(w, "Creature_Wolf", 755);
    w.frames(1);
    Creature* nearest = place_still<Creature>(w, "Creature_Deer", 290);
    w.frames(1);
    ASSERT_TRUE(archer && near && first && nearest);
    ASSERT_EQ(names_in(archer->target_list), (std::vector<std::string>{near->name(), first->name(), nearest->name()}));
    // No frame runs between the calls, so each sees the same list and positions. The random spread
    // may differ, but the target may not.
    for (int i = 0; i < 3; ++i) archer->_attack_with_missile();
    w.frames(1);
    const auto shot = arrows(w);
    ASSERT_EQ(shot.size(), 3u) << "one arrow a call";
    for (const Missile* a : shot) {
        // A choice by distance would take the deer at 210 on the left and give a negative vx,
        // which fails the lower bound.
        EXPECT_GE(a->velocity.x / 255.0, 1.4 - 1e-9) << "at the wolf: first suitable, not nearest";
        EXPECT_LE(a->velocity.x / 255.0, 2.2 + 1e-9);
    }
}

TEST(ArcherShot, NeverAimsAtSmallAnimalsPlantsOrSitesButAtDevilRabbits) {
    TestWorld w;
    start_quiet(w);
    Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", 500);
    ASSERT_NE(archer, nullptr);
    // Each of these stands 205 to 260 units from the archer, beyond the 200 limit, so it cannot be
    // the distance that holds the arrow back.
    const struct {
        const char* kind;
        double x, y;
    } skipped[] = {
        {"Creature_Bee", 705, 440},      {"Creature_Butterfly", 720, 440}, {"Creature_Cat", 735, GROUND_POS},
        {"Creature_Pigeon", 750, GROUND_POS}, {"Creature_Rabbit", 295, GROUND_POS}, {"Creature_Snake", 280, GROUND_POS},
        {"Creature_Squirrel", 265, GROUND_POS}, {"Nature_Grass_1", 250, GROUND_POS},
        {"Building_UnderConstruction", 760, GROUND_POS},
    };
    for (const auto& s : skipped) {
        ASSERT_NE(place_still(w, s.kind, s.x, s.y), nullptr) << s.kind;
        w.frames(1);
    }
    // All nine are on the target list, so they are passed over when the shot is chosen, not when
    // the list is filled.
    ASSERT_EQ(archer->target_list.size(), std::size(skipped));
    archer->params.set("stamina", 30);  // hungry, and still no blow
    // For 840 frames the archer acts by its own timers, which covers blows and work on sites as
    // well as shots.
    w.frames(kFps * 14);
    EXPECT_TRUE(arrows(w).empty());
    for (Thing* t : w.things_of(Layer::Buildings_Behind)) {
        EXPECT_DOUBLE_EQ(t->params.get("point"), 0) << "archers never work on sites";
    }
    for (Thing* t : w.things_of(Layer::Creatures)) {
        if (t == archer) continue;
        EXPECT_DOUBLE_EQ(t->params.get("hp"), t->max_hp) << t->name() << ": archers never strike";
    }

    // It stands 220 to the left, at the same x as the snake that was passed over, so the kind of
    // creature makes the difference.
    Creature* devil = place_still<Creature>(w, "Creature_DevilRabbit", 280);
    w.frames(1);
    ASSERT_NE(devil, nullptr);
    archer->_attack_with_missile();
    w.frames(1);
    const auto shot = arrows(w);
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_LT(shot[0]->velocity.x, 0) << "at the devil rabbit on the left";
}

TEST(ArcherShot, ArcherShootsAtEachPeriodOfItsAttackTimer) {
    TestWorld w;
    start_quiet(w);
    hold_night(w);
    Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", 500);
    Creature* zombie = place_still<Creature>(w, "Creature_Zombie_Monster", 740);
    ASSERT_TRUE(archer && zombie);
    const double period = archer->timer("AttackTimer")->wait_time();
    std::set<std::string> shot;
    // An arrow stays in the world for many frames, so names are gathered in a set to count it
    // once. Looking after each frame also catches arrows that are gone soon afterwards.
    for (int f = 0; f < kFps * 20; ++f) {
        w.frames(1);
        for (const Missile* a : arrows(w)) shot.insert(a->name());
    }
    // The cast drops the unfinished period: if the period were 3 seconds, 20 / 3 = 6.67 would mean
    // 6 arrows.
    EXPECT_EQ(shot.size(), static_cast<std::size_t>(20 / period)) << "one arrow a period, period " << period;
}

// --- Hits ------------------------------------------------------------------------

TEST(ArcherArrowHit, ArrowHurtsCreaturesButPassesHumansBuildingsAndPlants) {
    // In all rows but the last, hurt and stops agree. The samurai is hurt although the three
    // Creature_Human kinds are passed, so a new kind of fighter needs a row of its own.
    const struct {
        const char* kind;
        double y;
        bool hurt;
        bool stops;
    } cases[] = {
        {"Creature_Human_1", GROUND_POS, false, false},
        {"Creature_Human_Knight", GROUND_POS, false, false},
        {"Creature_Human_Archer", GROUND_POS, false, false},
        {"Creature_Samurai", GROUND_POS, true, true},
        {"Creature_Zombie_1", GROUND_POS, true, true},
        {"Creature_Rabbit", GROUND_POS, true, true},
        {"Creature_Snake", GROUND_POS, true, true},
        {"Creature_Bee", GROUND_POS, true, true},
        {"Creature_DevilRabbit", GROUND_POS, true, true},
        {"Nature_Grass_1", GROUND_POS, false, false},
        {"Nature_Tree_1", GROUND_POS, false, false},
        {"Building_House_1", GROUND_POS, false, false},
        {"Building_Barricade_1", GROUND_POS, false, false},
        {"Building_UnderConstruction", GROUND_POS, false, false},
        {"Special_Sand", 440, false, true},  // a tool object: stops the arrow, unharmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TestWorld w;
        start_quiet(w);
        hold_night(w);
        Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", 100);
        ASSERT_NE(archer, nullptr);
        Missile* arrow = make_arrow(w, archer, {1000, 440});
        // The arrow may be freed by the hit, after which the raw pointer must not be used. The
        // reference then gives null, and that is how the test sees that the arrow was stopped.
        engine::NodeRef<Missile> ref(arrow);
        Thing* victim = place_still(w, c.kind, 1000, c.y);
        ASSERT_NE(victim, nullptr);
        // Arrow and victim have both joined in the frame that place ran, and the hit falls in the
        // next one. The values must therefore be read here, before that frame.
        const double hp = victim->params.get("hp");
        const double stamina = victim->params.get("stamina");
        w.frames(1);
        EXPECT_EQ(ref.get() == nullptr, c.stops);
        if (c.hurt) {
            EXPECT_DOUBLE_EQ(victim->params.get("hp"), hp - 32) << "by the archer's attack";
            EXPECT_DOUBLE_EQ(victim->params.get("stamina"), stamina - 32);
            // A victim with exactly 32 hp is left with 0, which already counts as dead; with 33 it
            // would keep 1 and show the damage clip.
            const bool killed = hp <= 32;
            EXPECT_EQ(victim->clip(), killed ? "Death" : "Damage");
            EXPECT_EQ(static_cast<Creature*>(victim)->isDead, killed);
        } else if (ref.get()) {
            EXPECT_DOUBLE_EQ(victim->params.get("hp"), hp);
        }
        if (!c.stops) {
            // Ten more frames in the same place show that the contact is ignored for good and not
            // just handled later.
            w.frames(10);
            EXPECT_NE(ref.get(), nullptr) << "it flies on";
        }
    }
}

TEST(ArcherArrowHit, TwoCreaturesEnteringInOneStepAreBothHurtByOneArrow) {
    TestWorld w;
    start_quiet(w);
    Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", 100);
    Missile* arrow = make_arrow(w, archer, {1000, 440});
    engine::NodeRef<Missile> ref(arrow);
    // spawn is used here instead of place, which would run a frame after the deer and let it use
    // up the arrow before the wolf had joined. The first of the two frames below is for joining,
    // the second for the hit.
    w.spawn("Creature_Deer", 995, GROUND_POS);
    w.spawn("Creature_Wolf", 1005, GROUND_POS);
    w.frames(2);
    EXPECT_EQ(ref.get(), nullptr);
    int hurt = 0;
    for (Thing* t : w.things_of(Layer::Creatures)) {
        if (t->is("Creature_Human")) continue;
        EXPECT_DOUBLE_EQ(t->params.get("hp"), t->max_hp - 32) << t->name();
        ++hurt;
    }
    // Without this count the loop would also pass if neither animal had joined.
    EXPECT_EQ(hurt, 2);
}

TEST(ArcherArrowHit, KillTakesTheVictimOffTheArchersListAndRefillsTheArcher) {
    for (const bool already_dying : {false, true}) {
        SCOPED_TRACE(already_dying ? "victim already dying" : "victim alive");
        TestWorld w;
        start_quiet(w);
        hold_night(w);
        Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", 500);
        Creature* zombie = place_still<Creature>(w, "Creature_Zombie_1", 730);
        w.frames(1);
        ASSERT_TRUE(archer && zombie);
        ASSERT_EQ(names_in(archer->target_list), std::vector<std::string>{zombie->name()});
        // Low enough that the refill to max_stamina shows.
        archer->params.set("stamina", 20);
        if (already_dying) {
            // The zombie is dying before the arrow comes, yet the hit must still count as a kill
            // for the archer.
            zombie->params.set("hp", -5);
            zombie->_death();
        } else {
            zombie->params.set("hp", 30);
        }
        make_arrow(w, archer, {730, 440});
        w.frames(2);
        EXPECT_TRUE(zombie->isDead);
        EXPECT_EQ(zombie->clip(), "Death");
        // The blow of 32 is taken from either start: -5 - 32 = -37 for the dying zombie, 30 - 32 =
        // -2 for the living one. Hp is not held at 0.
        EXPECT_DOUBLE_EQ(zombie->params.get("hp"), already_dying ? -37 : -2);
        // The zombie is still in the world at this point, playing its death clip, so the list was
        // emptied by the kill and not by the zombie being freed.
        EXPECT_TRUE(archer->target_list.empty());
        EXPECT_DOUBLE_EQ(archer->params.get("stamina"), archer->max_stamina);
    }
}

TEST(ArcherArrowHit, ArrowOfAnArcherThatHasLeftTheWorldHitsNothing) {
    TestWorld w;
    start_quiet(w);
    hold_night(w);
    Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", 100);
    Missile* arrow = make_arrow(w, archer, {1000, 440});
    engine::NodeRef<Missile> ref(arrow);
    // The archer leaves at the end of the next frame, the same one in which the arrow joins. From
    // then on the arrow's attacker reference gives null.
    archer->remove_at_frame_end();
    w.frames(1);
    ASSERT_EQ(w.game().utils.get_number_of_thing("Creature_Human_Archer"), 0);
    ASSERT_NE(ref.get(), nullptr);
    EXPECT_EQ(arrow->attacker.get(), nullptr);
    Creature* zombie = place_still<Creature>(w, "Creature_Zombie_1", 1000);
    Creature* rabbit = place_still<Creature>(w, "Creature_Rabbit", 1000);
    // Both creatures stand where an arrow with an archer would cost them 32 hp, so five frames
    // without loss show that a hit needs the attacker.
    w.frames(5);
    ASSERT_TRUE(zombie && rabbit);
    EXPECT_NE(ref.get(), nullptr) << "it passes through everything";
    EXPECT_DOUBLE_EQ(zombie->params.get("hp"), zombie->max_hp);
    EXPECT_DOUBLE_EQ(rabbit->params.get("hp"), rabbit->max_hp);
}

TEST(ArcherArrowHit, DyingArcherStillCountsAsTheArrowsArcher) {
    TestWorld w;
    start_quiet(w);
    hold_night(w);
    Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", 100);
    ASSERT_NE(archer, nullptr);
    // Dying leaves the archer in the world for now, so the arrow's reference still finds it and
    // the usual 32 is dealt. It is removal that disarms an arrow, not death.
    archer->_death();
    make_arrow(w, archer, {1000, 440});
    Creature* zombie = place_still<Creature>(w, "Creature_Zombie_1", 1000);
    w.frames(1);
    ASSERT_NE(zombie, nullptr);
    EXPECT_DOUBLE_EQ(zombie->params.get("hp"), zombie->max_hp - 32);
}

// --- Flight and lifetime -------------------------------------------------------

TEST(ArcherArrowFlight, ArrowThatHitsNothingIsRemovedSixSecondsAfterItJoined) {
    TestWorld w;
    start_quiet(w);
    Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", 100);
    Missile* arrow = make_arrow(w, archer, {1000, GROUND_POS + 8});  // in the ground
    engine::NodeRef<Missile> ref(arrow);
    w.frames(1);
    ASSERT_NE(ref.get(), nullptr);
    // The arrow joined at the end of the frame before, so its time starts here: after 359 frames
    // it must still exist, and the 360th removes it.
    w.frames(6 * kFps - 1);
    EXPECT_NE(ref.get(), nullptr);
    w.frames(1);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(ArcherArrowFlight, GravityIsAddedOnceAFrameAndTheArrowPointsAlongItsFlight) {
    TestWorld w;
    start_quiet(w);
    Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", -400);
    Missile* arrow = make_arrow(w, archer, {0, 100});
    engine::NodeRef<Missile> ref(arrow);
    arrow->launch({300, -400});
    // launch turns the arrow at once, before any frame has run. The angle is negative while it
    // rises, about -0.93 radians here.
    EXPECT_DOUBLE_EQ(arrow->rotation(), std::atan2(-400.0, 300.0));
    w.frames(1);
    ASSERT_NE(ref.get(), nullptr);
    // The gain in velocity for one frame, with no frame time in it; this is why the time scale
    // does not change it.
    const engine::Vec2 g = arrow->gravity * arrow->mass;
    EXPECT_GT(g.y, 0) << "gravity points down";
    EXPECT_DOUBLE_EQ(g.x, 0);
    for (const int scale : {1, 4}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        // The flight goes on from the first scale to the second, so the speeds reached at scale 1
        // are the start for scale 4.
        w.game().tree.set_time_scale(scale);
        for (int f = 0; f < 20; ++f) {
            const engine::Vec2 v = arrow->velocity;
            const engine::Vec2 p = arrow->position;
            w.frames(1);
            // Gravity comes first and the move then uses the new velocity; the other order would
            // put the arrow off by one gain in each frame.
            const engine::Vec2 v1 = v + g;
            EXPECT_NEAR(arrow->velocity.x, v1.x, 1e-9);
            EXPECT_NEAR(arrow->velocity.y, v1.y, 1e-9) << "the same gain per frame at any scale";
            // The move does follow the time scale: at a vx of 300 it is 300 / 60 * 0.4 = 2 units a
            // frame at scale 1 and 8 at scale 4.
            EXPECT_NEAR(arrow->position.x, p.x + v1.x * scale / kFps * 0.4, 1e-9);
            EXPECT_NEAR(arrow->position.y, p.y + v1.y * scale / kFps * 0.4, 1e-9);
            EXPECT_NEAR(arrow->rotation(), std::atan2(v1.y, v1.x), 1e-12);
        }
    }
    EXPECT_GT(arrow->rotation(), 0) << "on its way down by now";
}

// An archer's arrow at a target 200 to 400 units away, with the middle of
// the archer's spread, comes down near the target at time scale 1.
TEST(ArcherArrowFlight, ArrowRisesAndComesDownNearItsTarget) {
    for (const double dx : {200.0, 260.0, 300.0, 400.0, -250.0}) {
        SCOPED_TRACE(dx);
        TestWorld w;
        start_quiet(w);
        // Needed as the attacker, and kept off the path: even the shot at -250 may land no farther
        // out than -375.
        Creature* archer = place_still<Creature>(w, "Creature_Human_Archer", -500);
        const engine::Vec2 from{0, GROUND_POS - 12};
        Missile* arrow = make_arrow(w, archer, from);
        // 1.8 is the middle of the 1.4 to 2.2 spread, and 10 about the middle of the extra upward
        // speed. For 200 units this launches at 360 across and 370 up.
        const double vx = dx * 1.8;
        arrow->launch({vx, -std::fabs(vx) - 10});
        w.frames(1);
        double top = from.y;
        int f = 0;
        for (; f < 6 * kFps && arrow->position.y < GROUND_POS; ++f) {
            w.frames(1);
            top = std::min(top, arrow->position.y);
        }
        // An ASSERT, because the position read below needs an arrow that is still in the world,
        // and its life is 360 frames.
        ASSERT_LT(f, 6 * kFps) << "down before the arrow's time is up";
        EXPECT_LT(top, from.y - 20) << "an arc, not a flat shot";
        const double landed = arrow->position.x - from.x;
        // Both values carry the sign of the shot, so a landing on the wrong side gives a negative
        // ratio and fails. For 200 units the arrow must come down between 100 and 300.
        EXPECT_GT(landed / dx, 0.5);
        EXPECT_LT(landed / dx, 1.5);
    }
}

}  // namespace
}  // namespace sprout::testing
