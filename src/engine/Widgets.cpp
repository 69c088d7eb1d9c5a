/*
 * Turns gradients, solid rectangles and labels into draw calls, each placed at the widget's global
 * position with its colours multiplied by modulate.
 */
#include "engine/Widgets.hpp"

#include "engine/Control.hpp"

namespace sprout::engine {

void GradientRect::draw(DrawContext& ctx) const {
    const Vec2 p = global_position();
    DrawItem& item = ctx.out.push();
    item.kind = DrawKind::Gradient;
    item.space = ctx.space;
    item.layer = ctx.layer;
    item.dst = {p.x, p.y, size.x, size.y};
    item.color = gradient.stop0 * modulate;
    item.color2 = gradient.stop1 * modulate;
}

void ColorRect::draw(DrawContext& ctx) const {
    const Vec2 p = global_position();
    draw_rect(ctx, {p.x, p.y, size.x, size.y}, color * modulate);
}

void Label::draw(DrawContext& ctx) const {
    if (text.empty()) return;
    const Vec2 p = global_position();
    if (shadow_color.a > 0.0) {
        // The offset grows with the text: 1 at size 14, 2 at size 28. The shadow is drawn first so
        // that the text covers it.
        const double by = text_size / 14.0;
        draw_text(ctx, {p.x + by, p.y + by}, text, shadow_color * modulate, text_size, align);
    }
    draw_text(ctx, p, text, font_color * modulate, text_size, align);
}

}  // namespace sprout::engine
