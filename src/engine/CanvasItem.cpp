#include "engine/CanvasItem.hpp"

namespace sprout::engine {

void collect_draw(const Node& root, DrawContext& ctx) {
    if (!root.visible) return;
    switch (root.draw_role()) {
        case Node::DrawRole::Layer: {
            DrawContext inner{ctx.out, DrawSpace::Screen, static_cast<const CanvasLayer&>(root).layer, {}, false};
            for (const auto& c : root.children()) collect_draw(*c, inner);
            return;
        }
        case Node::DrawRole::Item: static_cast<const CanvasItem&>(root).draw(ctx); break;
        case Node::DrawRole::Picture: static_cast<const CanvasItem&>(root).draw(ctx); return;
        case Node::DrawRole::None:
            if (ctx.cull_enabled && root.outside_view(ctx.cull)) return;
            break;
    }
    for (const auto& c : root.children()) collect_draw(*c, ctx);
}

}  // namespace sprout::engine
