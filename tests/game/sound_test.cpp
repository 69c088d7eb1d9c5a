// Sound cues: one player per cue, the cues that things play when they start,
// and the sound switch.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"

namespace sprout::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reading empties the record: a second call straight after the first returns nothing, as the last
// test here checks. A test can therefore call it once to throw away what came before and again to
// see only what the next step added.
std::vector<std::string> played(TestWorld& world) { return world.game().global.take_played(); }

TEST(SoundCues, EachCueHasAPlayerOfItsOwn) {
    // Player names are spelled out because they don't follow from the cue by rule: human_lady
    // belongs to Sound_HumanLady, while click_save belongs to Sound_Click_Save.
    const std::pair<const char*, const char*> cues[] = {
        {"click", "Sound_Click"},
        {"click_save", "Sound_Click_Save"},
        {"click_ufo", "Sound_Click_UFO"},
        {"click_earthquake", "Sound_Click_Earthquake"},
        {"human", "Sound_Human"},
        {"human_lady", "Sound_HumanLady"},
        {"zombie", "Sound_Zombie"},
        {"effect_add", "Sound_Effect_Add"},
        {"effect_building_death", "Sound_Effect_Building_Death"},
        {"effect_explosion", "Sound_Effect_Explosion"},
        {"effect_ufo", "Sound_Effect_UFO"},
    };
    TestWorld world;
    game::Game& g = world.start();
    for (const auto& [cue, player] : cues) {
        const game::SoundPlayer* p = g.global.player(cue);
        ASSERT_NE(p, nullptr) << cue;
        EXPECT_EQ(p->player, player);
        // Checked before the cue is asked for, so a player started by an earlier cue in this loop
        // fails on its own turn.
        EXPECT_FALSE(p->playing);
        g.global.output_sound(cue);
        EXPECT_TRUE(p->playing) << cue;
    }
    // Different cues sound at the same time.
    for (const auto& [cue, player] : cues) EXPECT_TRUE(g.global.player(cue)->playing) << cue;
    // The count catches a cue that is recorded twice or not at all: eleven requests must leave
    // eleven entries.
    EXPECT_EQ(played(world).size(), std::size(cues));
}

TEST(SoundCues, ANameThatIsNoCuePlaysNothing) {
    TestWorld world;
    game::Game& g = world.start();
    // Near misses show that a cue must match exactly: wrong case, a trailing space and a player's
    // name in place of its cue all fail to match.
    for (const char* name : {"", "Click", "click ", "Sound_Click", "bomb"}) g.global.output_sound(name);
    EXPECT_THAT(played(world), IsEmpty());
    for (const game::SoundPlayer& p : g.global.players()) EXPECT_FALSE(p.playing) << p.cue;
}

TEST(SoundCues, WithSoundOffNothingPlaysAndNothingIsKeptForLater) {
    TestWorld world;
    game::Game& g = world.start();
    g.state.isSound = false;
    g.global.output_sound("click");
    // These two kinds have start cues, so the frame below tests the switch on cues asked for by
    // things as well as on the direct request above.
    world.spawn("Creature_Human_1", 100, game::GROUND_POS);
    world.spawn("Nature_Grass_1", 300, game::GROUND_POS);
    world.frames(1);
    EXPECT_THAT(played(world), IsEmpty());
    EXPECT_FALSE(g.global.player("click")->playing);

    g.state.isSound = true;
    // This frame gives a held-back request the chance to sound once the switch is on again. The
    // new zombie then proves that sound works and that its cue is the only one to arrive.
    world.frames(1);
    EXPECT_THAT(played(world), IsEmpty());
    world.spawn("Creature_Zombie_1", 500, game::GROUND_POS);
    world.frames(1);
    EXPECT_THAT(played(world), ElementsAre("zombie"));
}

struct StartCue {
    const char* kind;
    const char* cue;  // null: starts silently
};

void PrintTo(const StartCue& c, std::ostream* os) { *os << c.kind; }

class StartSound : public ::testing::TestWithParam<StartCue> {};

TEST_P(StartSound, ANewThingPlaysItsCueWhenItStarts) {
    TestWorld world;
    world.start();
    world.spawn(GetParam().kind, 300, game::GROUND_POS);
    EXPECT_THAT(played(world), IsEmpty()) << "not before it joins";
    world.frames(1);
    if (GetParam().cue) {
        EXPECT_THAT(played(world), ElementsAre(GetParam().cue));
    } else {
        EXPECT_THAT(played(world), IsEmpty());
    }
}

TEST_P(StartSound, ARebuiltThingStartsSilently) {
    TestWorld world;
    // The save must be written before start(), which loads it. The record sits under "creatures"
    // for every kind, which is enough because the saved name decides what is rebuilt, not the
    // list.
    world.write_save(std::string(R"({"creatures":[{"name":")") + GetParam().kind +
                     R"(_1_1","pos_x":300,"pos_y":448,"flip_h":false,"params":{"hp":10}}]})");
    world.start();
    world.frames(1);
    EXPECT_THAT(played(world), IsEmpty());
}

// The last argument names each test after its kind. GoogleTest wants such names unique and made of
// letters, digits and underscores, so a kind may be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StartSound,
    ::testing::Values(StartCue{"Creature_Human_1", "human"}, StartCue{"Creature_Human_2", "human"},
                      StartCue{"Creature_Human_3", "human"}, StartCue{"Creature_Human_Archer", "human"},
                      StartCue{"Creature_Human_Knight", "human"}, StartCue{"Creature_Human_Lady", "human_lady"},
                      StartCue{"Creature_Human_Nun", "human_lady"}, StartCue{"Creature_Zombie_1", "zombie"},
                      StartCue{"Creature_Zombie_Dog", "zombie"}, StartCue{"Creature_Zombie_Monster", "zombie"},
                      StartCue{"Creature_Human_Guru", nullptr}, StartCue{"Creature_Samurai", nullptr},
                      StartCue{"Creature_Rabbit", nullptr}, StartCue{"Creature_TRex", nullptr},
                      StartCue{"Nature_Grass_1", "effect_add"}, StartCue{"Nature_Tree_Palm", "effect_add"},
                      StartCue{"Building_House_1", nullptr}, StartCue{"Building_Bonfire", nullptr},
                      StartCue{"Special_Water", nullptr}, StartCue{"Effect_Dust", nullptr}),
    [](const auto& param_info) { return std::string(param_info.param.kind); });

TEST(SoundCues, ALoadedVillagePlaysNoCue) {
    TestWorld world;
    // Human_1 and Human_Lady would each sound if spawned new, so silence here shows that loading a
    // mix of layers with full records counts as no start.
    world.write_save(
        R"({"buildings_behind":[{"name":"Building_House_1_1_1","pos_x":600,"pos_y":448,"flip_h":false,)"
        R"("params":{"hp":600,"point":0,"out_span":5}}],)"
        R"("creatures":[{"name":"Creature_Human_1_1_2","pos_x":100,"pos_y":448,"flip_h":false,)"
        R"("params":{"lifespan":400,"hp":140,"stamina":100,"attack":12,"attack_span":1,"speed":11}},)"
        R"({"name":"Creature_Human_Lady_1_3","pos_x":200,"pos_y":448,"flip_h":false,)"
        R"("params":{"lifespan":400,"hp":100,"stamina":100,"attack":8,"attack_span":2,"speed":10}}],)"
        R"("natures":[{"name":"Nature_Tree_1_1_4","pos_x":400,"pos_y":448,"flip_h":false,)"
        R"("params":{"lifespan":500,"hp":300}}]})");
    world.start();
    world.frames(1);
    EXPECT_THAT(played(world), IsEmpty());
}

// Nobody takes the played cues in a window game without a script: only the
// latest are kept.
TEST(SoundCues, OnlyTheLatestPlayedCuesAreKept) {
    TestWorld world;
    game::Game& g = world.start();
    // Drops whatever start() may have recorded, so that the counts below begin from nothing.
    played(world);
    for (std::size_t i = 0; i < 3 * game::Global::kPlayedKept; ++i) g.global.output_sound(i % 2 ? "click" : "zombie");
    g.global.output_sound("human");
    const std::vector<std::string> kept = played(world);
    ASSERT_EQ(kept.size(), game::Global::kPlayedKept);
    EXPECT_EQ(kept.back(), "human");
    // With N kept, the calls are numbered 0 to 3N and the survivors are 2N+1 to 3N. The oldest
    // survivor has an odd number, so it is "click" for any N above 1; keeping one entry more would
    // put "zombie" in front. For N = 4 the survivors are calls 9 to 12.
    EXPECT_EQ(kept.front(), "click");
    EXPECT_THAT(played(world), IsEmpty());
}

}  // namespace
}  // namespace sprout::testing
