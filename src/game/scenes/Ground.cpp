#include "game/scenes/Ground.hpp"

#include <cmath>
#include <limits>

#include "engine/PictureLayer.hpp"
#include "game/Game.hpp"
#include "game/scenes/AreaBits.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/globals/GlobalValues.hpp"

namespace sprout::game {

namespace {

// World units to one pixel of the ground's art.
constexpr double kArtPixel = 2.0;

engine::TileSet make_tile_set() {
    engine::TileSet set;
    for (const char* name : Ground::tile_names()) set.add(name);
    return set;
}

// A saved number used as a cell index or tile id: whole, finite and in range.
std::optional<int> whole_int(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = std::trunc(value.get<double>());
    if (!std::isfinite(d)) return std::nullopt;
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(d);
}

struct SavedTile {
    int id, col, row;
};

// A saved cell, when its id, column and row are all whole numbers.
std::optional<SavedTile> saved_tile(const Json& record) {
    if (!record.is_object()) return std::nullopt;
    int v[3] = {};
    const char* const keys[] = {"tile_id", "pos_x", "pos_y"};
    for (int k = 0; k < 3; ++k) {
        if (!record.contains(keys[k])) return std::nullopt;
        const std::optional<int> n = whole_int(record[keys[k]]);
        if (!n) return std::nullopt;
        v[k] = *n;
    }
    return SavedTile{v[0], v[1], v[2]};
}

}  // namespace

TiledImage::TiledImage(std::string name, const engine::SpriteSheetData* sheet, std::string_view sprite, engine::Rect area)
    : CanvasItem(std::move(name)), box(area), sheet_(sheet), sprite_(sheet ? sheet->find_sprite(sprite) : nullptr) {}

void TiledImage::draw(engine::DrawContext& ctx) const {
    const engine::Vec2 origin = global_position();
    if (!sprite_ || sprite_->image_count == 0) {
        engine::DrawItem& item = ctx.out.push();
        item.kind = engine::DrawKind::Rect;
        item.space = ctx.space;
        item.layer = ctx.layer;
        item.dst = box.moved(origin);
        item.color = engine::Color{0.25, 0.17, 0.12, 1.0} * modulate;
        return;
    }
    const engine::ImageData& img = sheet_->images[sprite_->first_image];
    const double w = img.w * kArtPixel, h = img.h * kArtPixel;
    for (double y = box.y; y < box.bottom(); y += h) {
        for (double x = box.x; x < box.right(); x += w) {
            const engine::Rect dst{origin.x + x, origin.y + y, w, h};
            if (ctx.cull_enabled && !ctx.cull.overlaps(dst)) continue;
            engine::push_image(ctx, img, dst, modulate);
        }
    }
}

const std::array<const char*, 15>& Ground::tile_names() {
    static const std::array<const char*, 15> names{"Soil_1",   "Soil_2",   "Soil_3",   "Sand_1",  "Sand_2",
                                                   "Sand_3",   "Meadow_1", "Meadow_2", "Meadow_3", "Snow_1",
                                                   "Snow_2",   "Snow_3",   "Brick_1",  "Brick_2",  "Brick_3"};
    return names;
}

// The ground area spans the strip between the side markers and more, and
// everything below the ground line: a tool object that has not left at a
// side edge overlaps it on x, and one going down cannot step past a box
// without a bottom, so every fall ends on the ground, wherever it began.
constexpr double kGroundDepth = std::numeric_limits<double>::infinity();
Ground::Ground(Game& game)
    : Area("Ground", {-800.0, GROUND_POS, 2600.0, kGroundDepth}), game_(&game) {
    set_category(area_bits::kGround);
    set_listen(0);
    const auto& sheet = game.scene.sheet();
    // The earth and the four rows change only when a cell or the tint does.
    auto* picture = add(std::make_unique<engine::PictureLayer>("Picture", kArtPixel));
    base_earth_ = picture->add(std::make_unique<TiledImage>("Base_Earth", &sheet, "Base_Earth",
                                                            engine::Rect{-1200.0, 512.0, 3400.0, 1200.0}));
    tile_map_ = picture->add(std::make_unique<engine::TileMap>("TileMap", make_tile_set(), kTileSize));
    tile_map_->set_sheet(&sheet);
    // The scene's grid: the four ground rows across the whole strip.
    for (int col = kGroundFirstColumn; col <= kGroundLastColumn; ++col) {
        for (int row = TILE_1ST_POS; row <= TILE_4TH_POS; ++row) tile_map_->set_cell({col, row}, 0);
    }
}

void Ground::_ready() {
    game_->world.hud->signal_change_ground_modulate.connect(id(), [this] { _on_HUD_signal_change_ground_modulate(); });
    const engine::TileSet& set = tile_map_->tile_set();
    int* fields[] = {&tile_soil_1_id,   &tile_soil_2_id,   &tile_soil_3_id, &tile_sand_1_id, &tile_sand_2_id,
                     &tile_sand_3_id,   &tile_meadow_1_id, &tile_meadow_2_id, &tile_meadow_3_id,
                     &tile_snow_1_id,   &tile_snow_2_id,   &tile_snow_3_id, &tile_brick_1_id, &tile_brick_2_id,
                     &tile_brick_3_id};
    for (std::size_t i = 0; i < tile_names().size(); ++i) *fields[i] = set.id_of(tile_names()[i]);
    _load_tiles();
    _set_modulate();
}

void Ground::_load_tiles() {
    const Json& saved = game_->data.list("ground_tiles");
    if (saved.empty()) {
        lay_default_soil();
        return;
    }
    lay_saved_tiles();
}

void Ground::lay_default_soil() {
    for (const engine::Cell& cell : tile_map_->used_cells()) {
        if (cell.row == TILE_1ST_POS) tile_map_->set_cell(cell, tile_soil_1_id);
        if (cell.row == TILE_2ND_POS || cell.row == TILE_3RD_POS) tile_map_->set_cell(cell, tile_soil_2_id);
        if (cell.row == TILE_4TH_POS) tile_map_->set_cell(cell, tile_soil_3_id);
    }
}

void Ground::lay_saved_tiles() {
    for (const Json& record : game_->data.list("ground_tiles")) {
        const std::optional<SavedTile> tile = saved_tile(record);
        if (!tile || !tile_map_->tile_set().has(tile->id) || tile->row > TILE_4TH_POS) continue;
        tile_map_->set_cell({tile->col, tile->row}, tile->id);
    }
}

const std::string& Ground::get_tile_name_by_pos(engine::Vec2 world) const { return tile_map_->tile_name_at(world); }

void Ground::_set_modulate() {
    game_->utils.change_modulate_by_datetime(*base_earth_);
    game_->utils.change_modulate_by_datetime(*tile_map_);
}

}  // namespace sprout::game
