// Who hears whom: in a small world holding every family, the pairs the
// overlap pass may hold (a listen bit of one side meeting a category bit of
// the other) are exactly those some handler acts on. A pair in neither
// table below is one the pass would hold for nothing.

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestWorld.hpp"
#include "game/GlobalScene.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/missiles/Missile.hpp"

namespace sprout::testing {
namespace {

using Pair = std::pair<std::string, std::string>;  // listener <- heard

struct Member {
    const char* label;
    const char* kind;
};
constexpr Member kMembers[] = {
    {"human", "Creature_Human_1"},  {"lady", "Creature_Human_Lady"},
    {"zombie", "Creature_Zombie_1"}, {"cat", "Creature_Cat"},
    {"rabbit", "Creature_Rabbit"},   {"monster", "Creature_Zombie_Monster"},
    {"grass", "Nature_Grass_1"},     {"tree", "Nature_Tree_1"},
    {"house", "Building_House_1"},   {"bonfire", "Building_Bonfire"},
    {"barricade", "Building_Barricade_1"}, {"site", "Building_UnderConstruction"},
    {"water", "Special_Water"},      {"hunger", "Special_Hunger"},
    {"bomb", "Special_Bomb"},        {"ufo", "Special_UFO"},
};

struct Area {
    std::string label;
    engine::Area* area;
};

class AreaBitsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        w.start();
        for (const Member& m : kMembers) w.spawn(m.kind, 500.0, 448.0);
        const game::KindInfo& arrow_kind = *game::GlobalScene::find("Missile_Arrow");
        std::unique_ptr<game::Thing> arrow = w.game().scene.instance(w.game(), arrow_kind);
        arrow->set_name(w.game().utils.create_unique_name(arrow->name()));
        w.game().tree.add_deferred(w.things(), std::move(arrow));
        w.frames(1);  // they join, with their bits, before any pass sees them
        collect(w.things());
        for (std::size_t i = 0; i < game::kLayerNames.size(); ++i) collect(w.layer(static_cast<game::Layer>(i)));
        areas.push_back({"ground", w.game().world.ground});
    }

    void collect(const engine::Node& parent) {
        for (const auto& child : parent.children()) {
            const auto* thing = dynamic_cast<const game::Thing*>(child.get());
            if (!thing) continue;
            std::string label = "arrow";
            for (const Member& m : kMembers) {
                if (thing->kind().name == m.kind) label = m.label;
            }
            for (const auto& part : thing->children()) {
                auto* area = dynamic_cast<engine::Area*>(part.get());
                if (area) areas.push_back({label + "." + area->name(), area});
            }
        }
    }

    game::Creature& creature(const char* kind) {
        for (game::Creature* c : all_of<game::Creature>(w.layer(game::Layer::Creatures), kind)) return *c;
        throw std::runtime_error("no creature");
    }

    std::set<Pair> heard() const {
        std::set<Pair> out;
        for (const Area& l : areas) {
            for (const Area& h : areas) {
                if (&l != &h && (l.area->listen() & h.area->category())) out.insert({l.label, h.label});
            }
        }
        return out;
    }

    TestWorld w;
    std::vector<Area> areas;
};

// Every listener's pairs, by the handler that acts on them.
std::set<Pair> expected_pairs() {
    const std::vector<std::pair<std::string, std::vector<std::string>>> rows = {
        // The targeting table: prey bodies.
        {"human.AttackArea", {"zombie.MyArea", "cat.MyArea", "rabbit.MyArea", "monster.MyArea", "grass.MyArea",
                              "tree.MyArea", "site.MyArea"}},
        {"lady.AttackArea", {"zombie.MyArea", "cat.MyArea", "rabbit.MyArea", "monster.MyArea", "grass.MyArea",
                             "tree.MyArea", "site.MyArea"}},
        {"zombie.AttackArea", {"human.MyArea", "lady.MyArea", "cat.MyArea", "rabbit.MyArea", "house.MyArea",
                               "barricade.MyArea"}},
        {"monster.AttackArea", {"human.MyArea", "lady.MyArea", "cat.MyArea", "rabbit.MyArea", "house.MyArea",
                                "barricade.MyArea"}},
        {"cat.AttackArea", {"rabbit.MyArea"}},
        {"rabbit.AttackArea", {"grass.MyArea"}},
        // A human's body: doors, the buildings zombies batter, and those who
        // spur it on (not a lady's: she is one of them).
        {"human.MyArea", {"house.GateArea", "house.MyArea", "barricade.MyArea", "lady.MyArea", "lady.AttackArea"}},
        {"lady.MyArea", {"house.GateArea", "house.MyArea", "barricade.MyArea"}},
        {"zombie.MyArea", {"barricade.MyArea"}},
        {"monster.MyArea", {"barricade.MyArea"}},
        // The drops' reaction table.
        {"water.MyArea", {"ground", "bonfire.MyArea"}},
        {"hunger.MyArea", {"ground", "human.MyArea", "lady.MyArea", "zombie.MyArea", "cat.MyArea", "rabbit.MyArea",
                           "monster.MyArea"}},
        // The bomb's blast: every body but the monster's, plants and
        // buildings by any area, and the ground.
        {"bomb.ActionArea", {"human.MyArea", "lady.MyArea", "zombie.MyArea", "cat.MyArea", "rabbit.MyArea",
                             "grass.MyArea", "tree.MyArea", "house.MyArea", "house.GateArea", "bonfire.MyArea",
                             "barricade.MyArea", "site.MyArea", "ground"}},
        // The UFO takes every creature: by its body, and out of its beam.
        {"ufo.MyArea", {"human.MyArea", "lady.MyArea", "zombie.MyArea", "cat.MyArea", "rabbit.MyArea",
                        "monster.MyArea"}},
        {"ufo.ActionArea", {"human.MyArea", "lady.MyArea", "zombie.MyArea", "cat.MyArea", "rabbit.MyArea",
                            "monster.MyArea"}},
        // An arrow stops at any body but a human's, a building's or a plant's.
        {"arrow.ArrowArea", {"zombie.MyArea", "cat.MyArea", "rabbit.MyArea", "monster.MyArea", "water.MyArea",
                             "hunger.MyArea", "bomb.MyArea", "ufo.MyArea"}},
    };
    std::set<Pair> out;
    for (const auto& [listener, heard] : rows) {
        for (const std::string& h : heard) out.insert({listener, h});
    }
    return out;
}

std::string listed(const std::set<Pair>& pairs) {
    std::string out;
    for (const auto& [l, h] : pairs) out += "  " + l + " <- " + h + "\n";
    return out;
}

void expect_same(const std::set<Pair>& held, const std::set<Pair>& expected) {
    std::set<Pair> for_nothing, missed;
    std::set_difference(held.begin(), held.end(), expected.begin(), expected.end(),
                        std::inserter(for_nothing, for_nothing.end()));
    std::set_difference(expected.begin(), expected.end(), held.begin(), held.end(),
                        std::inserter(missed, missed.end()));
    EXPECT_TRUE(for_nothing.empty()) << "held though no handler acts on them:\n" << listed(for_nothing);
    EXPECT_TRUE(missed.empty()) << "a handler acts on them, but they are never held:\n" << listed(missed);
}

TEST_F(AreaBitsWorld, EveryFamilyHearsExactlyWhatItsHandlersActOn) {
    ASSERT_EQ(areas.size(), 2 * 6 + 2 + 5 + 2 * 4 + 1 + 1u);
    expect_same(heard(), expected_pairs());
}

// Infected, a body hears every area of every creature but a zombie, its own
// reach too (areas of one owner see each other), and still what it heard
// before.
TEST_F(AreaBitsWorld, AnInfectedBodyAlsoHearsEveryCreatureButAZombie) {
    creature("Creature_Cat").set_virus(true);
    creature("Creature_Human_1").set_virus(true);
    std::set<Pair> expected = expected_pairs();
    for (const char* sick : {"cat.MyArea", "human.MyArea"}) {
        for (const char* other : {"human.MyArea", "human.AttackArea", "lady.MyArea", "lady.AttackArea", "cat.MyArea",
                                  "cat.AttackArea", "rabbit.MyArea", "rabbit.AttackArea"}) {
            if (std::string(sick) != other) expected.insert({sick, other});
        }
    }
    expect_same(heard(), expected);
}

// A drop acts once, on whichever of its targets it meets first; the rest
// it meets in that step never reach its handler.
TEST_F(AreaBitsWorld, ADropThatHasActedHearsNothingMore) {
    game::Thing* hunger = nullptr;
    for (game::Thing* t : w.things_of(game::Layer::Specials_Front)) {
        if (t->is("Special_Hunger")) hunger = t;
    }
    ASSERT_NE(hunger, nullptr);
    int enters = 0;
    hunger->area("MyArea")->area_entered.connect(hunger->id(), [&](engine::Area&) { ++enters; });
    w.frames(1);  // it meets the ground and six creatures at once
    EXPECT_EQ(enters, 1);
}

}  // namespace
}  // namespace sprout::testing
