// The column change: a terrain drop or the bomb turns the first of the four
// ground rows of a column that is not yet of its terrain into it.

#include <array>

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/specials/Special.hpp"

namespace sprout::game {

namespace {

// The ground's tile id of each terrain, by row from the surface down.
struct TerrainTiles {
    std::string_view word;
    std::array<int Ground::*, 4> rows;
};
constexpr TerrainTiles kTerrainTiles[] = {
    {"Soil", {&Ground::tile_soil_1_id, &Ground::tile_soil_2_id, &Ground::tile_soil_2_id, &Ground::tile_soil_3_id}},
    {"Sand", {&Ground::tile_sand_1_id, &Ground::tile_sand_2_id, &Ground::tile_sand_2_id, &Ground::tile_sand_3_id}},
    {"Meadow",
     {&Ground::tile_meadow_1_id, &Ground::tile_meadow_2_id, &Ground::tile_meadow_2_id, &Ground::tile_meadow_3_id}},
    {"Snow", {&Ground::tile_snow_1_id, &Ground::tile_snow_2_id, &Ground::tile_snow_2_id, &Ground::tile_snow_3_id}},
    {"Brick",
     {&Ground::tile_brick_1_id, &Ground::tile_brick_2_id, &Ground::tile_brick_2_id, &Ground::tile_brick_3_id}},
};

const TerrainTiles* tiles_of(std::string_view word) {
    for (const TerrainTiles& t : kTerrainTiles) {
        if (t.word == word) return &t;
    }
    return nullptr;
}

// Sets the first row of the column whose tile lacks the word; false when
// all four already have it.
bool change_column(Ground& ground, const TerrainTiles& terrain, int col) {
    engine::TileMap& map = ground.tile_map();
    const engine::TileSet& set = map.tile_set();
    for (int row = TILE_1ST_POS; row <= TILE_4TH_POS; ++row) {
        const engine::Cell cell{col, row};
        if (name_has(set.name_of(map.get_cell(cell)), terrain.word)) continue;
        map.set_cell(cell, ground.*terrain.rows[static_cast<std::size_t>(row - TILE_1ST_POS)]);
        return true;
    }
    return false;
}

}  // namespace

void Special::_change_ground(std::string_view word, engine::Vec2 at) {
    Ground& ground = *game().world.ground;
    const TerrainTiles* terrain = tiles_of(word);
    const int col = ground.tile_map().world_to_map(at).col;
    const std::uint64_t tiles_before = ground.tile_map().content_version();
    // Set at once, so the check and any later change this frame see it.
    if (terrain && change_column(ground, *terrain, col)) {
        game().world.things->check_env_after_drop(col, tiles_before);
    }
    remove_at_frame_end();
}

}  // namespace sprout::game
