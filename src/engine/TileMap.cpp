#include "engine/TileMap.hpp"

#include <cmath>
#include <limits>

namespace sprout::engine {

int TileSet::add(std::string name) {
    names_.push_back(std::move(name));
    return static_cast<int>(names_.size() - 1);
}

int TileSet::id_of(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& TileSet::name_of(int id) const {
    static const std::string empty;
    return has(id) ? names_[static_cast<std::size_t>(id)] : empty;
}

TileMap::TileMap(std::string name, TileSet tiles, double cell_size)
    : CanvasItem(std::move(name)), tiles_(std::move(tiles)), cell_size_(cell_size) {}

int TileMap::get_cell(Cell c) const {
    auto it = cells_.find({c.row, c.col});
    return it == cells_.end() ? -1 : it->second;
}

void TileMap::set_cell(Cell c, int id) {
    if (id < 0) {
        cells_.erase({c.row, c.col});
        return;
    }
    cells_[{c.row, c.col}] = id;
}

std::vector<Cell> TileMap::used_cells() const {
    std::vector<Cell> out;
    out.reserve(cells_.size());
    for (const auto& [key, id] : cells_) out.push_back({key.second, key.first});
    return out;
}

Cell TileMap::world_to_map(Vec2 world) const {
    const Vec2 local = world - global_position();
    auto to_index = [this](double v) {
        const double f = std::floor(v / cell_size_);
        if (!(f > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        if (!(f < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        return static_cast<int>(f);
    };
    return {to_index(local.x), to_index(local.y)};
}

const std::string& TileMap::tile_name_at(Vec2 world) const {
    return tiles_.name_of(get_cell(world_to_map(world)));
}

void TileMap::set_sheet(const SpriteSheetData* sheet) {
    sheet_ = sheet;
    tile_images_.assign(tiles_.size(), -1);
    if (!sheet) return;
    for (std::size_t id = 0; id < tiles_.size(); ++id) {
        if (const SpriteData* s = sheet->find_sprite(tiles_.name_of(static_cast<int>(id)))) {
            tile_images_[id] = static_cast<int>(s->first_image);
        }
    }
}

void TileMap::draw(DrawContext& ctx) const {
    if (!sheet_) return;
    const Vec2 origin = global_position();
    for (const auto& [key, id] : cells_) {
        const int image = id < static_cast<int>(tile_images_.size()) ? tile_images_[static_cast<std::size_t>(id)] : -1;
        const Rect dst{origin.x + key.second * cell_size_, origin.y + key.first * cell_size_, cell_size_, cell_size_};
        if (ctx.cull_enabled && !ctx.cull.overlaps(dst)) continue;
        DrawItem& item = ctx.out.push();
        item.space = ctx.space;
        item.layer = ctx.layer;
        item.dst = dst;
        item.color = modulate;
        if (image < 0) {
            item.kind = DrawKind::Rect;  // a tile without art still shows where it is
            item.color = Color{0.5, 0.4, 0.3, 1.0} * modulate;
            continue;
        }
        const ImageData& img = sheet_->images[static_cast<std::size_t>(image)];
        item.kind = DrawKind::Image;
        item.src_x = img.x;
        item.src_y = img.y;
        item.src_w = img.w;
        item.src_h = img.h;
    }
}

}  // namespace sprout::engine
