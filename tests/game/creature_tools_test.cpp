// The four creature drops: what each acts on and what it falls through, the
// colour marks, and the zombie virus that swaps a human for a zombie.

#include <gtest/gtest.h>

#include <string>

#include "ToolTest.hpp"
#include "game/scenes/creatures/Creature.hpp"

namespace sprout::testing {
namespace {

using game::Creature;
using game::GROUND_POS;
using game::Layer;
using game::Special;

// The tests compare a sprite's whole modulate with these three, so a change to the tint a drop
// gives has to be repeated here.
const engine::Color kSpeedUpMark{0.2, 0.7, 1.0, 1.0};
const engine::Color kHungerMark{1.0, 0.3, 0.0, 1.0};
const engine::Color kVirusMark{0.6, 0.2, 1.0, 1.0};

// Night, held, so zombies live through the test; noon would do for the rest.
Creature* still_creature(TestWorld& w, std::string_view kind, double x, double y = GROUND_POS) {
    return place_still<Creature>(w, kind, x, y);
}

// Counts by name the creatures that will outlive this frame. A thing queued for deletion can still
// be listed in its layer, so the negated flag adds 0 for it and 1 for the others.
int living(TestWorld& w, std::string_view kind) {
    int n = 0;
    for (game::Thing* t : all_of(w.layer(Layer::Creatures), kind)) n += !t->is_queued_for_deletion();
    return n;
}

TEST(CreatureDrops, EachActsOnItsCreaturesAndFallsThroughTheRest) {
    // Names what a row expects and so picks the branch of the switch below; none means the drop
    // fell past the creature and changed nothing.
    enum class Effect { speed, stamina, virus, zombie, none };
    const struct {
        const char* drop;
        const char* creature;
        Effect effect;
    } cases[] = {
        {"Special_SpeedUp", "Creature_Rabbit", Effect::speed},
        {"Special_SpeedUp", "Creature_Zombie_1", Effect::speed},
        {"Special_SpeedUp", "Creature_Zombie_Monster", Effect::speed},
        {"Special_Hunger", "Creature_Wolf", Effect::stamina},
        {"Special_Hunger", "Creature_Zombie_Dog", Effect::stamina},
        {"Special_Virus", "Creature_Deer", Effect::virus},
        {"Special_Virus", "Creature_Human_Knight", Effect::virus},
        {"Special_Virus", "Creature_Zombie_1", Effect::none},
        {"Special_Virus", "Creature_Zombie_Monster", Effect::none},
        {"Special_ZombieVirus", "Creature_Human_Lady", Effect::zombie},
        {"Special_ZombieVirus", "Creature_Human_Archer", Effect::zombie},
        {"Special_ZombieVirus", "Creature_Samurai", Effect::none},
        {"Special_ZombieVirus", "Creature_Zombie_1", Effect::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.drop) + " on " + c.creature);
        // A fresh world for each row keeps tints, raised speeds and zombies from leaking into the
        // next one.
        TestWorld w;
        start_quiet(w);
        hold_night(w);
        Creature* target = still_creature(w, c.creature, 300);
        ASSERT_NE(target, nullptr);
        // The zombie rows free the target while the raw pointer still holds its old address. The
        // reference turns null instead, so it is the one to ask whether the creature is still
        // there.
        const engine::NodeRef<Creature> ref(target);
        const engine::Color tint = target->sprite()->modulate;
        // A copy taken before the drop exists; the target's own params change under the test.
        const game::Params before = target->params;
        // Counted beforehand because the target may itself be a Creature_Zombie_1: that row
        // expects 1 before and 1 after, while a human row goes from 0 to 1.
        const int zombies = living(w, "Creature_Zombie_1");

        Special* drop = let_go(w, c.drop, 300, 380);
        ASSERT_TRUE(until_gone(w, drop, 120));
        // Has to stay ahead of the switch: once it passes, target may be read in every branch
        // except zombie, where it is gone.
        ASSERT_EQ(ref.get() != nullptr, c.effect != Effect::zombie);
        switch (c.effect) {
            case Effect::speed:
                // Measured from the earlier value, so a row holds whatever speed its kind starts
                // with.
                EXPECT_EQ(target->params.get("speed"), before.get("speed") + 2);
                EXPECT_EQ(target->sprite()->modulate, kSpeedUpMark);
                break;
            case Effect::stamina:
                // Stamina is set rather than added to, hence a fixed number and no use of the
                // earlier value.
                EXPECT_EQ(target->params.get("stamina"), 48);
                EXPECT_EQ(target->sprite()->modulate, kHungerMark);
                break;
            case Effect::virus:
                EXPECT_TRUE(target->isVirus());
                EXPECT_EQ(target->sprite()->modulate, kVirusMark);
                break;
            case Effect::zombie: {
                EXPECT_EQ(living(w, "Creature_Zombie_1"), zombies + 1);
                const Creature* zombie = newest<Creature>(w, "Creature_Zombie_1");
                ASSERT_NE(zombie, nullptr);
                // The zombie takes the human's x and stands on the ground line. No frame is run
                // between the drop's end and these checks, so the Spawn clip is still the current
                // one.
                EXPECT_EQ(zombie->position, (engine::Vec2{300, GROUND_POS}));
                EXPECT_EQ(zombie->clip(), "Spawn");
                break;
            }
            case Effect::none:
                // Goes through everything the other branches look for, so a drop that acted on the
                // wrong kind shows up whichever effect it had.
                EXPECT_EQ(target->params.get("speed"), before.get("speed"));
                EXPECT_EQ(target->params.get("stamina"), before.get("stamina"));
                EXPECT_FALSE(target->isVirus());
                EXPECT_EQ(target->sprite()->modulate, tint);
                EXPECT_EQ(living(w, "Creature_Zombie_1"), zombies);
                break;
        }
    }
}

TEST(CreatureDrops, TheMarkLastsUntilTheCreaturesNextTick) {
    TestWorld w;
    start_quiet(w);
    // The clock counts minutes of the day, so 720 is 12:00.
    hold_clock(w, 720);
    Creature* rabbit = still_creature(w, "Creature_Rabbit", 300);
    ASSERT_NE(rabbit, nullptr);
    Special* drop = let_go(w, "Special_Hunger", 300, 400);
    ASSERT_TRUE(until_gone(w, drop, 60));
    EXPECT_EQ(rabbit->sprite()->modulate, kHungerMark);
    // Sixty frames make one game second, so this is a second and one frame, long enough for the
    // creature's tick to put plain white back.
    w.frames(61);
    EXPECT_EQ(rabbit->sprite()->modulate, engine::kWhite);
}

TEST(CreatureDrops, ThreeSpeedUpsAddSixAndHungerSetsStaminaTo48FromEitherSide) {
    TestWorld w;
    start_quiet(w);
    Creature* human = still_creature(w, "Creature_Human_1", 300);
    ASSERT_NE(human, nullptr);
    // Larger y is lower, so the drop at 300 is the highest and has the longest way to fall.
    for (double y : {300.0, 340.0, 380.0}) w.spawn("Special_SpeedUp", 300, y);
    // Spawned things join their layer at the end of a frame; without this step the list below
    // would be empty.
    w.frames(1);
    const auto drops = all_of<Special>(w.layer(Layer::Specials_Front), "Special_SpeedUp");
    ASSERT_EQ(drops.size(), 3u);
    // The front of the list is the drop spawned first, at 300. Waiting for the highest one gives
    // the two below it time to act as well.
    ASSERT_TRUE(until_gone(w, drops.front(), 120));
    // Three times 2 on top of a starting speed of 0.
    EXPECT_EQ(human->params.get("speed"), 6);

    // One value below 48 and one above it: an added or capped amount could satisfy one of them but
    // not both.
    for (double stamina : {20.0, 95.0}) {
        SCOPED_TRACE(stamina);
        human->params.set("stamina", stamina);
        Special* hunger = let_go(w, "Special_Hunger", 300, 400);
        ASSERT_TRUE(until_gone(w, hunger, 60));
        EXPECT_EQ(human->params.get("stamina"), 48);
    }
}

TEST(CreatureDrops, OneDropActsOnceThoughItMeetsTwoCreaturesAtOnce) {
    TestWorld w;
    start_quiet(w);
    Creature* a = still_creature(w, "Creature_Rabbit", 300);
    Creature* b = still_creature(w, "Creature_Rabbit", 304);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Halfway between rabbits 4 apart, so neither is nearer and the drop can meet both in the same
    // frame.
    Special* drop = let_go(w, "Special_SpeedUp", 302, 380);
    ASSERT_TRUE(until_gone(w, drop, 60));
    // The sum leaves open which rabbit takes the drop. Both start at 0, so one action gives 2 and
    // a drop that acted on each would give 4.
    EXPECT_EQ(a->params.get("speed") + b->params.get("speed"), 2);
}

TEST(ZombieVirus, ALiftedOrDyingHumanBecomesAZombieOnTheGroundWithoutDying) {
    for (const bool lifted : {true, false}) {
        SCOPED_TRACE(lifted ? "lifted by a beam" : "dying");
        TestWorld w;
        start_quiet(w);
        hold_night(w);
        const double x = -300;
        Creature* human = still_creature(w, "Creature_Human_2", x);
        ASSERT_NE(human, nullptr);
        if (lifted) {
            // The only creature: the UFO stops over it and its beam takes it up.
            w.things().spawn_new("Special_UFO");
            w.frames(1);
            auto* ufo = newest<Special>(w.layer(Layer::Specials_Front), "Special_UFO");
            ASSERT_NE(ufo, nullptr);
            while (ufo->special_state == game::SpecialState::move_start) w.frames(1);
            // Time for the beam to raise the human well clear of the ground. The two assertions
            // after it make sure the case really tests a lifted human, since one still near the
            // ground would prove little about where the zombie lands.
            w.frames(60);
            ASSERT_TRUE(human->isUfo);
            ASSERT_LT(human->position.y, GROUND_POS - 50);
        } else {
            // Starts the death but leaves the human in the world, so the drop has somebody dying
            // to meet.
            human->_death();
        }
        const engine::NodeRef<Creature> ref(human);
        // Placed 60 above wherever the human is now, which for a lifted one is far from the
        // ground.
        Special* drop = let_go(w, "Special_ZombieVirus", x, human->position.y - 60);
        const engine::NodeRef<Special> drop_ref(drop);
        bool died = false;
        // Stops on the very frame the human is freed, or after 60 frames if that never happens.
        // The condition is checked before the body, so human is not read once it has gone.
        for (int i = 0; i < 60 && ref.get(); ++i) {
            // Watched for the lifted human alone; the other one was already sent to its death
            // above, so its flag would say nothing about the drop.
            died = died || (lifted && human->isDead);
            w.frames(1);
        }
        EXPECT_EQ(ref.get(), nullptr) << "gone with the drop, long before a Death clip could end";
        // The loop ended when the human went, so this asks that the drop was gone by that same
        // frame.
        EXPECT_EQ(drop_ref.get(), nullptr);
        EXPECT_FALSE(died);
        const Creature* zombie = newest<Creature>(w, "Creature_Zombie_1");
        ASSERT_NE(zombie, nullptr);
        // For the lifted case this shows that the height is not carried over: the human was more
        // than 50 above this line.
        EXPECT_EQ(zombie->position, (engine::Vec2{x, GROUND_POS}));
    }
}

}  // namespace
}  // namespace sprout::testing
