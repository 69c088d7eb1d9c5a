// The stats record: its fixed slots and its text keys are one record, in
// the order the keys were set; and a new thing's record, found through its
// kind, is the one a search of every row by its name gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "game/GlobalScene.hpp"
#include "game/globals/Params.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/buildings/BuildingKinds.hpp"
#include "game/scenes/creatures/CreatureKinds.hpp"
#include "game/scenes/natures/NatureKinds.hpp"

namespace sprout::game {
namespace {

using Entries = std::vector<std::pair<std::string, double>>;

TEST(ParamsRecord, SlotsAndTextKeysAreOneRecordInTheOrderSet) {
    Params p;
    p.set("colour", 3);  // a key no family reads, as a saved record may hold
    p.set(Stat::speed, 11);
    p.set("hp", 40);
    p.add(Stat::hp, -5);
    p.add("speed", 0.5);
    p.set("colour", 4);
    EXPECT_EQ(p.entries(), (Entries{{"colour", 4}, {"speed", 11.5}, {"hp", 35}}));
    EXPECT_EQ(p.get("hp"), p.get(Stat::hp));
    EXPECT_EQ(p.get(Stat::speed), 11.5);
    EXPECT_TRUE(p.has("colour"));
    EXPECT_FALSE(p.has(Stat::lifespan));
    EXPECT_FALSE(p.has("lifespan"));
}

TEST(ParamsRecord, AKeyTheRecordLacksReadsZeroAndJoinsAtTheEnd) {
    // A saved building hit by an arrow: "stamina" was never in its record.
    Params p{{"point", 2}, {"hp", 10}};
    EXPECT_EQ(p.get(Stat::stamina), 0.0);
    p.add(Stat::stamina, -7);
    p.add(Stat::hp, -7);
    EXPECT_EQ(p.entries(), (Entries{{"point", 2}, {"hp", 3}, {"stamina", -7}}));
}

TEST(ParamsRecord, ACopyIsARecordOfItsOwn) {
    Params a{{"hp", 1}, {"lifespan", 2}};
    Params b = a;
    b.set(Stat::hp, 9);
    b.set("other", 1);
    EXPECT_EQ(a.get(Stat::hp), 1);
    EXPECT_FALSE(a.has("other"));
    EXPECT_EQ(b.entries(), (Entries{{"hp", 9}, {"lifespan", 2}, {"other", 1}}));
    EXPECT_FALSE(a == b);
    b = a;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(b.get(Stat::lifespan), 2);
}

// The record and limits as every row were searched for in the name, each
// table's later rows over its earlier ones and buildings over plants over
// creatures, as the families' stats have always been given.
struct Searched {
    Params params;
    double max_hp = 0.0;
    double max_stamina = 0.0;
};

Searched search_rows(const std::string& name) {
    Searched s;
    for (const auto& row : kCreatureStats) {
        if (name.find(row.name) == std::string::npos) continue;
        s.params = Params{{"lifespan", row.lifespan}, {"hp", row.hp},         {"stamina", row.stamina},
                          {"attack", row.attack},     {"attack_span", row.attack_span}, {"speed", row.speed}};
        s.max_hp = row.hp;
        s.max_stamina = row.stamina;
    }
    for (const auto& row : kPlantStats) {
        if (name.find(row.name) == std::string::npos) continue;
        s.params = Params{{"lifespan", row.lifespan}, {"hp", row.hp}};
        s.max_hp = row.hp;
    }
    for (const auto& row : kBuildingStats) {
        if (name.find(row.name) == std::string::npos) continue;
        s.params = Params{{"hp", row.hp}, {"point", row.point}};
        if (row.out_span != kNoOutSpan) s.params.set("out_span", row.out_span);
        s.max_hp = row.hp;
    }
    return s;
}

TEST(StatsByKind, EveryKindAtEveryHourGetsWhatASearchOfItsNameGives) {
    testing::TestWorld w;
    Game& game = w.start();
    std::vector<std::string> names;
    for (const KindInfo& kind : GlobalScene::kinds()) {
        if (kind.family != Family::Creature && kind.family != Family::Nature && kind.family != Family::Building) {
            continue;
        }
        for (int hour = 0; hour < 24; ++hour) {
            const std::string k(kind.name);
            names.push_back(k + "_" + std::to_string(hour) + "05_12345");
            names.push_back(k + "_" + std::to_string(hour) + "1" + std::to_string(hour) + "_3");
        }
        // Names that are more than a kind and a clock: searched row by row.
        names.push_back(std::string(kind.name) + "_Nature_Tree_" + "Building_House_1_3");
        names.push_back("x" + std::string(kind.name) + "Creature_Zombie_1");
        for (const std::string& name : names) {
            std::unique_ptr<Thing> thing = game.scene.instance(game, kind);
            thing->set_name(name);
            game.params.set_params(*thing);
            game.params.set_max_params(*thing);
            const Searched expected = search_rows(name);
            EXPECT_EQ(thing->params.entries(), expected.params.entries()) << name;
            EXPECT_EQ(thing->max_hp, expected.max_hp) << name;
            EXPECT_EQ(thing->max_stamina, expected.max_stamina) << name;
        }
        names.clear();
    }
}

}  // namespace
}  // namespace sprout::game
