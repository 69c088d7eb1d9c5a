// The review sheet: one band per sprite with its images, then one strip per
// clip sampled every 0.1 s with the keys' motion applied. A faint line marks
// the anchor's row in the clip frames, so feet can be checked against it.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art.hpp"

namespace artc {

namespace {

// Renders sprites to one picture in two passes. The first walks the sprites' images and clips,
// lets a running cursor give each cell its place and records the cells in a list. The canvas size
// is known only then, so the second pass allocates the canvas and paints. Clip cells are sized by
// mapping sprite corners forward through the sampled poses, while painting maps output pixels back
// to art pixels, so the two transforms must stay inverses. Cells point at the caller's sprites,
// which must stay put until painting ends.
constexpr int kScale = 4;
constexpr int kGap = 6;         // between cells, output pixels
constexpr int kBandGap = 24;    // between sprites
constexpr int kMaxWidth = 1600;
constexpr int kMaxSamples = 48;
constexpr float kStep = 0.1f;
constexpr Rgba kBackground{104, 104, 108, 255};
constexpr Rgba kCell{132, 132, 136, 255};
constexpr Rgba kGround{92, 92, 96, 255};

struct Box {
    float x0, y0, x1, y1;  // art pixels relative to the anchor's position
};

struct Cell {
    int x, y, w, h;
    const Sprite* sprite;
    Pose pose;
    int origin_x, origin_y;  // where the anchor sits in the cell, output pixels
    bool ground;
};

// Left-to-right flow that wraps at kMaxWidth.
class Flow {
public:
    std::pair<int, int> place(int w, int h) {
        // A cell at the row's start never wraps, so one wider than the page still gets a place and
        // widens the sheet. With w = 400, cells land at 6, 412 and 818; the next would need 1224 +
        // 400 + 6 = 1630, so it wraps.
        if (x_ > kGap && x_ + w + kGap > kMaxWidth) newline(0);
        const std::pair<int, int> at{x_, y_};
        x_ += w + kGap;
        row_ = std::max(row_, h);
        width_ = std::max(width_, x_);
        return at;
    }
    void newline(int extra) {
        // An untouched row adds no gap of its own, so a clip's line break right after a band break
        // leaves no double space.
        if (x_ == kGap && row_ == 0) {
            y_ += extra;
            return;
        }
        y_ += row_ + kGap + extra;
        x_ = kGap;
        row_ = 0;
    }
    int width() const { return width_; }
    int height() const { return y_ + row_ + kGap; }

private:
    int x_ = kGap, y_ = kGap, row_ = 0, width_ = kGap;
};

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Where an art pixel corner lands under a pose, relative to the anchor's position.
std::pair<float, float> forward(const Sprite& s, const Pose& p, float x, float y) {
    const float c = std::cos(radians(p.rot)), n = std::sin(radians(p.rot));
    // Scale, then rotate, then move; draw_cell undoes these in reverse order.
    const float u = (x - static_cast<float>(s.anchor_x)) * p.sx;
    const float v = (y - static_cast<float>(s.anchor_y)) * p.sy;
    return {u * c - v * n + p.dx, u * n + v * c + p.dy};
}

void grow(Box& box, const Sprite& s, const Pose& p) {
    const float w = static_cast<float>(s.width()), h = static_cast<float>(s.height());
    const float corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    // The map is affine, so a turned or flipped sprite still has its extremes at its corners.
    for (const auto& corner : corners) {
        const auto [x, y] = forward(s, p, corner[0], corner[1]);
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
}

std::vector<Pose> samples(const Clip& clip) {
    const float length = clip.length();
    // A loop leaves out its end, which is its start again: 0.4 s gives 4 samples looping and 5
    // when not. The 1e-3 keeps float error in the division from adding or dropping one. The clamp
    // below gives an empty clip one pose and stops long clips at 4.7 s.
    const int count = clip.loop ? static_cast<int>(std::ceil(length / kStep - 1e-3f))
                                : static_cast<int>(std::floor(length / kStep + 1e-3f)) + 1;
    std::vector<Pose> poses;
    for (int i = 0; i < std::clamp(count, 1, kMaxSamples); ++i)
        poses.push_back(sample_clip(clip, static_cast<float>(i) * kStep));
    return poses;
}

// Covers the pose fields that drawing reads. A field drawn but not compared here would let a
// moving clip collapse to one frame.
bool same(const Pose& a, const Pose& b) {
    return a.image == b.image && a.dx == b.dx && a.dy == b.dy && a.rot == b.rot && a.sx == b.sx &&
           a.sy == b.sy && a.alpha == b.alpha && a.flash == b.flash;
}

// A held clip shows once instead of as a row of copies.
std::vector<Pose> distinct_strip(const Clip& clip) {
    std::vector<Pose> poses = samples(clip);
    // front() is valid because samples() returns at least one pose.
    const bool held = std::all_of(poses.begin(), poses.end(), [&](const Pose& p) { return same(p, poses.front()); });
    if (held) poses.resize(1);
    return poses;
}

void lay_images(Flow& flow, std::vector<Cell>& cells, const Sprite& s) {
    const int w = s.width() * kScale, h = s.height() * kScale;
    for (std::size_t i = 0; i < s.images.size(); ++i) {
        const auto [x, y] = flow.place(w, h);
        Pose pose;
        pose.image = static_cast<int>(i);
        cells.push_back({x, y, w, h, &s, pose, s.anchor_x * kScale, s.anchor_y * kScale, false});
    }
}

void lay_clip(Flow& flow, std::vector<Cell>& cells, const Sprite& s, const Clip& clip) {
    const std::vector<Pose> poses = distinct_strip(clip);
    // One box for the whole strip, starting at the anchor itself, puts the anchor at the same spot
    // in each frame and keeps the ground lines level.
    Box box{0, 0, 0, 0};
    grow(box, s, Pose{});
    for (const Pose& p : poses) grow(box, s, p);
    // The extra pixel on each side leaves room for the ground line: for an unmoved 16x16 sprite
    // anchored at (8, 16), oy = 64 + 1 = 65 and h = 65 + 0 + 1 = 66, so row 65 is still inside.
    const int ox = static_cast<int>(std::ceil(-box.x0 * kScale)) + 1;
    const int oy = static_cast<int>(std::ceil(-box.y0 * kScale)) + 1;
    const int w = ox + static_cast<int>(std::ceil(box.x1 * kScale)) + 1;
    const int h = oy + static_cast<int>(std::ceil(box.y1 * kScale)) + 1;
    flow.newline(0);
    for (const Pose& p : poses) {
        const auto [x, y] = flow.place(w, h);
        cells.push_back({x, y, w, h, &s, p, ox, oy, true});
    }
}

Rgba shaded(std::uint8_t digit, const Pose& p) {
    const Rgba base = kPalette[digit];
    const float f = std::clamp(p.flash, 0.0f, 1.0f);
    // Flash moves each channel toward 255: 100 at 0.5 becomes 178.
    const auto lift = [f](std::uint8_t c) { return static_cast<std::uint8_t>(std::lround(c + (255 - c) * f)); };
    const auto alpha = static_cast<std::uint8_t>(std::lround(255 * std::clamp(p.alpha, 0.0f, 1.0f)));
    return {lift(base.r), lift(base.g), lift(base.b), alpha};
}

// Inverse mapping, nearest art pixel, like the game's nearest-neighbour draw.
void draw_cell(Canvas& canvas, const Cell& cell) {
    canvas.fill_rect(cell.x, cell.y, cell.w, cell.h, kCell);
    if (cell.ground) canvas.fill_rect(cell.x, cell.y + cell.origin_y, cell.w, 1, kGround);
    const Sprite& s = *cell.sprite;
    const Pose& p = cell.pose;
    // The inverse divides by the scale; a sprite squashed to nothing leaves just its empty cell.
    if (p.sx == 0 || p.sy == 0) return;
    const Image& image = s.images[static_cast<std::size_t>(p.image)];
    const float c = std::cos(radians(p.rot)), n = std::sin(radians(p.rot));
    for (int py = 0; py < cell.h; ++py) {
        for (int px = 0; px < cell.w; ++px) {
            // The half samples pixel centres: at scale 4, offsets 0 to 3 give 0.125 to 0.875, all
            // in the same art pixel.
            const float u = (static_cast<float>(px - cell.origin_x) + 0.5f) / kScale - p.dx;
            const float v = (static_cast<float>(py - cell.origin_y) + 0.5f) / kScale - p.dy;
            const float ax = (u * c + v * n) / p.sx + static_cast<float>(s.anchor_x);
            const float ay = (-u * n + v * c) / p.sy + static_cast<float>(s.anchor_y);
            // floor, since a plain cast would pull -0.2 to 0 and smear the edge pixels outward.
            const int ix = static_cast<int>(std::floor(ax)), iy = static_cast<int>(std::floor(ay));
            if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) continue;
            const std::uint8_t digit = image.at(ix, iy);
            if (digit != kClear) canvas.blend(cell.x + px, cell.y + py, shaded(digit, p));
        }
    }
}

}  // namespace

Canvas render_preview(const std::vector<Sprite>& sprites) {
    Flow flow;
    std::vector<Cell> cells;
    for (const Sprite& sprite : sprites) {
        lay_images(flow, cells, sprite);
        for (const Clip& clip : sprite.clips) lay_clip(flow, cells, sprite, clip);
        flow.newline(kBandGap);
    }
    Canvas canvas(std::max(flow.width(), 1), std::max(flow.height(), 1), kBackground);
    for (const Cell& cell : cells) draw_cell(canvas, cell);
    return canvas;
}

}  // namespace artc
