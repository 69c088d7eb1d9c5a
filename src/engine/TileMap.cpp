/*
 * Holds a grid of tile ids, tells which tile lies at a cell or world position, and draws the grid.
 * The ordered map cells_ is the full record; the window is a flat copy that set_cell keeps in step
 * and that get_cell reads instead while it is on. draw shows nothing until set_sheet has given a
 * sheet; it then walks cells_, not the window, and draw_cell pushes an item for each tile it
 * keeps.
 */
#include "engine/TileMap.hpp"

#include <algorithm>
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

namespace {
// About a megabyte of ids; a ground of four rows is a few thousand.
constexpr long long kWindowCells = 1 << 18;
}  // namespace

int TileMap::get_cell(Cell c) const {
    // A cell outside the box is surely empty, since set_cell widens the box around a cell it
    // fills.
    if (window_.on) return window_.holds(c) ? window_.ids[window_.at(c)] : -1;
    auto it = cells_.find({c.row, c.col});
    return it == cells_.end() ? -1 : it->second;
}

void TileMap::set_cell(Cell c, int id) {
    ++edits_;
    if (id < 0) {
        cells_.erase({c.row, c.col});
        if (window_.on && window_.holds(c)) window_.ids[window_.at(c)] = -1;
        return;
    }
    cells_[{c.row, c.col}] = id;
    if (!window_.on) return;
    // The cell is already in cells_, so widening copies it too; widening may also switch the
    // window off, hence the second test.
    if (!window_.holds(c)) widen_window(c);
    if (window_.on) window_.ids[window_.at(c)] = id;
}

// Grows the box to take the cell with room to spare on its side, so a row
// laid cell by cell copies the map a few times, not once per cell.
void TileMap::widen_window(Cell c) {
    // span works out one axis; an empty box becomes the single cell. From column 5 alone, a cell
    // at column 6 gives pad 16 and end 6 + 1 + 16 = 23, so columns 5 to 22; column 23 then gives
    // pad 18 and end 42.
    Window& w = window_;
    const auto span = [](long long lo, long long n, long long v, long long& new_lo, long long& new_n) {
        if (n == 0) {
            new_lo = v;
            new_n = 1;
            return;
        }
        const long long pad = std::max<long long>(16, n);
        long long hi = lo + n;  // one past
        if (v < lo) lo = v - pad;
        if (v >= hi) hi = v + 1 + pad;
        new_lo = lo;
        new_n = hi - lo;
    };
    long long row0 = 0, rows = 0, col0 = 0, cols = 0;
    span(w.row0, w.rows, c.row, row0, rows);
    span(w.col0, w.cols, c.col, col0, cols);
    // Each side is tested before the product, which could overflow for cells far apart. Once off,
    // the window stays off, as set_cell no longer calls this, and lookups go to cells_.
    if (rows > kWindowCells || cols > kWindowCells || rows * cols > kWindowCells) {
        w = Window{};
        w.on = false;
        return;
    }
    w.row0 = row0;
    w.col0 = col0;
    w.rows = rows;
    w.cols = cols;
    w.ids.assign(static_cast<std::size_t>(rows * cols), -1);
    for (const auto& [key, id] : cells_) w.ids[w.at({key.second, key.first})] = id;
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
        // With cells 32 wide, floor puts -1 in cell -1, not 0. The negated tests send NaN to the
        // lowest int and keep the cast within int's range, outside which it is undefined.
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
    // Sprites are looked up by tile name once, here, so drawing needs only an index. The sheet is
    // not owned and must outlive its use in draw.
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
    if (!ctx.cull_enabled) {
        for (const auto& [key, id] : cells_) draw_cell(ctx, origin, key, id);
        return;
    }
    // Only the rows and columns about the view: the same cells in the same
    // order as a walk over them all, each still tested exactly.
    const auto cell = [&](double v) { return static_cast<int>(std::clamp(v / cell_size_, -1.0e9, 1.0e9)); };
    // The cast cuts toward zero, so both ends get a cell of slack: with cells 32 wide and the
    // origin at 0, a left edge at -10 gives 0, then -1, the cell it lies in.
    const auto first = [&](double lo, double o) { return cell(std::floor(lo - o)) - 1; };
    const auto last = [&](double hi, double o) { return cell(std::ceil(hi - o)) + 1; };
    const Rect& view = ctx.cull;
    if (!(cell_size_ > 0.0) || !std::isfinite(view.x) || !std::isfinite(view.y) || !std::isfinite(view.w) ||
        !std::isfinite(view.h)) {
        for (const auto& [key, id] : cells_) draw_cell(ctx, origin, key, id);
        return;
    }
    const int col_lo = first(view.left(), origin.x), col_hi = last(view.right(), origin.x);
    const int row_lo = first(view.top(), origin.y), row_hi = last(view.bottom(), origin.y);
    // Gaps are skipped by lookup: with columns 2 to 10 in range, meeting (0, 11) jumps to the
    // first cell at or after (1, 2).
    for (auto it = cells_.lower_bound({row_lo, col_lo}); it != cells_.end() && it->first.first <= row_hi;) {
        const auto [row, col] = it->first;
        if (col > col_hi) {
            it = cells_.lower_bound({row + 1, col_lo});
            continue;
        }
        if (col < col_lo) {
            it = cells_.lower_bound({row, col_lo});
            continue;
        }
        draw_cell(ctx, origin, it->first, it->second);
        ++it;
    }
}

void TileMap::draw_cell(DrawContext& ctx, Vec2 origin, const Key& key, int id) const {
    // set_cell takes any id from 0 up, so an id past the table gets no image here.
    const int image = id < static_cast<int>(tile_images_.size()) ? tile_images_[static_cast<std::size_t>(id)] : -1;
    const Rect dst{origin.x + key.second * cell_size_, origin.y + key.first * cell_size_, cell_size_, cell_size_};
    if (ctx.cull_enabled && !ctx.cull.overlaps(dst)) return;
    DrawItem& item = ctx.out.push();
    item.space = ctx.space;
    item.layer = ctx.layer;
    item.dst = dst;
    item.color = modulate;
    if (image < 0) {
        item.kind = DrawKind::Rect;  // a tile without art still shows where it is
        item.color = Color{0.5, 0.4, 0.3, 1.0} * modulate;
        return;
    }
    const ImageData& img = sheet_->images[static_cast<std::size_t>(image)];
    item.kind = DrawKind::Image;
    item.src_x = img.x;
    item.src_y = img.y;
    item.src_w = img.w;
    item.src_h = img.h;
}

}  // namespace sprout::engine
