/*
 * Walks a node tree depth first and fills one draw list, each item before its children. The
 * context passed down carries the space, layer, clip and culling view; a branch that needs other
 * values gets its own context, so its siblings are unaffected.
 */
#include "engine/CanvasItem.hpp"

#include <algorithm>

#include "engine/SpriteSheet.hpp"

namespace sprout::engine {

DrawItem& push_image(DrawContext& ctx, const ImageData& region, const Rect& dst, Color color) {
    DrawItem& item = ctx.out.push();
    item.kind = DrawKind::Image;
    item.space = ctx.space;
    item.layer = ctx.layer;
    item.src_x = region.x;
    item.src_y = region.y;
    item.src_w = region.w;
    item.src_h = region.h;
    item.dst = dst;
    item.color = color;
    return item;
}

namespace {
Rect intersection(const Rect& a, const Rect& b) {
    const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    // Rectangles that do not meet give a size of zero, not a negative one: 0 to 10 and 30 to 40
    // give x 30, width 0.
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}
}  // namespace

void collect_draw(const Node& root, DrawContext& ctx) {
    if (!root.visible) return;
    switch (root.draw_role()) {
        case Node::DrawRole::Layer: {
            // Shares only the draw list with its parent; an outer clip does not reach into a
            // layer.
            DrawContext inner{ctx.out, DrawSpace::Screen, static_cast<const CanvasLayer&>(root).layer, {}, false};
            for (const auto& c : root.children()) collect_draw(*c, inner);
            return;
        }
        case Node::DrawRole::Item: {
            const auto& item = static_cast<const CanvasItem&>(root);
            const std::size_t first = ctx.out.size();
            item.draw(ctx);
            if (ctx.clip) {
                // Covers just what this item pushed; its children come later and mark their own.
                for (std::size_t i = first; i < ctx.out.size(); ++i) ctx.out.at(i).clip = ctx.clip;
            }
            if (const std::optional<Rect> clip = item.child_clip()) {
                DrawContext inner = ctx;
                inner.clip = ctx.clip ? intersection(*ctx.clip, *clip) : *clip;
                for (const auto& c : root.children()) collect_draw(*c, inner);
                return;
            }
            break;
        }
        case Node::DrawRole::Picture: static_cast<const CanvasItem&>(root).draw(ctx); return;
        case Node::DrawRole::None:
            // Skips the whole subtree, so outside_view has to answer for the children too.
            if (ctx.cull_enabled && root.outside_view(ctx.cull)) return;
            break;
    }
    for (const auto& c : root.children()) collect_draw(*c, ctx);
}

}  // namespace sprout::engine
