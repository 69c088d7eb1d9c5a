#include "engine/Widgets.hpp"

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
    DrawItem& item = ctx.out.push();
    item.kind = DrawKind::Rect;
    item.space = ctx.space;
    item.layer = ctx.layer;
    item.dst = {p.x, p.y, size.x, size.y};
    item.color = color * modulate;
}

void Label::draw(DrawContext& ctx) const {
    if (text.empty()) return;
    const Vec2 p = global_position();
    if (shadow_color.a > 0.0) {
        DrawItem& shadow = ctx.out.push();
        shadow.kind = DrawKind::Text;
        shadow.space = ctx.space;
        shadow.layer = ctx.layer;
        const double by = text_size / 14.0;
        shadow.dst = {p.x + by, p.y + by, 0, text_size};
        shadow.color = shadow_color * modulate;
        shadow.text_size = text_size;
        shadow.text_align = align;
        shadow.text = text;
    }
    DrawItem& item = ctx.out.push();
    item.kind = DrawKind::Text;
    item.space = ctx.space;
    item.layer = ctx.layer;
    item.dst = {p.x, p.y, 0, text_size};
    item.color = font_color * modulate;
    item.text_size = text_size;
    item.text_align = align;
    item.text = text;
}

}  // namespace sprout::engine
