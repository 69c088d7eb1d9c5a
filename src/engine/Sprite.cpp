/*
 * Turns a sprite's sheet entry, position and pose into one draw item. draw() picks the image from
 * the current pose and passes it to draw_image(), which culls, scales and places it so that the
 * anchor pixel lands on the node's position. Without sprite data a tinted box stands in.
 */
#include "engine/Sprite.hpp"

#include <algorithm>

#include "engine/AnimationPlayer.hpp"

namespace sprout::engine {

Sprite::Sprite(std::string name, const SpriteSheetData* sheet, const SpriteData* data)
    : CanvasItem(std::move(name)), sheet_(sheet), data_(data) {}

void Sprite::set_data(const SpriteData* data) {
    data_ = data;
    // The old pose may name an image that the new data does not have.
    pose = {};
}

Pose Sprite::current_pose() const {
    const AnimationPlayer* a = animator_.get();
    // The player's clip counts only while it plays and still targets this sprite; otherwise the
    // fixed pose is shown.
    if (!a || !a->playing_ || a->target_.id() != id() || !sheet_ || !data_) return pose;
    return pose_at(*sheet_, *data_, *a->playing_, a->time_);
}

Rect Sprite::world_bounds() const {
    const Vec2 p = global_position();
    // A 16 by 16 box whose bottom centre is the position.
    if (!data_) return {p.x - 8, p.y - 16, 16, 16};
    const double u = world_units_per_pixel;
    // Mirroring moves the anchor to the other side: width 16 and anchor 5 give 11.
    const double ax = flip_h ? data_->width - data_->anchor_x : data_->anchor_x;
    return {p.x - ax * u, p.y - data_->anchor_y * u, data_->width * u, data_->height * u};
}

void Sprite::draw_image(DrawContext& ctx, int sheet_image, Color color) const {
    // An image index of -1, meaning none, ends here without drawing.
    if (!sheet_ || !data_ || sheet_image < 0 || static_cast<std::size_t>(sheet_image) >= sheet_->images.size()) return;
    const ImageData& img = sheet_->images[static_cast<std::size_t>(sheet_image)];
    const double u = world_units_per_pixel;
    const Vec2 p = global_position();
    const double mirror = flip_h ? -1.0 : 1.0;
    const Pose shown = current_pose();
    if (ctx.cull_enabled) {
        const Rect b = world_bounds();
        // The bounds ignore the pose, so each side grows by the longer edge: 32 by 64 units are
        // tested as 160 by 192.
        const double pad = std::max(b.w, b.h);  // poses may rotate or grow the image
        if (!ctx.cull.overlaps({b.x - pad, b.y - pad, b.w + 2 * pad, b.h + 2 * pad})) return;
    }
    DrawItem& item = ctx.out.push();
    item.kind = DrawKind::Image;
    item.space = ctx.space;
    item.layer = ctx.layer;
    item.flip_h = flip_h;
    item.src_x = img.x;
    item.src_y = img.y;
    item.src_w = img.w;
    item.src_h = img.h;
    const double w = img.w * u * shown.sx;
    const double h = img.h * u * shown.sy;
    // The anchor scales with the image, so stretching leaves it in place. Anchor 4 at 2 units per
    // pixel and sx 1.5 lies 12 units from the left edge.
    const double ax = (flip_h ? img.w - data_->anchor_x : data_->anchor_x) * u * shown.sx;
    const double ay = data_->anchor_y * u * shown.sy;
    const double x = p.x + mirror * shown.dx * u - ax;
    const double y = p.y + shown.dy * u - ay;
    item.dst = {x, y, w, h};
    // Relative to the corner of dst, so rotation turns about the anchor.
    item.pivot = {ax, ay};
    // A flip reverses the clip's turn, as it does its dx, but not the node's own rotation.
    item.rotation = rotation + mirror * shown.rot;
    item.color = {color.r, color.g, color.b, color.a * shown.alpha};
    item.flash = shown.flash;
}

void Sprite::draw(DrawContext& ctx) const {
    if (!data_) {
        // Art that failed to load still shows where the thing is.
        DrawItem& item = ctx.out.push();
        item.kind = DrawKind::Rect;
        item.space = ctx.space;
        item.layer = ctx.layer;
        item.dst = world_bounds();
        item.color = {0.85 * modulate.r, 0.34 * modulate.g, 0.39 * modulate.b, modulate.a};
        return;
    }
    // The pose counts from the sprite's first image, while draw_image() expects an index into the
    // whole sheet.
    draw_image(ctx, static_cast<int>(data_->first_image) + current_pose().image, modulate);
}

}  // namespace sprout::engine
