// The tile map: named tiles with ids fixed by the set's order, cells that
// are set, read and emptied, and world points that land in the right cell.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include "engine/TileMap.hpp"

namespace sprout::engine {
void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << c.col << ", " << c.row << ")"; }
}  // namespace sprout::engine

namespace {

using namespace sprout::engine;

TileSet ground_tiles() {
    TileSet set;
    for (const char* name : {"Base_Earth", "Soil_1", "Soil_2", "Grass_1", "Sand_3"}) set.add(name);
    return set;
}

TEST(TileSet, IdsFollowTheOrderTilesWereAddedAndNamesComeBackById) {
    TileSet set;
    EXPECT_EQ(set.add("Base_Earth"), 0);
    EXPECT_EQ(set.add("Soil_1"), 1);
    EXPECT_EQ(set.add("Grass_1"), 2);
    EXPECT_EQ(set.size(), 3u);

    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {{"Base_Earth", 0}, {"Soil_1", 1}, {"Grass_1", 2}, {"Grass", -1}, {"soil_1", -1}, {"", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(set.id_of(c.name), c.id);
        if (c.id >= 0) {
            EXPECT_EQ(set.name_of(c.id), c.name);
        }
    }
    for (int unknown : {-1, 3, 1000, std::numeric_limits<int>::min()}) {
        EXPECT_FALSE(set.has(unknown));
        EXPECT_EQ(set.name_of(unknown), "");
    }
}

TEST(TileMap, CellsAreSetReadReplacedAndEmptied) {
    TileMap map("Ground", ground_tiles(), 16);
    EXPECT_EQ(map.get_cell({0, 0}), -1);
    map.set_cell({3, 28}, 1);
    map.set_cell({-4, 28}, 3);
    EXPECT_EQ(map.get_cell({3, 28}), 1);
    EXPECT_EQ(map.get_cell({-4, 28}), 3);
    EXPECT_EQ(map.get_cell({28, 3}), -1);  // column and row are not swapped

    map.set_cell({3, 28}, 2);
    EXPECT_EQ(map.get_cell({3, 28}), 2);
    EXPECT_EQ(map.used_count(), 2u);

    map.set_cell({3, 28}, -1);
    EXPECT_EQ(map.get_cell({3, 28}), -1);
    map.set_cell({50, 50}, -1);  // emptying an empty cell is harmless
    EXPECT_EQ(map.used_cells(), (std::vector<Cell>{{-4, 28}}));
}

// Lookups read a flat copy of the cells while they lie close together; a
// row laid cell by cell, cells far apart and cells emptied again all read
// back as a plain map of them does.
TEST(TileMap, CellsReadBackAsSetWhetherCloseTogetherOrFarApart) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const std::vector<std::vector<std::pair<Cell, int>>> scripts = {
        {{{0, 28}, 1}, {{1, 28}, 2}, {{-1, 28}, 3}, {{40, 31}, 4}, {{1, 28}, -1}, {{-300, 25}, 1}},
        {{{0, 0}, 1}, {{kMax - 1, 0}, 2}, {{0, 5}, 3}, {{kMax - 1, 0}, -1}, {{kMin, kMin + 1}, 4}},
        {{{3, 3}, 1}, {{3, 3}, -1}, {{3, 3}, 2}, {{2000, 3}, 3}, {{3, 4000}, 4}},
    };
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        SCOPED_TRACE(s);
        TileMap map("Ground", ground_tiles(), 16);
        std::map<std::pair<int, int>, int> model;
        for (int col = -60; col < 60; ++col) {  // a surface laid left to right
            map.set_cell({col, 29}, 1);
            model[{col, 29}] = 1;
        }
        for (const auto& [cell, id] : scripts[s]) {
            map.set_cell(cell, id);
            if (id < 0) model.erase({cell.col, cell.row});
            else model[{cell.col, cell.row}] = id;
            std::vector<Cell> probes = {cell, {cell.col + 1, cell.row}, {cell.col, cell.row - 1}, {0, 29}, {-61, 29}};
            for (const auto& [key, v] : model) probes.push_back({key.first, key.second});
            for (const Cell& p : probes) {
                const auto it = model.find({p.col, p.row});
                EXPECT_EQ(map.get_cell(p), it == model.end() ? -1 : it->second) << p.col << ", " << p.row;
            }
        }
        EXPECT_EQ(map.used_count(), model.size());
    }
}

TEST(TileMap, UsedCellsComeRowByRowLeftToRight) {
    TileMap map("Ground", ground_tiles(), 16);
    const std::vector<Cell> scattered = {{5, 29}, {-2, 28}, {0, 31}, {7, 28}, {-34, 29}, {0, 28}, {3, -1}};
    for (const Cell& c : scattered) map.set_cell(c, 1);
    EXPECT_EQ(map.used_cells(),
              (std::vector<Cell>{{3, -1}, {-2, 28}, {0, 28}, {7, 28}, {-34, 29}, {5, 29}, {0, 31}}));
}

TEST(TileMap, WorldPointsFallInTheCellBelowAndLeftEvenWhenNegative) {
    struct Case {
        Vec2 world;
        Cell cell;
    };
    // Map at the world origin, cells 16 wide.
    const Case at_origin[] = {
        {{0, 0}, {0, 0}},          {{15.999, 15.999}, {0, 0}}, {{16, 0}, {1, 0}},
        {{-0.001, 0}, {-1, 0}},    {{-16, -16}, {-1, -1}},     {{-16.001, -32}, {-2, -2}},
        {{-547, 448}, {-35, 28}},  {{1613, 511.9}, {100, 31}},
        // Far-away points clamp instead of overflowing.
        {{1e300, -1e300}, {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}},
    };
    TileMap map("Ground", ground_tiles(), 16);
    for (const auto& c : at_origin) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        EXPECT_EQ(map.world_to_map(c.world), c.cell);
    }

    // A moved map measures from its own corner.
    map.position = {8, -8};
    EXPECT_EQ(map.world_to_map({8, -8}), (Cell{0, 0}));
    EXPECT_EQ(map.world_to_map({7.9, -8.1}), (Cell{-1, -1}));
    EXPECT_EQ(map.world_to_map({24, 8}), (Cell{1, 1}));
}

TEST(TileMap, TheTileUnderAWorldPointIsNamed) {
    TileMap map("Ground", ground_tiles(), 16);
    map.set_cell({-1, 28}, map.tile_set().id_of("Grass_1"));
    map.set_cell({0, 28}, map.tile_set().id_of("Sand_3"));
    EXPECT_EQ(map.tile_name_at({-0.5, 448}), "Grass_1");
    EXPECT_EQ(map.tile_name_at({0, 463.9}), "Sand_3");
    EXPECT_EQ(map.tile_name_at({0, 464}), "");
}

}  // namespace
