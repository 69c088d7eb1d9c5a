#pragma once
// A grid of named tiles. Ids are positions in the tile set, fixed by the
// order the set is built in, so saved ids mean the same tile in every run.
// Used cells are listed row by row, left to right.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/CanvasItem.hpp"
#include "engine/SpriteSheet.hpp"

namespace sprout::engine {

struct Cell {
    int col = 0;
    int row = 0;
    constexpr bool operator==(const Cell&) const = default;
};

class TileSet {
public:
    int add(std::string name);  // gives the new tile's id
    int id_of(std::string_view name) const;   // -1 when not in the set
    const std::string& name_of(int id) const; // empty text for an unknown id
    bool has(int id) const { return id >= 0 && static_cast<std::size_t>(id) < names_.size(); }
    std::size_t size() const { return names_.size(); }

private:
    std::vector<std::string> names_;
};

class TileMap : public CanvasItem {
public:
    TileMap(std::string name, TileSet tiles, double cell_size);

    const TileSet& tile_set() const { return tiles_; }
    double cell_size() const { return cell_size_; }

    int get_cell(Cell c) const;  // -1 for an empty cell
    void set_cell(Cell c, int id);  // an id of -1 empties the cell
    std::vector<Cell> used_cells() const;
    std::size_t used_count() const { return cells_.size(); }
    Cell world_to_map(Vec2 world) const;
    // The tile name in the cell under a world position; "" when empty.
    const std::string& tile_name_at(Vec2 world) const;

    // Drawing: one sheet sprite per tile id (same order as the set).
    void set_sheet(const SpriteSheetData* sheet);
    void draw(DrawContext& ctx) const override;
    std::uint64_t content_version() const override { return edits_; }

private:
    std::uint64_t edits_ = 0;
    using Key = std::pair<int, int>;  // (row, col): row-major order
    TileSet tiles_;
    double cell_size_;
    std::map<Key, int> cells_;
    // Lookups read a flat copy of the cells inside a box around every cell
    // set, while that box stays small: every plant asks for the tile under
    // it each time a drop changes the ground.
    struct Window {
        long long row0 = 0, col0 = 0, rows = 0, cols = 0;
        std::vector<int> ids;  // row by row; -1 for an empty cell
        bool on = true;        // false once the cells spread too far
        bool holds(Cell c) const {
            return c.row >= row0 && c.row < row0 + rows && c.col >= col0 && c.col < col0 + cols;
        }
        std::size_t at(Cell c) const { return static_cast<std::size_t>((c.row - row0) * cols + (c.col - col0)); }
    };
    Window window_;
    void widen_window(Cell c);
    void draw_cell(DrawContext& ctx, Vec2 origin, const Key& key, int id) const;
    const SpriteSheetData* sheet_ = nullptr;
    std::vector<int> tile_images_;  // sheet image per id, -1 when missing
};

}  // namespace sprout::engine
