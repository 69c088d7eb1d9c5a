// Who attacks whom, the target list, melee blows and kills, zombies at
// buildings and barricades, infection by touch and the boosts that ladies,
// nuns and gurus give.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "game/GlobalScene.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/globals/KindInfo.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/buildings/Building.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/creatures/Targeting.hpp"

namespace sprout::testing {
namespace {

using game::Creature;
using game::GROUND_POS;
using game::Layer;
using game::Thing;
using Kinds = std::set<std::string>;

// Places creatures and buildings at chosen spots in a quiet world and checks who lists whom, what
// a blow costs and what touching or parting does. Contacts are worked out as frames run, so a test
// places its things, runs a frame and then reads the target list, the virus or the barricade flag.
// Where a single blow matters, hp and stamina are set first and _attack is called directly, so the
// result does not wait for the creature's own timing. The table of who may target whom is checked
// without a world, from names alone.
bool lists(const Creature& c, const Thing& t) {
    for (const auto& ref : c.target_list) {
        if (ref.get() == &t) return true;
    }
    return false;
}

// --- The targeting table -------------------------------------------------

Kinds family(game::Family f) {
    // Reads the live catalogue, so a kind added there enters the expected sets by itself, and a
    // new creature without a row in targeting_rows fails the table test.
    Kinds out;
    for (const game::KindInfo& k : game::GlobalScene::kinds()) {
        if (k.family == f) out.insert(std::string(k.name));
    }
    return out;
}

// Works on a copy, so the caller's set stays whole. A name that is not in the set is passed over.
Kinds without(Kinds s, std::initializer_list<const char*> out) {
    for (const char* k : out) s.erase(k);
    return s;
}

Kinds with(Kinds s, const Kinds& more) {
    s.insert(more.begin(), more.end());
    return s;
}

// Listed by hand, since the catalogue's families do not tell humans and zombies from other
// creatures.
const Kinds kHumans = {"Creature_Human_1",      "Creature_Human_2",     "Creature_Human_3",
                       "Creature_Human_Archer", "Creature_Human_Knight", "Creature_Human_Lady",
                       "Creature_Human_Nun",    "Creature_Human_Guru"};
const Kinds kZombies = {"Creature_Zombie_1", "Creature_Zombie_Dog", "Creature_Zombie_Monster"};

Kinds minus(Kinds s, const Kinds& out) {
    for (const auto& k : out) s.erase(k);
    return s;
}

// Each attacker in the row collects exactly the kinds in collects; a kind left out must be
// refused.
struct TargetRow {
    Kinds attackers;
    Kinds collects;
};

std::vector<TargetRow> targeting_rows() {
    const Kinds creatures = family(game::Family::Creature);
    const Kinds plants = family(game::Family::Nature);
    const Kinds buildings = family(game::Family::Building);
    // The wide rows are built by taking away and then adding: humans collect the creatures except
    // samurai and humans, then the plants, then the one building still under construction. Zombies
    // collect the creatures that are not zombies and the buildings except bonfires and sites. The
    // big hunters leave out just their own kind.
    return {
        {{"Creature_Bee", "Creature_Butterfly", "Creature_Pigeon"}, {}},
        {{"Creature_Camel"}, {"Nature_Grass_1", "Nature_Cactus_1"}},
        {{"Creature_Cat"}, {"Creature_Butterfly", "Creature_Rabbit", "Creature_Pigeon"}},
        {{"Creature_Cheetah"}, without(creatures, {"Creature_Cheetah"})},
        {{"Creature_Deer", "Creature_Rabbit", "Creature_Squirrel"}, {"Nature_Grass_1"}},
        {{"Creature_DevilRabbit"}, plants},
        {{"Creature_Fox"},
         {"Creature_Cat", "Creature_Rabbit", "Creature_Pigeon", "Creature_Snake", "Creature_Squirrel"}},
        {kHumans, with(with(minus(without(creatures, {"Creature_Samurai"}), kHumans), plants),
                       {"Building_UnderConstruction"})},
        {{"Creature_Ogre"}, without(creatures, {"Creature_Ogre"})},
        {{"Creature_Samurai"}, with({"Creature_Ogre"}, kZombies)},
        {{"Creature_Snake"}, {"Creature_Cat", "Creature_Pigeon", "Creature_Rabbit", "Creature_Squirrel"}},
        {{"Creature_TRex"}, without(creatures, {"Creature_TRex"})},
        {{"Creature_Wolf"}, without(creatures, {"Creature_Wolf"})},
        {kZombies, with(minus(creatures, kZombies),
                        without(buildings, {"Building_Bonfire", "Building_UnderConstruction"}))},
    };
}

// Adds a suffix, so the rules are tried on a full thing name and not on a bare kind; n keeps the
// names apart.
std::string thing_name(const std::string& kind, int n) { return kind + "_95707_" + std::to_string(1000 + n); }

TEST(CombatTargeting, EveryAttackerCollectsExactlyItsRowOfTheTable) {
    const std::vector<TargetRow> rows = targeting_rows();
    Kinds covered;
    for (const TargetRow& row : rows) covered.insert(row.attackers.begin(), row.attackers.end());
    // Compares the union of the rows with the creature family, so a kind missing from the table,
    // or one that is not a creature, shows up before the pairs are tried.
    EXPECT_EQ(covered, family(game::Family::Creature)) << "one row for every creature kind";

    int n = 0;
    for (const TargetRow& row : rows) {
        for (const std::string& attacker : row.attackers) {
            const std::string a = thing_name(attacker, n++);
            // Goes through the whole catalogue and not just the row, so the refusals are checked
            // too, including an attacker's own kind.
            for (const game::KindInfo& owner_kind : game::GlobalScene::kinds()) {
                const std::string owner(owner_kind.name);
                const bool expected = row.collects.count(owner) > 0;
                EXPECT_EQ(game::targeting_allows(a, thing_name(owner, n++)), expected)
                    << attacker << " collecting " << owner;
            }
        }
    }
}

TEST(CombatTargeting, ZombieBuildingListHoldsEveryBuildingButBonfiresAndSites) {
    const Kinds listed = without(family(game::Family::Building), {"Building_Bonfire", "Building_UnderConstruction"});
    int n = 0;
    // Kinds that are no buildings are asked as well and must be refused.
    for (const game::KindInfo& k : game::GlobalScene::kinds()) {
        const std::string kind(k.name);
        EXPECT_EQ(game::in_zombie_building_list(thing_name(kind, n++)), listed.count(kind) > 0) << kind;
    }
}

TEST(CombatTargeting, ReachCollectsBodiesOnceInTheOrderTheyCameAndDropsLeavers) {
    TestWorld w;
    start_quiet(w);
    // Two foxes within reach of the same prey, to show that each keeps its own list and yet both
    // lose a thing that leaves the world.
    Creature* fox = place_still<Creature>(w, "Creature_Fox", 300);
    Creature* fox2 = place_still<Creature>(w, "Creature_Fox", 310);
    ASSERT_NE(fox, nullptr);
    ASSERT_NE(fox2, nullptr);
    Creature* rabbit = place_still<Creature>(w, "Creature_Rabbit", 300);
    // The frames between the placings fix the order of arrival: rabbit first, then the pair at 295
    // and 305, then the cat.
    w.frames(1);
    Creature* devil = place_still<Creature>(w, "Creature_DevilRabbit", 295);
    Creature* squirrel = place_still<Creature>(w, "Creature_Squirrel", 305);
    w.frames(1);
    Creature* cat = place_still<Creature>(w, "Creature_Cat", 310);
    w.frames(1);
    ASSERT_TRUE(rabbit && devil && squirrel && cat);
    EXPECT_EQ(names_in(fox->target_list), (std::vector<std::string>{rabbit->name(), squirrel->name(), cat->name()}))
        << "each body once, in order; never the devil rabbit, another fox or an area that is not a body";

    squirrel->remove_at_frame_end();
    w.frames(1);
    EXPECT_EQ(names_in(fox->target_list), (std::vector<std::string>{rabbit->name(), cat->name()}));
    EXPECT_EQ(names_in(fox2->target_list), (std::vector<std::string>{rabbit->name(), cat->name()}))
        << "a thing that leaves the world leaves every list";

    // Moved straight out of reach without leaving the world. Coming back counts as a new arrival,
    // so the rabbit ends up behind the cat and does not regain its old place.
    rabbit->position.x = 900;
    w.frames(1);
    EXPECT_EQ(names_in(fox->target_list), std::vector<std::string>{cat->name()}) << "out of reach, out of the list";
    rabbit->position.x = 300;
    w.frames(1);
    EXPECT_EQ(names_in(fox->target_list), (std::vector<std::string>{cat->name(), rabbit->name()}))
        << "back within reach: at the end";
}

TEST(CombatTargeting, RemovingAThingNotInTheListChangesNothing) {
    TestWorld w;
    start_quiet(w);
    Creature* fox = place_still<Creature>(w, "Creature_Fox", 300);
    Creature* rabbit = place_still<Creature>(w, "Creature_Rabbit", 300);
    Creature* far_rabbit = place_still<Creature>(w, "Creature_Rabbit", 800);
    w.frames(1);
    ASSERT_TRUE(fox && rabbit && far_rabbit);
    // The far rabbit was never within reach, so this must leave the listed one alone and not
    // simply drop the first entry.
    fox->_remove_from_target_list(*far_rabbit);
    EXPECT_EQ(names_in(fox->target_list), std::vector<std::string>{rabbit->name()});
    fox->_remove_from_target_list(*rabbit);
    EXPECT_TRUE(fox->target_list.empty());
}

// --- Melee -----------------------------------------------------------------

// A fox with a rabbit as its first target.
struct Hunt {
    // Starts the world itself, so it must be given one that has not been started. The frame at the
    // end is what puts the rabbit on the fox's list.
    explicit Hunt(TestWorld& w) {
        start_quiet(w);
        fox = place_still<Creature>(w, "Creature_Fox", 300);
        rabbit = place_still<Creature>(w, "Creature_Rabbit", 300);
        w.frames(1);
    }
    // Null when the placing failed, so tests assert both before using them.
    Creature* fox = nullptr;
    Creature* rabbit = nullptr;
};

TEST(CombatMelee, CreatureStrikesPreyOnlyWhileItsStaminaIsBelow50) {
    const struct {
        double stamina;
        // The limit itself does not count as hungry: 50 holds back and 49.99 strikes. Stamina at
        // or below zero does not stop a blow either.
        bool strikes;
    } cases[] = {{100, false}, {50, false}, {49.99, true}, {30, true}, {0, true}, {-7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamina);
        TestWorld w;
        Hunt h(w);
        ASSERT_TRUE(h.fox && h.rabbit);
        ASSERT_TRUE(lists(*h.fox, *h.rabbit));
        h.fox->params.set("stamina", c.stamina);
        h.fox->_attack();
        if (!c.strikes) {
            EXPECT_DOUBLE_EQ(h.rabbit->params.get("hp"), 20);
            EXPECT_NE(h.fox->clip(), "Attack");
            continue;
        }
        EXPECT_EQ(h.fox->clip(), "Attack");
        // The fox's blow of 12 comes off hp and stamina alike, leaving 8 and 88. The rabbit
        // survives it, so it plays Damage, stays on the list and gives the fox no refill.
        EXPECT_DOUBLE_EQ(h.rabbit->params.get("hp"), 20 - 12);
        EXPECT_DOUBLE_EQ(h.rabbit->params.get("stamina"), 100 - 12);
        EXPECT_EQ(h.rabbit->clip(), "Damage");
        EXPECT_FALSE(h.rabbit->isDead);
        EXPECT_DOUBLE_EQ(h.fox->params.get("stamina"), c.stamina) << "no kill, no refill";
        EXPECT_TRUE(lists(*h.fox, *h.rabbit));
    }
}

TEST(CombatMelee, SamuraiStrikesZombiesWhateverItsStamina) {
    TestWorld w;
    start_quiet(w);
    hold_night(w);
    Creature* samurai = place_still<Creature>(w, "Creature_Samurai", 300);
    Creature* zombie = place_still<Creature>(w, "Creature_Zombie_1", 300);
    w.frames(1);
    ASSERT_TRUE(samurai && zombie);
    ASSERT_EQ(names_in(samurai->target_list), std::vector<std::string>{zombie->name()});
    // Full stamina would hold a fox back; the samurai must strike all the same, and its blow of 58
    // leaves the zombie 62.
    samurai->params.set("stamina", 100);
    samurai->_attack();
    EXPECT_DOUBLE_EQ(zombie->params.get("hp"), 120 - 58);
    EXPECT_EQ(samurai->clip(), "Attack");
}

TEST(CombatMelee, KillRefillsStaminaAndTakesThePreyOffTheList) {
    TestWorld w;
    Hunt h(w);
    ASSERT_TRUE(h.fox && h.rabbit);
    Creature* other_fox = place_still<Creature>(w, "Creature_Fox", 305);
    w.frames(1);
    ASSERT_TRUE(lists(*other_fox, *h.rabbit));
    // Exactly one blow's worth, so hp ends at 0, which already counts as dead.
    h.rabbit->params.set("hp", 12);
    h.fox->params.set("stamina", 20);
    h.fox->_attack();
    EXPECT_TRUE(h.rabbit->isDead);
    EXPECT_EQ(h.rabbit->clip(), "Death");
    EXPECT_DOUBLE_EQ(h.fox->params.get("stamina"), h.fox->max_stamina);
    EXPECT_TRUE(h.fox->target_list.empty());

    // The other fox strikes the dying rabbit: no Damage, no second death,
    // but a kill all the same.
    other_fox->params.set("stamina", 10);
    // The kill took the rabbit off the first fox's list only, so this one can still hit it. Hp
    // goes from 0 to -12 and stamina from 88 to 76, and the striker is refilled and drops the prey
    // as for a kill of its own.
    other_fox->_attack();
    EXPECT_DOUBLE_EQ(h.rabbit->params.get("hp"), -12);
    EXPECT_DOUBLE_EQ(h.rabbit->params.get("stamina"), 100 - 24);
    EXPECT_EQ(h.rabbit->clip(), "Death");
    EXPECT_DOUBLE_EQ(other_fox->params.get("stamina"), other_fox->max_stamina);
    EXPECT_TRUE(other_fox->target_list.empty());

    // Fed, the first fox leaves the next prey alone.
    Creature* next = place_still<Creature>(w, "Creature_Rabbit", 300);
    w.frames(1);
    ASSERT_TRUE(lists(*h.fox, *next));
    // The fox's stamina is at its maximum since the kill, so the call returns without a blow
    // although prey is on the list.
    h.fox->_attack();
    EXPECT_DOUBLE_EQ(next->params.get("hp"), 20);
}

TEST(CombatMelee, HungryFoxKillsRabbitsUntilFedThenStopsStriking) {
    TestWorld w;
    Hunt h(w);
    ASSERT_TRUE(h.fox && h.rabbit);
    Creature* second = place_still<Creature>(w, "Creature_Rabbit", 302);
    w.frames(1);
    h.fox->params.set("stamina", 30);
    // Here the fox acts on its own, with no direct call of _attack. Two blows take the rabbit from
    // 20 to 8 to -4, and the loop gives it up to 10 seconds for them.
    for (int f = 0; f < kFps * 10 && !h.rabbit->isDead; ++f) w.frames(1);
    ASSERT_TRUE(h.rabbit->isDead) << "two blows of 12 kill a rabbit of 20";
    EXPECT_NEAR(h.fox->params.get("stamina"), h.fox->max_stamina, 1.0);
    w.frames(kFps * 20);
    EXPECT_DOUBLE_EQ(second->params.get("hp"), 20) << "fed: no strikes for the next 20 seconds";
    EXPECT_FALSE(second->isDead);
}

TEST(CombatMelee, ZombieStrikesOnAfterAKillSinceItsStaminaStaysBelow50) {
    TestWorld w;
    start_quiet(w);
    hold_night(w);
    Creature* zombie = place_still<Creature>(w, "Creature_Zombie_1", 300);
    Creature* first = place_still<Creature>(w, "Creature_Rabbit", 300);
    // Puts the first rabbit on the list before the second is placed, so the first blow falls on
    // it.
    w.frames(1);
    Creature* second = place_still<Creature>(w, "Creature_Rabbit", 305);
    w.frames(1);
    ASSERT_TRUE(zombie && first && second);
    first->params.set("hp", 5);
    second->params.set("hp", 5);
    zombie->_attack();
    EXPECT_TRUE(first->isDead);
    EXPECT_DOUBLE_EQ(zombie->params.get("stamina"), zombie->max_stamina);
    // A refill reaches only max_stamina, which for a zombie lies below the hunger limit, so a kill
    // never makes it hold back as it does a fed fox.
    EXPECT_LT(zombie->max_stamina, 50);
    zombie->_attack();
    EXPECT_TRUE(second->isDead);
}

TEST(CombatMelee, ZombiesBatterListedBuildingsButNeverBonfiresOrSites) {
    for (const game::KindInfo& k : game::GlobalScene::kinds()) {
        if (k.family != game::Family::Building) continue;
        const std::string kind(k.name);
        SCOPED_TRACE(kind);
        const bool listed = kind != "Building_Bonfire" && kind != "Building_UnderConstruction";
        TestWorld w;
        start_quiet(w);
        hold_night(w);
        Thing* b = place_still(w, kind, 400);
        ASSERT_NE(b, nullptr);
        Creature* zombie = place_still<Creature>(w, "Creature_Zombie_1", 400);
        w.frames(1);
        ASSERT_NE(zombie, nullptr);
        EXPECT_EQ(lists(*zombie, *b), listed);
        // Puts a bonfire or a site on the list by hand, so that the blow itself has to refuse it
        // and not just the collecting.
        if (!lists(*zombie, *b)) zombie->target_list.emplace_back(b);  // even when forced in
        // Buildings differ in hp, so the blow is measured against the value read here. The clip
        // name is copied too, since the clip may change under it.
        const double hp = b->params.get("hp");
        const std::string clip_before(b->clip());
        zombie->_attack();
        if (!listed) {
            EXPECT_DOUBLE_EQ(b->params.get("hp"), hp);
            EXPECT_EQ(b->clip(), clip_before);
            continue;
        }
        EXPECT_DOUBLE_EQ(b->params.get("hp"), hp - 12);
        EXPECT_EQ(b->clip(), "Damage");
        EXPECT_EQ(zombie->clip(), "Attack");
        EXPECT_DOUBLE_EQ(zombie->params.get("stamina"), 48) << "battering neither tires nor feeds";

        // One blow's worth again, so hp reaches 0. The building plays Death and leaves the list,
        // but the zombie's stamina stays at 48: destroying a building brings no refill, unlike
        // killing prey.
        b->params.set("hp", 12);
        zombie->_attack();
        EXPECT_EQ(b->clip(), "Death");
        EXPECT_FALSE(lists(*zombie, *b));
        EXPECT_DOUBLE_EQ(zombie->params.get("stamina"), 48);
    }
}

// --- Body contacts -----------------------------------------------------------

TEST(CombatInfection, InfectedCreatureInfectsWhatTouchesItButNeverZombies) {
    TestWorld w;
    start_quiet(w);
    hold_night(w);
    Creature* carrier = place_still<Creature>(w, "Creature_Deer", 300);
    ASSERT_NE(carrier, nullptr);
    // Infected before the others are placed, so they meet a carrier from their first contact.
    carrier->set_virus(true);
    Creature* rabbit = place_still<Creature>(w, "Creature_Rabbit", 300);
    Creature* zombie = place_still<Creature>(w, "Creature_Zombie_Dog", 300);
    // Only the cat's reach touches the deer's body.
    Creature* cat = place_still<Creature>(w, "Creature_Cat", 300 + 17 + 13 + 5);
    Creature* far = place_still<Creature>(w, "Creature_Squirrel", 600);
    w.frames(1);
    ASSERT_TRUE(rabbit && zombie && cat && far);
    EXPECT_TRUE(rabbit->isVirus());
    EXPECT_TRUE(cat->isVirus()) << "any area of the other creature counts";
    EXPECT_FALSE(zombie->isVirus());
    EXPECT_FALSE(far->isVirus());
    // The infection does not show in the colour: both still carry the same shade.
    EXPECT_EQ(rabbit->sprite()->modulate, carrier->sprite()->modulate) << "the tint does not change";

    // The newly infected pass it on in turn, but the zombie still never.
    Creature* late = place_still<Creature>(w, "Creature_Pigeon", 300);
    w.frames(1);
    EXPECT_TRUE(late->isVirus());
    EXPECT_FALSE(zombie->isVirus());
}

// The counterpart of the test above: the same touching pair, with no carrier, must stay healthy.
TEST(CombatInfection, HealthyCreatureInfectsNobody) {
    TestWorld w;
    start_quiet(w);
    Creature* deer = place_still<Creature>(w, "Creature_Deer", 300);
    Creature* rabbit = place_still<Creature>(w, "Creature_Rabbit", 300);
    w.frames(1);
    ASSERT_TRUE(deer && rabbit);
    EXPECT_FALSE(deer->isVirus());
    EXPECT_FALSE(rabbit->isVirus());
}

TEST(CombatBarricade, TouchingAnyBarricadeStopsAZombieAndLeavingOneClearsTheFlag) {
    TestWorld w;
    start_quiet(w);
    hold_night(w);
    // The barricades stand 16 to either side of the zombie at 100, so it touches both at once.
    Thing* left = place_still(w, "Building_Barricade_1", 84);
    Thing* right = place_still(w, "Building_Barricade_2", 116);
    Creature* zombie = place_still<Creature>(w, "Creature_Zombie_1", 100);
    w.frames(1);
    ASSERT_TRUE(left && right && zombie);
    EXPECT_TRUE(zombie->isBarricade);
    // Gives the zombie a speed that would move it, so that standing still can only come from the
    // barricade flag.
    zombie->params.set("speed", 11);
    zombie->_walk();
    for (int i = 0; i < 30; ++i) {
        w.frames(1);
        ASSERT_EQ(zombie->clip(), "Walk") << "walks on the spot";
        EXPECT_DOUBLE_EQ(zombie->position.x, 100);
    }

    // Removing one barricade ends one contact, and that end alone clears the flag. The zombie then
    // walks off although the right barricade has not moved.
    left->remove_at_frame_end();
    w.frames(1);
    EXPECT_FALSE(zombie->isBarricade) << "a flag, not a count: cleared while the other still touches";
    zombie->_walk();
    w.frames(1);
    EXPECT_NE(zombie->position.x, 100);
}

TEST(CombatBarricade, ZombieThatDestroysABarricadeWalksOnWhenTheBarricadeHasGone) {
    TestWorld w;
    start_quiet(w);
    hold_night(w);
    Thing* barricade = place_still(w, "Building_Barricade_1", 100);
    Creature* zombie = place_still<Creature>(w, "Creature_Zombie_1", 100);
    w.frames(1);
    ASSERT_TRUE(barricade && zombie);
    ASSERT_TRUE(zombie->isBarricade);
    // Less than the zombie's blow of 12, so a single _attack destroys it.
    barricade->params.set("hp", 5);
    zombie->_attack();
    EXPECT_FALSE(lists(*zombie, *barricade)) << "off the list at once";
    EXPECT_TRUE(zombie->isBarricade) << "still touching while it crumbles";
    // The barricade stays in the world, and in contact, while its Death clip plays. The clip's
    // length plus two frames leaves time for it to be removed and for the contact to end.
    w.frames(clip_frames(*barricade, "Death") + 2);
    // Asked with the start of the kind's name, which also counts Creature_Zombie_1; it shows that
    // the zombie outlived the barricade.
    EXPECT_EQ(w.game().utils.get_number_of_thing("Creature_Zombie"), 1);
    EXPECT_EQ(newest(w, "Building_Barricade"), nullptr);
    EXPECT_FALSE(zombie->isBarricade);
}

// Human bodies are 24 wide, their reach 44: a leaver 25 units away touches
// a human's body with its reach only, one standing on the spot with both.
struct BoostCase {
    const char* leaver;
    double attack, speed;  // added per area of the leaver
};
// The last two rows add nothing: an ordinary human and an animal must leave the receiver's values
// as they were.
constexpr BoostCase kBoosts[] = {
    {"Creature_Human_Lady", 0.1, 0.1},
    {"Creature_Human_Nun", 0.3, 0.2},
    {"Creature_Human_Guru", 3.0, 1.2},
    {"Creature_Human_2", 0, 0},
    {"Creature_Deer", 0, 0},
};

// The boost comes when a contact ends, not when it begins. It reaches the ordinary humans, the
// archer and the knight; the lady, nun and guru give boosts but take none, and creatures that are
// not human are left out.
TEST(CombatBoost, LadiesNunsAndGurusSpurOnOtherHumansWhenTheyLeave) {
    const struct {
        const char* kind;
        bool boosted;
    } receivers[] = {
        {"Creature_Human_1", true},     {"Creature_Human_2", true},      {"Creature_Human_3", true},
        {"Creature_Human_Archer", true}, {"Creature_Human_Knight", true}, {"Creature_Human_Lady", false},
        {"Creature_Human_Nun", false},  {"Creature_Human_Guru", false},  {"Creature_Samurai", false},
        {"Creature_Wolf", false},
    };
    for (const BoostCase& b : kBoosts) {
        for (const auto& r : receivers) {
            // At 25 the bodies, 12 to each side, miss by 1, while the leaver's reach of 22 still
            // overlaps the receiver's body.
            for (const double dx : {25.0, 0.0}) {
                SCOPED_TRACE(std::string(b.leaver) + " leaving " + r.kind + " at " + std::to_string(dx));
                TestWorld w;
                start_quiet(w);
                Creature* receiver = place_still<Creature>(w, r.kind, 300);
                Creature* leaver = place_still<Creature>(w, b.leaver, 300 + dx);
                w.frames(1);
                ASSERT_TRUE(receiver && leaver);
                // Read while the two still touch, so a boost given on arrival would be in the base
                // value and the difference below would not hide it as a gain on leaving.
                const double attack = receiver->params.get("attack");
                const double speed = receiver->params.get("speed");
                leaver->position.x = 900;
                w.frames(1);
                // One boost is given for each area that leaves. A guru on the same spot leaves
                // with body and reach, so attack rises by 6 and speed by 2.4; from 25 away it is 3
                // and 1.2.
                const double areas = dx == 0 ? 2 : 1;
                const double times = r.boosted ? areas : 0;
                EXPECT_NEAR(receiver->params.get("attack"), attack + times * b.attack, 1e-9);
                EXPECT_NEAR(receiver->params.get("speed"), speed + times * b.speed, 1e-9);
            }
        }
    }
}

TEST(CombatBoost, BoostsAddUpAndALadyWhoDiesBesideAHumanBoostsItAsSheLeaves) {
    TestWorld w;
    start_quiet(w);
    Creature* knight = place_still<Creature>(w, "Creature_Human_Knight", 300);
    ASSERT_NE(knight, nullptr);
    const double attack = knight->params.get("attack");
    for (int i = 0; i < 3; ++i) {
        Creature* guru = place_still<Creature>(w, "Creature_Human_Guru", 325);
        w.frames(1);
        // Leaving the world ends the contact just as walking away does. At 325 only the reach
        // touches the knight, so each guru adds 3 and the three add 9.
        guru->remove_at_frame_end();
        w.frames(1);
    }
    EXPECT_NEAR(knight->params.get("attack"), attack + 9.0, 1e-9);

    Creature* lady = place_still<Creature>(w, "Creature_Human_Lady", 325);
    w.frames(1);
    lady->_death();
    // The lady stays in the world, still in contact, for two seconds after _death. One frame
    // before the end the knight has gained nothing; the next frame removes her, and her leaving
    // adds 0.1.
    w.frames(2 * kFps - 1);
    EXPECT_NEAR(knight->params.get("attack"), attack + 9.0, 1e-9) << "not while she is dying";
    w.frames(1);
    EXPECT_EQ(w.game().utils.get_number_of_thing("Creature_Human_Lady"), 0);
    EXPECT_NEAR(knight->params.get("attack"), attack + 9.1, 1e-9);
}

}  // namespace
}  // namespace sprout::testing
