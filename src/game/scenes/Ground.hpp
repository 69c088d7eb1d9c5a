#pragma once
// The ground: the overlap area that falling tool objects meet, the repeated
// earth image under the ground rows, and the tile grid of four ground rows.

#include <array>
#include <string>

#include "engine/Overlap.hpp"
#include "engine/TileMap.hpp"

namespace sprout::game {

class Game;

// Tiles are tiled images: the earth fills its box with one image repeated.
class TiledImage : public engine::CanvasItem {
public:
    TiledImage(std::string name, const engine::SpriteSheetData* sheet, std::string_view sprite, engine::Rect box);
    engine::Rect box;
    void draw(engine::DrawContext& ctx) const override;

private:
    const engine::SpriteSheetData* sheet_;
    const engine::SpriteData* sprite_;
};

class Ground : public engine::Area {
public:
    explicit Ground(Game& game);

    void _load_tiles();
    const std::string& get_tile_name_by_pos(engine::Vec2 world) const;
    void _set_modulate();
    void _on_HUD_signal_change_ground_modulate() { _set_modulate(); }

    engine::TileMap& tile_map() { return *tile_map_; }
    const engine::TileMap& tile_map() const { return *tile_map_; }
    TiledImage& base_earth() { return *base_earth_; }

    int tile_soil_1_id = -1, tile_soil_2_id = -1, tile_soil_3_id = -1;
    int tile_sand_1_id = -1, tile_sand_2_id = -1, tile_sand_3_id = -1;
    int tile_meadow_1_id = -1, tile_meadow_2_id = -1, tile_meadow_3_id = -1;
    int tile_snow_1_id = -1, tile_snow_2_id = -1, tile_snow_3_id = -1;
    int tile_brick_1_id = -1, tile_brick_2_id = -1, tile_brick_3_id = -1;

    // The tile set, in id order; ids must not change between runs.
    static const std::array<const char*, 15>& tile_names();

protected:
    void _ready() override;

private:
    void lay_default_soil();
    void lay_saved_tiles();

    Game* game_;
    engine::TileMap* tile_map_ = nullptr;
    TiledImage* base_earth_ = nullptr;
};

}  // namespace sprout::game
