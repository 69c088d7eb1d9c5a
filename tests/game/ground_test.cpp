// The ground's tile grid: default soil, saved tiles, the tile under a point,
// and the fifteen tile ids that the save file stores.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "engine/CanvasItem.hpp"
#include "game/scenes/Ground.hpp"

namespace sprout::testing {
namespace {

// Checks the grid of ground tiles from the save file to the drawn picture. A world is started with
// or without saved tiles, and cells are then read back either by column and row or by a point in
// the world, which goes through the ground's own lookup. Cells are 16 units wide and high, and the
// ground fills rows 28 to 31, so its surface lies at y 448. Later tests change cells or the tint
// by hand and check that the default soil and the drawn picture follow.
game::Ground& ground(TestWorld& world) { return *world.game().world.ground; }

// Reads the cell's id straight from the map and turns it into a name, without the ground's lookup
// by point.
std::string name_at(TestWorld& world, engine::Cell cell) {
    const engine::TileMap& map = ground(world).tile_map();
    return map.tile_set().name_of(map.get_cell(cell));
}

// Columns -40 to 104 are 145, times four rows gives 580 cells. As the count is exact and each cell
// must lie within these limits, there is no room for gaps or strays.
void expect_default_soil(TestWorld& world) {
    const engine::TileMap& map = ground(world).tile_map();
    const std::vector<engine::Cell> cells = map.used_cells();
    ASSERT_EQ(cells.size(), 145u * 4u);
    for (const engine::Cell& cell : cells) {
        ASSERT_GE(cell.col, -40);
        ASSERT_LE(cell.col, 104);
        const char* want = cell.row == 28 ? "Soil_1" : (cell.row == 29 || cell.row == 30) ? "Soil_2" : "Soil_3";
        ASSERT_GE(cell.row, 28);
        ASSERT_LE(cell.row, 31);
        EXPECT_EQ(name_at(world, cell), want) << cell.col << "," << cell.row;
    }
}

class DefaultSoil : public ::testing::TestWithParam<const char*> {};

TEST_P(DefaultSoil, IsLaidWhenNoTilesAreSaved) {
    TestWorld world;
    // A save is written only if the parameter has text; otherwise the world starts with no file.
    if (*GetParam()) world.write_save(GetParam());
    world.start();
    expect_default_soil(world);
}

// The written saves each lack tiles in their own way: no ground_tiles key, an empty list, and a
// string where a list belongs.
INSTANTIATE_TEST_SUITE_P(Saves, DefaultSoil,
                         ::testing::Values("", R"({"datetime":300})", R"({"ground_tiles":[]})",
                                           R"({"ground_tiles":"none"})"));

// The ids are part of the save format: a file written by any build reads back
// the same terrain.
struct TileId {
    int id;
    const char* name;
    // Points to the member of the ground that holds this id, so one loop can check all fifteen
    // members.
    int game::Ground::*field;
};

const std::vector<TileId>& tile_ids() {
    using G = game::Ground;
    static const std::vector<TileId> ids = {
        {0, "Soil_1", &G::tile_soil_1_id},     {1, "Soil_2", &G::tile_soil_2_id},
        {2, "Soil_3", &G::tile_soil_3_id},     {3, "Sand_1", &G::tile_sand_1_id},
        {4, "Sand_2", &G::tile_sand_2_id},     {5, "Sand_3", &G::tile_sand_3_id},
        {6, "Meadow_1", &G::tile_meadow_1_id}, {7, "Meadow_2", &G::tile_meadow_2_id},
        {8, "Meadow_3", &G::tile_meadow_3_id}, {9, "Snow_1", &G::tile_snow_1_id},
        {10, "Snow_2", &G::tile_snow_2_id},    {11, "Snow_3", &G::tile_snow_3_id},
        {12, "Brick_1", &G::tile_brick_1_id},  {13, "Brick_2", &G::tile_brick_2_id},
        {14, "Brick_3", &G::tile_brick_3_id},
    };
    return ids;
}

// Checks the ids three ways, as the ground's member, from name to id and from id to name, since a
// change in any one of them would make old saves show other terrain.
TEST(TileIds, TheFifteenTilesKeepTheirIds) {
    TestWorld world;
    world.start();
    game::Ground& g = ground(world);
    for (const TileId& t : tile_ids()) {
        EXPECT_EQ(g.*(t.field), t.id) << t.name;
        EXPECT_EQ(g.tile_map().tile_set().id_of(t.name), t.id);
        EXPECT_EQ(g.tile_map().tile_set().name_of(t.id), t.name);
    }
}

TEST(SavedTiles, AreLaidCellByCellAndReadBackByName) {
    std::string tiles;
    for (const TileId& t : tile_ids()) {
        if (!tiles.empty()) tiles += ',';
        const std::string id = std::to_string(t.id);
        // Tile n goes to column n of the top row. The numbers are written as decimals here and as
        // whole numbers below, and both forms must load.
        tiles += R"({"tile_id":)" + id + R"(.0,"pos_x":)" + id + R"(.0,"pos_y":28.0})";
    }
    tiles += R"(,{"tile_id":14,"pos_x":3,"pos_y":31},{"tile_id":7,"pos_x":-40,"pos_y":29})";
    tiles += R"(,{"tile_id":4,"pos_x":120,"pos_y":28},{"tile_id":4,"pos_x":121,"pos_y":35})";
    TestWorld world;
    world.write_save(R"({"ground_tiles":[)" + tiles + "]}");
    world.start();
    for (const TileId& t : tile_ids()) {
        // The middle of column n is n * 16 + 8, so tile 3 is looked up at x 56.
        EXPECT_EQ(ground(world).get_tile_name_by_pos({t.id * 16.0 + 8.0, game::GROUND_POS}), t.name);
    }
    EXPECT_EQ(name_at(world, {3, 31}), "Brick_3");
    EXPECT_EQ(name_at(world, {-40, 29}), "Meadow_2");
    EXPECT_EQ(name_at(world, {120, 28}), "Sand_2") << "a saved cell beyond the scene's columns";
    // A saved column past the edge is kept, but row 35 lies below the four rows and its tile is
    // not laid; -1 marks an empty cell.
    EXPECT_EQ(ground(world).tile_map().get_cell({121, 35}), -1);
}

struct PointCase {
    engine::Vec2 at;
    const char* name;
};

class TileUnderPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(TileUnderPoint, NamesTheTileOfTheCellThatHoldsThePoint) {
    TestWorld world;
    world.start();
    // Column 10 covers x 160 up to, but not including, 176. It is emptied, and the next column
    // turned to meadow, so that the points around 176 and 192 show where a cell begins and ends.
    ground(world).tile_map().set_cell({10, 28}, -1);
    ground(world).tile_map().set_cell({11, 28}, ground(world).tile_meadow_1_id);
    EXPECT_EQ(ground(world).get_tile_name_by_pos(GetParam().at), GetParam().name);
}

// A cell owns its left and top edges but not its right and bottom ones. Negative points round
// down: -640.01 falls in column -41, where nothing lies, while rounding toward zero would give
// column -40 and Soil_1.
INSTANTIATE_TEST_SUITE_P(
    Points, TileUnderPoint,
    ::testing::Values(PointCase{{0, 448}, "Soil_1"}, PointCase{{-0.01, 448}, "Soil_1"},
                      PointCase{{-640, 448}, "Soil_1"}, PointCase{{-640.01, 448}, ""},
                      PointCase{{1679.9, 448}, "Soil_1"}, PointCase{{1680, 448}, ""},
                      PointCase{{100, 447.99}, ""}, PointCase{{100, 464}, "Soil_2"}, PointCase{{100, 495.9}, "Soil_2"},
                      PointCase{{100, 511.9}, "Soil_3"}, PointCase{{100, 512}, ""},
                      PointCase{{160, 448}, ""}, PointCase{{175.99, 448}, ""}, PointCase{{176, 448}, "Meadow_1"},
                      PointCase{{191.99, 460}, "Meadow_1"}, PointCase{{192, 448}, "Soil_1"}));

// Column 200 lies outside the default columns, so laying only those again would leave its sand in
// place. The soil has to cover the cells in use as well, with the tile that suits each row.
TEST(DefaultSoilAgain, IsLaidAgainOverCellsThatWereAddedWhenTheRecordIsEmptied) {
    TestWorld world;
    world.write_save(R"({"ground_tiles":[{"tile_id":6,"pos_x":0,"pos_y":28}]})");
    world.start();
    game::Ground& g = ground(world);
    g.tile_map().set_cell({200, 28}, g.tile_sand_1_id);
    g.tile_map().set_cell({200, 30}, g.tile_sand_2_id);
    // The record must be emptied before the tiles are loaded again, because the load goes by what
    // the record holds.
    world.game().data.reset();
    g._load_tiles();
    EXPECT_EQ(name_at(world, {0, 28}), "Soil_1");
    EXPECT_EQ(name_at(world, {200, 28}), "Soil_1");
    EXPECT_EQ(name_at(world, {200, 30}), "Soil_2");
}

// The earth and the four rows are one picture: the draw list holds it with
// its items, the same as drawing them one by one, and it is gathered again
// only when a cell or the tint changes.
const engine::DrawItem* ground_picture(TestWorld& world, engine::DrawList& list) {
    // The list is used again from call to call, so a returned item is good only until the next
    // call clears it. Null means that the ground gave something other than exactly one picture.
    list.clear();
    engine::DrawContext ctx{list, engine::DrawSpace::World, 0, {-560, 0, 2160, 600}, true};
    engine::collect_draw(ground(world), ctx);
    if (list.size() != 1 || list.items()[0].kind != engine::DrawKind::Picture) return nullptr;
    return &list.items()[0];
}

TEST(GroundPicture, HoldsWhatTheRowsAndTheEarthDrawAndIsGatheredAgainOnlyOnAChange) {
    TestWorld world;
    world.start();
    engine::DrawList list;
    const engine::DrawItem* item = ground_picture(world, list);
    ASSERT_NE(item, nullptr);
    // Held by reference, so the version read after later draws is the current one and not a copy
    // from now.
    const engine::Picture& picture = *item->picture;
    engine::DrawList one_by_one;
    engine::DrawContext all{one_by_one, engine::DrawSpace::World, 0, {}, false};
    // The earth goes before the tiles, as in the picture; the items are compared one by one in
    // order.
    engine::collect_draw(ground(world).base_earth(), all);
    engine::collect_draw(ground(world).tile_map(), all);
    ASSERT_EQ(picture.items.size(), one_by_one.size());
    for (std::size_t i = 0; i < one_by_one.size(); ++i) {
        const engine::DrawItem& a = picture.items.items()[i];
        const engine::DrawItem& b = one_by_one.items()[i];
        ASSERT_TRUE(a.src_x == b.src_x && a.src_y == b.src_y && a.dst.x == b.dst.x && a.dst.y == b.dst.y &&
                    a.color == b.color)
            << "item " << i;
    }

    const std::uint64_t first = picture.version;
    world.frames(30);
    // The picture is asked for again before its version is read, so a needless gathering during
    // the draw would show.
    ASSERT_NE(ground_picture(world, list), nullptr);
    EXPECT_EQ(picture.version, first) << "nothing changed";

    ground(world).tile_map().set_cell({10, 28}, ground(world).tile_meadow_1_id);
    ASSERT_NE(ground_picture(world, list), nullptr);
    EXPECT_EQ(picture.version, first + 1) << "a cell changed";

    world.game().data.set_datetime(0);
    // Setting the hour alone is not relied on to change the tint, so the ground is told to take it
    // up at once.
    ground(world)._set_modulate();
    ASSERT_NE(ground_picture(world, list), nullptr);
    EXPECT_EQ(picture.version, first + 2) << "the tint changed";
    // The tiles are drawn last, so the last item is a tile and must carry the new tint.
    EXPECT_EQ(picture.items.items().back().color, ground(world).tile_map().modulate);

    // Out of view it is left out of the list.
    list.clear();
    // This view covers x -9000 to -8900, far left of the first column at -640.
    engine::DrawContext away{list, engine::DrawSpace::World, 0, {-9000, 0, 100, 100}, true};
    engine::collect_draw(ground(world), away);
    EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace sprout::testing
