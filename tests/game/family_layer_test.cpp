// A thing knows its family without a cast, and a layer walked by family
// gives only that family's things: an odd saved name can put a creature
// among the plants, and the counts' stand-ins are plain nodes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "game/GlobalScene.hpp"
#include "game/scenes/FamilyLayer.hpp"
#include "game/scenes/buildings/Building.hpp"
#include "game/scenes/clouds/Cloud.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/effects/Effect.hpp"
#include "game/scenes/missiles/Missile.hpp"
#include "game/scenes/natures/Nature.hpp"
#include "game/scenes/specials/Special.hpp"

namespace sprout::testing {
namespace {

using game::Family;
using game::Layer;

// Which family classes a node answers to, as as<T> tells.
std::vector<Family> answers(engine::Node* node) {
    // Each class is asked on its own, without stopping at the first match, so a node that answered
    // to two families would give a list of two.
    std::vector<Family> out;
    if (game::as<game::Cloud>(node)) out.push_back(Family::Cloud);
    if (game::as<game::Creature>(node)) out.push_back(Family::Creature);
    if (game::as<game::Nature>(node)) out.push_back(Family::Nature);
    if (game::as<game::Building>(node)) out.push_back(Family::Building);
    if (game::as<game::Missile>(node)) out.push_back(Family::Missile);
    if (game::as<game::Special>(node)) out.push_back(Family::Special);
    if (game::as<game::Effect>(node)) out.push_back(Family::Effect);
    return out;
}

// Goes through the whole table of kinds and holds the family in the table against the one the
// object reports and the one that the casts accept.
TEST(ThingFamily, EveryKindIsItsFamilysClassAndNoOther) {
    TestWorld w;
    game::Game& game = w.start();
    for (const game::KindInfo& kind : game::GlobalScene::kinds()) {
        // The thing never joins the tree; the pointer owns it and frees it at the end of each
        // round.
        std::unique_ptr<game::Thing> thing = game.scene.instance(game, kind);
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(thing->family(), kind.family);
        EXPECT_EQ(game::as_thing(thing.get()), thing.get());
        EXPECT_EQ(answers(thing.get()), std::vector<Family>{kind.family});
        // What the class really is, asked the slow way once.
        const bool creature = dynamic_cast<game::Creature*>(thing.get()) != nullptr;
        // Holds the quick cast against the language's own, so a wrong family mark can't pass by
        // agreeing with itself.
        EXPECT_EQ(game::as<game::Creature>(thing.get()) != nullptr, creature);
    }
    // The name is that of a creature but the object is a bare node: the cast goes by what the
    // object is, not by what it is called.
    engine::Node plain("Creature_Human_1_0_1");
    EXPECT_EQ(game::as_thing(&plain), nullptr);
    EXPECT_TRUE(answers(&plain).empty());
    // Null goes in and comes out as null, so a caller may pass on a lookup that found nothing.
    EXPECT_EQ(game::as_thing(static_cast<engine::Node*>(nullptr)), nullptr);
}

// The layer holds three kinds of children, namely plants, a rabbit and plain nodes, and each walk
// must skip what isn't of its family without losing the order of the rest.
TEST(FamilyLayerWalk, GivesOnlyThatFamilysThingsInChildOrder) {
    TestWorld w;
    // "Nature" in the name puts this rabbit among the plants.
    w.write_save(R"({"natures":[)"
                 R"({"name":"Nature_Grass_1_1_1","pos_x":100,"pos_y":448,"flip_h":false,"params":{"hp":8}},)"
                 R"({"name":"Creature_Rabbit_Nature_Odd_1_2","pos_x":200,"pos_y":448,"flip_h":false,)"
                 R"("params":{"hp":20}},)"
                 R"({"name":"Nature_Cactus_1_1_3","pos_x":300,"pos_y":448,"flip_h":false,"params":{"hp":30}}]})");
    w.start();
    add_stand_ins(w, Layer::Natures, "Nature_Grass_1", 2);
    ASSERT_EQ(w.layer(Layer::Natures).child_count(), 5u);

    std::vector<std::string> plants;
    for (game::Nature& plant : w.things().of<game::Nature>(Layer::Natures)) plants.push_back(plant.name());
    EXPECT_EQ(plants, (std::vector<std::string>{"Nature_Grass_1_1_1", "Nature_Cactus_1_1_3"}));

    std::vector<std::string> creatures;
    for (game::Creature& c : w.things().of<game::Creature>(Layer::Natures)) creatures.push_back(c.name());
    EXPECT_EQ(creatures, std::vector<std::string>{"Creature_Rabbit_Nature_Odd_1_2"});

    std::vector<std::string> things;
    for (game::Thing& t : w.things().of<game::Thing>(Layer::Natures)) things.push_back(t.name());
    EXPECT_EQ(things.size(), 3u) << "the stand-ins are no things";

    // A walk that finds nothing has equal ends. Here the layer is full but holds no building;
    // below, the creatures' own layer is empty because the rabbit went to the plants.
    EXPECT_EQ(w.things().of<game::Building>(Layer::Natures).begin(),
              w.things().of<game::Building>(Layer::Natures).end());
    EXPECT_EQ(w.things().of<game::Creature>(Layer::Creatures).begin(),
              w.things().of<game::Creature>(Layer::Creatures).end());
}

}  // namespace
}  // namespace sprout::testing
