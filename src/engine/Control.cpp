/*
 * Gives interface nodes their screen rectangles, hit tests, touch handling and drawing. A button
 * remembers the finger that pressed it and ignores the drags and releases of others; once that
 * finger has moved far enough, its drags go to the scroll row two levels up. Scrolling ends in
 * ScrollRow::set_scroll, which clamps the offset and moves the content node, so the items' own
 * positions stay as lay_out set them. Drawing appends to the context's list, in its space and
 * layer.
 */
#include "engine/Control.hpp"

#include <algorithm>
#include <cmath>

namespace sprout::engine {

namespace {
// Right and bottom edges are outside, so two rectangles that touch never both hold a point.
bool contains(const Rect& r, Vec2 p) { return p.x >= r.x && p.x < r.right() && p.y >= r.y && p.y < r.bottom(); }
}  // namespace

DrawItem* draw_sheet_image(DrawContext& ctx, const SheetImage& image, const Rect& dst, Color color) {
    if (!image) return nullptr;
    return &push_image(ctx, image.sheet->images[image.sprite->first_image], dst, color);
}

Control::Control(std::string name, Vec2 extent) : CanvasItem(std::move(name)), size(extent) { set_control_role(); }

Rect Control::screen_rect() const {
    const Vec2 p = global_position();
    return {p.x, p.y, size.x, size.y};
}

bool Control::hit(Vec2 point) const {
    if (!contains(screen_rect(), point)) return false;
    // Every ancestor is checked, not just the parent, since a clipping row may sit several levels
    // up.
    for (const Node* n = parent(); n; n = n->parent()) {
        const auto* above = dynamic_cast<const Control*>(n);
        if (above && above->clip_contents && !contains(above->screen_rect(), point)) return false;
    }
    return true;
}

bool Control::_gui_input(const InputEvent& event) { return event.has_position(); }

std::optional<Rect> Control::child_clip() const {
    if (!clip_contents) return std::nullopt;
    return screen_rect();
}

void ImageRect::draw(DrawContext& ctx) const {
    DrawItem* item = draw_sheet_image(ctx, image, screen_rect(), modulate);
    // A faded tint makes even a solid image see-through, so it must then be blended.
    if (item) item->opaque = opaque && modulate.a >= 1.0;
}

ScrollRow* ImageButton::row() const {
    const Node* content = parent();
    // Buttons hang under the row's content node, so the row is the grandparent; null when there is
    // none.
    return content ? dynamic_cast<ScrollRow*>(content->parent()) : nullptr;
}

bool ImageButton::_gui_input(const InputEvent& event) {
    switch (event.type) {
        case InputType::TouchPress:
            if (held_) return true;  // a second finger on a held button does nothing
            held_ = true;
            held_index_ = event.index;
            travel_ = 0.0;
            dragged_ = false;
            button_down.emit();
            return true;
        case InputType::TouchDrag: {
            ScrollRow* list = row();
            if (!list || !held_ || event.index != held_index_) return true;
            // Small moves add up until they reach the slop of 8: after moves of 5 and 4 the row
            // shifts by 9 on the second.
            travel_ += event.relative.x;
            if (!dragged_ && std::abs(travel_) < ScrollRow::kDragSlop) return true;
            // The first move past the slop takes the whole way, so the row stays under the finger.
            list->set_scroll(list->scroll() - (dragged_ ? event.relative.x : travel_));
            dragged_ = true;
            return true;
        }
        case InputType::TouchRelease: {
            if (!held_ || event.index != held_index_) return true;
            // The hold is cleared before the signals, so held() is already false when button_up is
            // raised.
            held_ = false;
            held_index_ = -1;
            button_up.emit();
            if (!dragged_ && is_visible_in_tree() && hit(event.position)) pressed.emit();
            return true;
        }
        case InputType::Wheel:
            if (ScrollRow* list = row()) return list->_gui_input(event);
            return true;
        default: return event.has_position();
    }
}

void ImageButton::draw(DrawContext& ctx) const {
    const Rect r = screen_rect();
    draw_sheet_image(ctx, normal, r, modulate);
    if (highlight) draw_sheet_image(ctx, *highlight, r, modulate);
    if (held_ && !dragged_) draw_sheet_image(ctx, pressed_overlay, r, modulate);
}

ScrollRow::ScrollRow(std::string name, Vec2 extent) : Control(std::move(name), extent) {
    clip_contents = true;
    // The row owns this node as its child; content_ merely points at it.
    content_ = add_child(std::make_unique<Node>("Content"));
}

double ScrollRow::content_width() const {
    double width = 0.0;
    for (const auto& child : content_->children()) {
        const auto* item = dynamic_cast<const Control*>(child.get());
        // The furthest right edge, so no gap is counted after the last item: three items 50 wide
        // with a gap of 10 end at 170, and a row 100 wide can scroll by 70.
        if (item && item->visible) width = std::max(width, item->position.x + item->size.x);
    }
    return width;
}

double ScrollRow::max_scroll() const { return std::max(0.0, content_width() - size.x); }

void ScrollRow::set_scroll(double value) {
    // max_scroll is never below 0, which keeps the clamp's bounds in order when the items are
    // narrower than the row.
    scroll_ = std::clamp(value, 0.0, max_scroll());
    content_->position.x = -scroll_;
}

void ScrollRow::lay_out() {
    double x = 0.0;
    for (const auto& child : content_->children()) {
        auto* item = dynamic_cast<Control*>(child.get());
        // A hidden item takes up neither width nor gap.
        if (!item || !item->visible) continue;
        item->position = {x, (size.y - item->size.y) / 2.0};
        x += item->size.x + gap;
    }
    // The content may have become narrower, so the old offset is clamped again.
    set_scroll(scroll_);
}

bool ScrollRow::_gui_input(const InputEvent& event) {
    if (event.type == InputType::Wheel && wheel_step > 0.0) set_scroll(scroll_ - event.notches * wheel_step);
    if (event.type == InputType::TouchDrag) set_scroll(scroll_ - event.relative.x);
    return event.has_position();
}

void ScrollRow::scroll_into_view(const Control& item) {
    // Positions are relative to the content node, so lay_out must have run. With a row 100 wide at
    // scroll 0, an item from 120 to 170 sets the scroll to 70.
    if (item.position.x < scroll_) set_scroll(item.position.x);
    else if (item.position.x + item.size.x > scroll_ + size.x) set_scroll(item.position.x + item.size.x - size.x);
}

void Popup::close() {
    if (!visible) return;
    visible = false;
    popup_hide.emit();
}

void PopupBackground::draw(DrawContext& ctx) const { draw_rect(ctx, screen_rect(), color * modulate); }

void draw_rect(DrawContext& ctx, const Rect& dst, Color color) {
    // The reference is good until the next push, which may move the items in memory.
    DrawItem& item = ctx.out.push();
    item.kind = DrawKind::Rect;
    item.space = ctx.space;
    item.layer = ctx.layer;
    item.dst = dst;
    item.color = color;
}

void draw_text(DrawContext& ctx, Vec2 at, std::string text, Color color, double size, double align) {
    DrawItem& item = ctx.out.push();
    item.kind = DrawKind::Text;
    item.space = ctx.space;
    item.layer = ctx.layer;
    // The width stays 0: x is the anchor that text_align works from.
    item.dst = {at.x, at.y, 0, size};
    item.color = color;
    item.text_size = size;
    item.text_align = align;
    item.text = std::move(text);
}

}  // namespace sprout::engine
