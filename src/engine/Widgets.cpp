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
    DrawItem& item = ctx.out.push();
    item.kind = DrawKind::Text;
    item.space = ctx.space;
    item.layer = ctx.layer;
    item.dst = {p.x, p.y, 0, text_size};
    item.color = font_color * modulate;
    item.text_size = text_size;
    item.text = text;
}

}  // namespace sprout::engine
