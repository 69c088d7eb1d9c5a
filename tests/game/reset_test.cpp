// The world reset: the world is emptied in place, the file is not touched,
// and the sky and the ground turn to noon.

#include <string>

#include "TestWorld.hpp"
#include "engine/TileMap.hpp"
#include "game/scenes/Sky.hpp"
#include "game/scenes/missiles/Missile.hpp"

namespace sprout::testing {
namespace {

// Fills the layers listed here and the sky's clouds, calls reset_game_data on the running game,
// and checks what goes, what stays and what reaches the file. The reset works in memory alone:
// layers and clouds are empty in the same frame and the clock goes to 720, while the file changes
// only at the next save. A falling drop, a flying arrow and the review flag outlive it.
constexpr game::Layer kEmptied[] = {game::Layer::Buildings_Behind, game::Layer::Creatures, game::Layer::Natures,
                                    game::Layer::Buildings_Front};

// A world with something in every layer the reset empties.
void fill(TestWorld& w) {
    place_still(w, "Creature_Human_1", 300);
    place_still(w, "Creature_Deer", 600);
    lay_surface(w, 24, 26, "Meadow_1");
    place(w, "Nature_Grass_1", 400);
    place(w, "Building_House_1", 500);
    place(w, "Building_Barricade_1", 800);
    // One attempt in four makes a cloud.
    for (int i = 0; i < 400 && w.game().world.clouds->child_count() == 0; ++i) {
        w.game().world.sky->_spawn_random_cloud();
        w.frames(1);
    }
    // A layer that was empty already would let the later checks for zero pass without a reset.
    for (const game::Layer l : kEmptied) ASSERT_GT(w.layer(l).child_count(), 0u);
    ASSERT_GT(w.game().world.clouds->child_count(), 0u);
}

std::size_t things_left(TestWorld& w) {
    std::size_t n = w.game().world.clouds->child_count();
    for (const game::Layer l : kEmptied) n += w.layer(l).child_count();
    return n;
}

TEST(WorldReset, EmptiesTheWorldAtOnceAndLetsToolObjectsAndArrowsGoOn) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    fill(w);
    g.data.set_isReviewed(true);
    g.data.set_datetime(1000);
    w.spawn("Special_Soil", 900, 100);
    std::unique_ptr<game::Thing> thing = g.scene.instance(g, *game::GlobalScene::find("Missile_Arrow"));
    // The raw pointer is kept because ownership moves into the tree below, and the test still has
    // to launch the arrow and read its position.
    auto* arrow = static_cast<game::Missile*>(thing.get());
    arrow->position = {700, 300};
    arrow->set_name(g.utils.create_unique_name(arrow->name()));
    g.tree.add_deferred(w.things(), std::move(thing));
    // The add is deferred, so a frame runs to bring the arrow into the tree before it is launched.
    w.frames(1);
    arrow->launch({200, -100});

    g.utils.reset_game_data();
    EXPECT_EQ(things_left(w), 0u) << "detached in the same frame";
    EXPECT_EQ(g.utils.get_number_of_thing("Creature"), 0);
    EXPECT_EQ(g.utils.get_number_of_thing("Nature"), 0);
    EXPECT_EQ(g.data.datetime(), 720.0);
    EXPECT_TRUE(g.data.isReviewed()) << "the review flag is kept";
    // The lists kept for the save must be empty too, not only the layers on screen.
    for (const char* key : {"ground_tiles", "buildings_behind", "creatures", "natures", "buildings_front"}) {
        EXPECT_TRUE(g.data.list(key).empty()) << key;
    }
    ASSERT_EQ(all_of(w, "Special_Soil").size(), 1u) << "a falling drop is not touched";
    ASSERT_EQ(all_of<game::Missile>(w.things()).size(), 1u) << "nor an arrow";

    w.frames(10);
    EXPECT_EQ(all_of(w, "Special_Soil").size(), 1u);
    EXPECT_NE(arrow->position, (engine::Vec2{700, 300})) << "the arrow flies on";
    // Checked again after ten frames, in case a deferred step put something back.
    EXPECT_EQ(things_left(w), 0u);
}

TEST(WorldReset, QuittingWithoutSavingStartsWithTheLastSavedWorld) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    fill(w);
    g.data.save();
    const std::string saved = w.read_save();
    g.utils.reset_game_data();
    w.frames(5);
    EXPECT_EQ(w.read_save(), saved) << "nothing is written";

    game::Game& again = w.restart();
    w.frames(1);
    // The human and the deer make two creatures, the grass is the one nature, and the house and
    // the barricade are the two buildings.
    EXPECT_EQ(again.utils.get_number_of_thing("Creature"), 2);
    EXPECT_EQ(again.utils.get_number_of_thing("Nature"), 1);
    EXPECT_EQ(w.layer(game::Layer::Buildings_Behind).child_count() +
                  w.layer(game::Layer::Buildings_Front).child_count(),
              2u);
}

TEST(WorldReset, ASaveAfterItWritesTheEmptyWorldOnDefaultSoil) {
    TestWorld w;
    game::Game& g = w.start();  // the director and the clock go on
    fill(w);
    lay_surface(w, 110, 112, "Sand_1");  // cells a terrain drop added past the scene's grid
    g.data.save();
    g.utils.reset_game_data();
    w.frames(3);
    g.data.save();

    const game::Json file = game::Json::parse(w.read_save());
    // The clock is still running, so the three frames after the reset may carry it from 720 into
    // the next minute.
    EXPECT_GE(file["datetime"].get<double>(), 720.0);
    EXPECT_LE(file["datetime"].get<double>(), 721.0);
    for (const char* key : {"buildings_behind", "creatures", "natures", "buildings_front"}) {
        EXPECT_TRUE(file[key].empty()) << key;
    }
    // Without this check an empty list would let the loop below pass with no cell tested.
    ASSERT_FALSE(file["ground_tiles"].empty());
    const engine::TileMap& map = g.world.ground->tile_map();
    for (const game::Json& cell : file["ground_tiles"]) {
        const std::string name = map.tile_set().name_of(cell["tile_id"].get<int>());
        // Only the first five characters are compared, so every Soil_ variant is accepted.
        EXPECT_EQ(name.substr(0, 5), "Soil_") << cell.dump();
    }
}

TEST(WorldReset, AtNightTurnsSkyAndGroundToNoonAtOnce) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    hold_night(w);
    // The night colours are applied by hand, and the two asserts below confirm that they differ
    // from noon; otherwise the checks after the reset would hold anyway.
    g.world.sky->_set_sky_color();
    g.world.ground->_set_modulate();
    const engine::Gradient noon = game::Sky::gradient_at(720);
    ASSERT_NE(g.world.sky->gradient().stop0, noon.stop0);
    ASSERT_NE(g.world.ground->tile_map().modulate, engine::kWhite);

    g.utils.reset_game_data();
    // No frame runs between the reset and these checks, so the reset itself must repaint the sky
    // and the ground.
    EXPECT_EQ(g.world.sky->gradient().stop0, noon.stop0);
    EXPECT_EQ(g.world.sky->gradient().stop1, noon.stop1);
    EXPECT_EQ(g.world.ground->tile_map().modulate, engine::kWhite);
    EXPECT_EQ(g.world.ground->base_earth().modulate, engine::kWhite);
    game::Thing* human = place_still(w, "Creature_Human_1", 300);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->sprite()->modulate, engine::kWhite) << "placed after the reset: the noon tint";
}

}  // namespace
}  // namespace sprout::testing
