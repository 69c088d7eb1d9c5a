/*
 * Replaces a whole subtree by one picture item in the frame's draw list. draw() compares a key
 * made from the direct children with the key of the last drawing, lets redraw() refill the stored
 * items and their bounds on a difference, and then pushes an item that points at the stored
 * picture. The cache members are mutable because all this happens inside const drawing calls.
 */
#include "engine/PictureLayer.hpp"

#include <algorithm>

namespace sprout::engine {

namespace {
std::uint64_t g_pictures = 0;
}

PictureLayer::PictureLayer(std::string name, double units_per_texel) : CanvasItem(std::move(name)) {
    draw_role_ = DrawRole::Picture;
    // Counts up before use, so ids start at 1 and no two layers share one.
    picture_.id = ++g_pictures;
    picture_.units_per_texel = units_per_texel;
}

// Everything of the children that their items depend on.
std::vector<double> PictureLayer::content_key() const {
    std::vector<double> key;
    for (const auto& child : children()) {
        const auto* item = dynamic_cast<const CanvasItem*>(child.get());
        if (!item) continue;
        const Vec2 at = item->global_position();
        const Color& c = item->modulate;
        // The layer's own tint is left out: draw() puts it on the picture item, so changing it
        // needs no redraw.
        key.insert(key.end(), {static_cast<double>(item->content_version()), c.r, c.g, c.b, c.a,
                               item->visible ? 1.0 : 0.0, at.x, at.y});
    }
    return key;
}

void PictureLayer::redraw() const {
    picture_.items.clear();
    // Culling is off, since the picture outlives this frame's view and must also hold what is off
    // screen now.
    DrawContext inner{picture_.items, DrawSpace::World, 0, {}, false};
    for (const auto& child : children()) collect_draw(*child, inner);
    const auto& items = picture_.items.items();
    Rect area{};
    if (!items.empty()) {
        // Starts from the first item, as an empty rectangle would stretch the area to the origin.
        // Spans 5..10 and 8..30 give left 5 and width 25.
        double left = items[0].dst.left(), top = items[0].dst.top();
        double right = items[0].dst.right(), bottom = items[0].dst.bottom();
        for (const DrawItem& item : items) {
            left = std::min(left, item.dst.left());
            top = std::min(top, item.dst.top());
            right = std::max(right, item.dst.right());
            bottom = std::max(bottom, item.dst.bottom());
        }
        area = {left, top, right - left, bottom - top};
    }
    picture_.area = area;
    ++picture_.version;
}

void PictureLayer::draw(DrawContext& ctx) const {
    std::vector<double> key = content_key();
    // Without canvas children the key is empty and equals the initial drawn_key_, so the version
    // test forces the first drawing.
    if (key != drawn_key_ || picture_.version == 0) {
        redraw();
        drawn_key_ = std::move(key);
    }
    if (picture_.items.size() == 0) return;
    if (ctx.cull_enabled && !ctx.cull.overlaps(picture_.area)) return;
    DrawItem& item = ctx.out.push();
    item.kind = DrawKind::Picture;
    item.space = ctx.space;
    item.layer = ctx.layer;
    item.dst = picture_.area;
    item.color = modulate;
    // Points into this layer, so the layer must outlive the use of the draw list.
    item.picture = &picture_;
}

}  // namespace sprout::engine
