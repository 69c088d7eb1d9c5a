// Thing names, name tests, and the finding, counting and emptying of layers.

#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "engine/Random.hpp"
#include "game/GlobalScene.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/creatures/Creature.hpp"

namespace sprout::testing {
namespace {

using game::Layer;

// The part after the last underscore: "Creature_Bee_957_42" gives "42". A name without an
// underscore comes back whole, since npos + 1 wraps to 0.
std::string tail_number(const std::string& name) { return name.substr(name.rfind('_') + 1); }

// A start time and the digits it must put into a name. Hour, minute and second are joined without
// padding, so {9, 5, 7} gives "957" and {10, 0, 5} gives "1005".
struct NameClockCase {
    engine::LocalTime clock;
    const char* digits;
};

class NameClock : public ::testing::TestWithParam<NameClockCase> {};

// The whole name has to fit the form. Its last number runs from 0 to 99999999 and has no leading
// zero, which is why 0 stands as a choice of its own in the pattern.
TEST_P(NameClock, KindThenTimeWithoutLeadingZerosThenANumber) {
    TestWorld world(GetParam().clock);
    world.start();
    const std::regex form("Kind_" + std::string(GetParam().digits) + "_(0|[1-9][0-9]{0,7})");
    // The number differs from call to call, so several names are tried against the form.
    for (int i = 0; i < 20; ++i) {
        const std::string name = world.game().utils.create_unique_name("Kind");
        EXPECT_TRUE(std::regex_match(name, form)) << name;
    }
}

// Midnight shows that a zero part still gives one digit: three zeros make "000", not an empty text
// or a single 0.
INSTANTIATE_TEST_SUITE_P(Times, NameClock,
                         ::testing::Values(NameClockCase{{9, 5, 7}, "957"}, NameClockCase{{0, 0, 0}, "000"},
                                           NameClockCase{{21, 45, 30}, "214530"},
                                           NameClockCase{{23, 59, 59}, "235959"},
                                           NameClockCase{{10, 0, 5}, "1005"}));

// Sixty frames make one second. After 59 the clock still reads 9:05:07, and the sixtieth turns it
// to 9:05:08, so the digits go from 957 to 958.
TEST(Names, TheClockMovesOnWithTheFrames) {
    TestWorld world({9, 5, 7});
    world.start();
    world.frames(59);
    EXPECT_THAT(world.game().utils.create_unique_name("Kind"), ::testing::StartsWith("Kind_957_"));
    world.frames(1);
    EXPECT_THAT(world.game().utils.create_unique_name("Kind"), ::testing::StartsWith("Kind_958_"));
}

TEST(Names, TheNamingSequenceIsTheSameInEveryRun) {
    // Different clocks and run seeds: only the fixed-seed naming generator decides the numbers.
    TestWorld a({9, 5, 7}, 1);
    // This world gets no run seed at all, while the first one gets 1.
    TestWorld b({22, 0, 1}, std::nullopt);
    a.start();
    b.start();
    std::vector<std::string> numbers_a, numbers_b;
    // The two worlds name different kinds, so equal numbers also show that the kind has no part in
    // drawing them.
    for (int i = 0; i < 12; ++i) {
        numbers_a.push_back(tail_number(a.game().utils.create_unique_name("Creature_Bee")));
        numbers_b.push_back(tail_number(b.game().utils.create_unique_name("Nature_Grass_1")));
    }
    EXPECT_EQ(numbers_a, numbers_b);
    // No frame passes in the loop, so the time digits stay the same and only the last number can
    // keep the names apart.
    EXPECT_EQ(std::set<std::string>(numbers_a.begin(), numbers_a.end()).size(), numbers_a.size())
        << "names made in one second still differ";
}

// Both worlds start with the same clock, and the second makes its first name only at the end. The
// names agree only if the spawned rabbit took the first number of the sequence, so anything else
// that draws a name before it would break this test.
TEST(Names, ASpawnedThingIsNamedFromTheSameSequence) {
    TestWorld a, b;
    a.start();
    b.start();
    a.spawn("Creature_Rabbit", 100, game::GROUND_POS);
    a.frames(1);
    // A spawned thing joins its layer at the end of the frame, hence the frame run before this.
    const auto rabbits = a.things_of(Layer::Creatures);
    ASSERT_EQ(rabbits.size(), 1u);
    EXPECT_EQ(rabbits[0]->name(), b.game().utils.create_unique_name("Creature_Rabbit"));
}

// Thing names with awkward tails: digits never make a match of their own.
std::vector<std::string> thing_names(std::string_view kind) {
    std::vector<std::string> out;
    // Each tail has the shape of a real one, a time and a number, with short, long and repeated
    // digits. They follow the full kind name, so "Creature_Human_Knight_1_2" must not pass for a
    // "Creature_Human_1".
    for (const char* tail : {"_000_0", "_111_11111111", "_235959_99999999", "_1_2", "_12345_3"}) {
        out.push_back(std::string(kind) + tail);
    }
    return out;
}

// A text to search for and the full set of kinds whose names must hold it. A kind left out of the
// set is expected not to match.
struct GroupCase {
    const char* text;
    std::set<std::string> kinds;
};

// The texts match as substrings with their family word in front. That is why "Creature_Rabbit"
// leaves out Creature_DevilRabbit, and "Building_Tower" leaves out Building_HighTower. A new kind
// whose name holds one of these texts has to be added to its set.
const std::vector<GroupCase>& group_cases() {
    static const std::vector<GroupCase> cases = {
        {"Creature_Human",
         {"Creature_Human_1", "Creature_Human_2", "Creature_Human_3", "Creature_Human_Archer", "Creature_Human_Knight",
          "Creature_Human_Lady", "Creature_Human_Nun", "Creature_Human_Guru"}},
        {"Creature_Zombie", {"Creature_Zombie_1", "Creature_Zombie_Dog", "Creature_Zombie_Monster"}},
        {"Creature_Rabbit", {"Creature_Rabbit"}},
        {"Creature_Human_1", {"Creature_Human_1"}},
        {"Nature_Tree", {"Nature_Tree_1", "Nature_Tree_Conifer", "Nature_Tree_Dead", "Nature_Tree_Palm"}},
        {"Nature_Flower", {"Nature_Flower_Red", "Nature_Flower_Yellow", "Nature_Flower_Purple"}},
        {"Nature_Grass", {"Nature_Grass_1"}},
        {"Nature_Cactus", {"Nature_Cactus_1"}},
        {"Building_House",
         {"Building_House_1", "Building_House_2", "Building_House_3_a", "Building_House_3_b", "Building_House_3_c",
          "Building_House_3_d", "Building_House_3_e"}},
        {"Building_House_3",
         {"Building_House_3_a", "Building_House_3_b", "Building_House_3_c", "Building_House_3_d",
          "Building_House_3_e"}},
        {"Building_Barricade", {"Building_Barricade_1", "Building_Barricade_2", "Building_Barricade_3"}},
        {"Building_Tower", {"Building_Tower"}},
        {"Building_Cafe", {"Building_Cafe_1"}},
        {"Building_Church", {"Building_Church_1"}},
        {"Building_Statue", {"Building_Statue_Rabbit"}},
        {"Effect", {"Effect_Bombing", "Effect_Dust"}},
    };
    return cases;
}

// Every group is tried on every kind, so a match too many fails as surely as a missing one.
TEST(NameTests, GroupTextsMatchExactlyTheirGroups) {
    for (const GroupCase& group : group_cases()) {
        for (const game::KindInfo& kind : game::GlobalScene::kinds()) {
            const bool member = group.kinds.count(std::string(kind.name)) > 0;
            for (const std::string& name : thing_names(kind.name)) {
                EXPECT_EQ(game::name_has(name, group.text), member) << group.text << " in " << name;
            }
        }
    }
}

// The family stored with a kind and the family word in its name have to agree. A kind whose name
// held the word of a second family would fail here as well.
TEST(NameTests, FamilyWordsMatchWholeFamilies) {
    const std::pair<const char*, game::Family> families[] = {{"Creature", game::Family::Creature},
                                                             {"Nature", game::Family::Nature},
                                                             {"Building", game::Family::Building},
                                                             {"Special", game::Family::Special},
                                                             {"Effect", game::Family::Effect}};
    for (const auto& [word, family] : families) {
        for (const game::KindInfo& kind : game::GlobalScene::kinds()) {
            for (const std::string& name : thing_names(kind.name)) {
                EXPECT_EQ(game::name_has(name, word), kind.family == family) << word << " in " << name;
            }
        }
    }
}

// No kind's name may be contained in another's, even with a tail added. A kind called plain
// "Creature_Human", for example, would be found in "Creature_Human_1_000_0" and make the two
// impossible to tell apart by name.
TEST(NameTests, AKindNameMatchesOnlyThingsOfThatKind) {
    for (const game::KindInfo& kind : game::GlobalScene::kinds()) {
        for (const game::KindInfo& other : game::GlobalScene::kinds()) {
            for (const std::string& name : thing_names(other.name)) {
                EXPECT_EQ(game::name_has(name, kind.name), kind.name == other.name) << kind.name << " in " << name;
            }
        }
    }
}

// Each part's text is its enumerator's name, and a name's parts are the
// substring tests of its text, odd names included.
TEST(NameTests, PartsAnswerAsTheSubstringTestsOfTheName) {
// The text is made from the enumerator itself, so a slip in kPartText cannot be repeated in this
// list.
#define PART(x) {game::Part::x, #x}
    const std::pair<game::Part, std::string_view> parts[] = {
        PART(Creature), PART(Nature), PART(Building), PART(Special), PART(Effect),
        PART(Creature_Bee), PART(Creature_Butterfly), PART(Creature_Camel), PART(Creature_Cat),
        PART(Creature_Cheetah), PART(Creature_Deer), PART(Creature_DevilRabbit), PART(Creature_Fox),
        PART(Creature_Human), PART(Creature_Human_Archer), PART(Creature_Human_Guru), PART(Creature_Human_Lady),
        PART(Creature_Human_Nun), PART(Creature_Ogre), PART(Creature_Pigeon), PART(Creature_Rabbit),
        PART(Creature_Samurai), PART(Creature_Snake), PART(Creature_Squirrel), PART(Creature_TRex),
        PART(Creature_Wolf), PART(Creature_Zombie), PART(Creature_Zombie_Monster), PART(Nature_Grass),
        PART(Nature_Cactus), PART(Nature_Flower), PART(Nature_Tree_1), PART(Nature_Tree_Conifer),
        PART(Nature_Tree_Dead), PART(Nature_Tree_Palm), PART(Building_UnderConstruction), PART(Building_House),
        PART(Building_Windmill), PART(Building_Cafe), PART(Building_Church), PART(Building_Statue),
        PART(Building_Tower), PART(Building_HighTower), PART(Building_FerrisWheel), PART(Building_Barricade),
        PART(Building_Bonfire), PART(Special_UFO), PART(Special_Bomb), PART(Special_Water), PART(Special_Soil),
        PART(Special_Sand), PART(Special_Meadow), PART(Special_Snow), PART(Special_Brick), PART(Special_SpeedUp),
        PART(Special_Hunger), PART(Special_Virus), PART(Special_ZombieVirus),
    };
#undef PART
    // With equal sizes, a part added to the game's table but not to this list fails here and does
    // not go untested.
    ASSERT_EQ(std::size(parts), game::kPartText.size());
    // The table is indexed by the enumerator's value, so its texts must stand in the order of the
    // enum.
    for (const auto& [part, text] : parts) EXPECT_EQ(game::kPartText[static_cast<std::size_t>(part)], text);

    std::vector<std::string> names = {
        "Nature_Tree_1530_12",                    // a plain tree named at 15:30 holds "Nature_Tree_1"
        "Creature_Human_1_Creature_Zombie_1_0_1",  // a saved name may hold two kinds
        "Special_UFO_Beam_0_1", "Creature_Zombie_Monster", "", "Creature",
    };
    for (const game::KindInfo& kind : game::GlobalScene::kinds()) names.push_back(std::string(kind.name) + "_84512_7");
    for (const std::string& name : names) {
        // The set is built from the name once and then asked for each part. The plain substring
        // search gives the expected answer, even where that answer is odd for the kind.
        const game::PartSet set(name);
        for (const auto& [part, text] : parts) EXPECT_EQ(set.has(part), game::name_has(name, text)) << name << " / " << text;
    }
}

// A thing's answers about its kind come from its current name and not from the kind it was spawned
// as. Code that keeps anything worked out from the name has to renew it in set_name().
TEST(NameTests, ARenamedThingAnswersByItsNewName) {
    TestWorld world;
    world.start();
    world.spawn("Creature_Rabbit", 100, game::GROUND_POS);
    world.spawn("Creature_Zombie_1", 200, game::GROUND_POS);
    world.frames(1);
    // Things stand in their layer in the order they were spawned, so the rabbit is first and the
    // zombie second.
    game::Thing* rabbit = world.things_of(Layer::Creatures).at(0);
    const game::Thing* zombie = world.things_of(Layer::Creatures).at(1);
    EXPECT_TRUE(rabbit->is(game::Part::Creature_Rabbit));
    EXPECT_FALSE(rabbit->is_zombie());
    EXPECT_FALSE(rabbit->same_name(*zombie));
    // No frame runs between the renaming and the checks, so the new name has to count at once.
    rabbit->set_name(zombie->name());
    EXPECT_TRUE(rabbit->is_zombie());
    EXPECT_FALSE(rabbit->is(game::Part::Creature_Rabbit));
    EXPECT_TRUE(rabbit->same_name(*zombie));
}

// Gives each test a started world of its own, with short ways to spawn a list of kinds and to
// count by text.
class Counting : public ::testing::Test {
protected:
    void SetUp() override { world.start(); }
    // Things are set 40 apart, the first at x = 40. They are only queued here: the caller has to
    // run a frame before they can be found or counted.
    void spawn_all(std::initializer_list<const char*> kinds) {
        double x = 0;
        for (const char* kind : kinds) world.spawn(kind, x += 40, game::GROUND_POS);
    }
    int count(std::string_view text) { return world.game().utils.get_number_of_thing(text); }
    TestWorld world;
};

// The counts add up over kinds. "Creature" gives 2 rabbits, 3 devil rabbits, 3 zombies and 2
// humans, 10 in all, while "Creature_Rabbit" stays at 2 because the devil rabbits do not hold that
// text.
TEST_F(Counting, TextsCountTheirKindsInTheLayerThatHoldsThem) {
    spawn_all({"Creature_Rabbit", "Creature_Rabbit", "Creature_DevilRabbit", "Creature_DevilRabbit",
               "Creature_DevilRabbit", "Creature_Zombie_1", "Creature_Zombie_Dog", "Creature_Zombie_Monster",
               "Creature_Human_1", "Creature_Human_Guru", "Nature_Tree_1", "Nature_Tree_Palm", "Nature_Flower_Red",
               "Building_House_1", "Building_Tower", "Building_HighTower", "Special_UFO"});
    world.frames(1);
    const std::pair<const char*, int> expected[] = {
        {"Creature_Rabbit", 2},  {"Creature_DevilRabbit", 3}, {"Creature_Zombie", 3},
        {"Creature_Human", 2},   {"Creature_Human_1", 1},     {"Creature", 10},
        {"Nature_Tree", 2},      {"Nature", 3},               {"Special_UFO", 1},
        // Only creatures, plants and the UFO are counted.
        {"Building_House", 0},   {"Building", 0},             {"Special", 0},
    };
    for (const auto& [text, n] : expected) EXPECT_EQ(count(text), n) << text;
}

// Joining and leaving both take effect when a frame ends. The count goes from 0 to 1 with the
// first frame, stays at 1 through _death() and remove_at_frame_end(), and falls to 0 with the next
// frame. Code that counts in the middle of a frame has to reckon with this delay.
TEST_F(Counting, AThingCountsFromTheEndOfTheFrameItJoinedUntilTheEndOfTheFrameItLeft) {
    world.spawn("Creature_Rabbit", 100, game::GROUND_POS);
    EXPECT_EQ(count("Creature_Rabbit"), 0);
    // The search by name follows the same rule as the count and finds nothing yet.
    EXPECT_EQ(game::GlobalUtils::get_node_from_name(world.layer(Layer::Creatures), "Creature_Rabbit"), nullptr);
    world.frames(1);
    EXPECT_EQ(count("Creature_Rabbit"), 1);

    // things_of() hands out plain things, and _death() is called on the Creature type.
    auto* rabbit = dynamic_cast<game::Creature*>(world.things_of(Layer::Creatures).at(0));
    ASSERT_NE(rabbit, nullptr);
    rabbit->_death();  // dying still counts
    EXPECT_EQ(count("Creature_Rabbit"), 1);
    rabbit->remove_at_frame_end();
    EXPECT_EQ(count("Creature_Rabbit"), 1);
    world.frames(1);
    EXPECT_EQ(count("Creature_Rabbit"), 0);
}

// Unlike remove_at_frame_end(), emptying a layer does not wait: the child count, the count by text
// and the search are all checked before another frame runs.
TEST_F(Counting, EmptyingALayerTakesEffectAtOnce) {
    spawn_all({"Creature_Rabbit", "Creature_Fox", "Creature_Human_1"});
    world.frames(1);
    world.game().utils.remove_all_children_node(world.layer(Layer::Creatures));
    EXPECT_EQ(world.layer(Layer::Creatures).child_count(), 0u);
    EXPECT_EQ(count("Creature"), 0);
    EXPECT_EQ(game::GlobalUtils::get_node_from_name(world.layer(Layer::Creatures), "Creature"), nullptr);
    // Two seconds of frames give anything left over from the removed creatures a chance to act.
    world.frames(120);  // their timers and areas are gone with them
    EXPECT_EQ(count("Creature"), 0);
}

// The rabbit stands first but does not match, so the search has to go past it. Human_2 is spawned
// before Human_1, which shows that the order in the layer decides and not the order of the names.
TEST_F(Counting, FindingGivesTheFirstMatchInLayerOrder) {
    engine::Node& creatures = world.layer(Layer::Creatures);
    spawn_all({"Creature_Rabbit"});
    world.frames(1);
    EXPECT_EQ(game::GlobalUtils::get_node_from_name(creatures, "Creature_Human"), nullptr);
    spawn_all({"Creature_Human_2", "Creature_Human_1"});
    world.frames(1);
    const engine::Node* found = game::GlobalUtils::get_node_from_name(creatures, "Creature_Human");
    ASSERT_NE(found, nullptr);
    EXPECT_THAT(found->name(), ::testing::StartsWith("Creature_Human_2_"));
}

// The layer search the doors and humans use answers as a fresh search after
// every join, leave and rename, stand-ins included.
TEST_F(Counting, TheLayerSearchFollowsEveryChangeOfTheLayer) {
    engine::Node& creatures = world.layer(Layer::Creatures);
    game::Things& things = *world.game().world.things;
    // Both searches are run anew at each call. The first is the one under test, and the second
    // walks the layer itself and gives the answer to compare with.
    const auto zombies = [&] { return things.named(Layer::Creatures, game::Part::Creature_Zombie); };
    const auto fresh = [&] { return game::GlobalUtils::things_named(creatures, "Creature_Zombie"); };
    EXPECT_TRUE(zombies().empty());
    spawn_all({"Creature_Zombie_1", "Creature_Rabbit", "Creature_Zombie_Dog"});
    EXPECT_TRUE(zombies().empty()) << "not joined before the frame ends";
    world.frames(1);
    ASSERT_EQ(zombies().size(), 2u);
    // Equal sizes could hide a wrong thing in the result, so the results themselves are compared
    // too.
    EXPECT_EQ(zombies(), fresh());

    add_stand_ins(world, Layer::Creatures, "Creature_Zombie_1", 2);
    EXPECT_EQ(zombies().size(), 4u);
    EXPECT_EQ(zombies(), fresh());

    // The rabbit was spawned second, so it is child 1. Its new name makes it the fifth match
    // although nothing joined or left the layer.
    creatures.child(1)->set_name("Creature_Zombie_Monster_0_9");  // the rabbit
    EXPECT_EQ(zombies().size(), 5u);
    EXPECT_EQ(zombies(), fresh());

    // The first thing in the layer is the Zombie_1 spawned at the start. It leaves when the frame
    // ends, which takes the matches from 5 to 4.
    world.things_of(Layer::Creatures).at(0)->remove_at_frame_end();
    world.frames(1);
    EXPECT_EQ(zombies(), fresh());
    EXPECT_EQ(zombies().size(), 4u);

    // Emptying the layer must clear the search result without waiting for a frame.
    world.game().utils.remove_all_children_node(creatures);
    EXPECT_TRUE(zombies().empty());
}

// The same search works on the children of a single thing, here to reach the sprite that the house
// also gives out itself. A part that no child's name holds gives null, so callers have to check
// the result.
TEST_F(Counting, ASpriteIsFoundByNamePart) {
    spawn_all({"Building_House_1"});
    world.frames(1);
    const game::Thing* house = world.things_of(Layer::Buildings_Behind).at(0);
    const engine::Node* sprite = game::GlobalUtils::get_node_from_name(*house, "Sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite, house->sprite());
    EXPECT_EQ(game::GlobalUtils::get_node_from_name(*house, "NoSuchChild"), nullptr);
}

}  // namespace
}  // namespace sprout::testing
