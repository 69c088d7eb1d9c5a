#include "engine/CanvasItem.hpp"

namespace sprout::engine {

void collect_draw(const Node& root, DrawContext& ctx) {
    if (!root.visible) return;
    if (const auto* layer = dynamic_cast<const CanvasLayer*>(&root)) {
        DrawContext inner{ctx.out, DrawSpace::Screen, layer->layer, {}, false};
        for (const auto& c : root.children()) collect_draw(*c, inner);
        return;
    }
    if (const auto* item = dynamic_cast<const CanvasItem*>(&root)) item->draw(ctx);
    for (const auto& c : root.children()) collect_draw(*c, ctx);
}

}  // namespace sprout::engine
