#pragma once
// Interface controls: nodes with a rectangle on the screen (view units) that
// can take input. The tree offers each event to the controls topmost first;
// the first whose rectangle holds the point and that takes it ends the
// search (see SceneTree::input).

#include <optional>
#include <string>

#include "engine/CanvasItem.hpp"
#include "engine/Input.hpp"
#include "engine/Signal.hpp"
#include "engine/SpriteSheet.hpp"

namespace sprout::engine {

// One image of a sheet entry: the region of the atlas that an interface
// image draws, or nothing.
struct SheetImage {
    const SpriteSheetData* sheet = nullptr;
    const SpriteData* sprite = nullptr;
    explicit operator bool() const { return sheet && sprite && sprite->image_count > 0; }
};

// Appends the image stretched over `dst` (screen units).
DrawItem* draw_sheet_image(DrawContext& ctx, const SheetImage& image, const Rect& dst, Color color = kWhite);
// Appends a filled rectangle (screen units).
void draw_rect(DrawContext& ctx, const Rect& dst, Color color);
// Appends one line of text whose top is at `at`: align 0 puts its left end
// there, 0.5 its middle, 1 its right end.
void draw_text(DrawContext& ctx, Vec2 at, std::string text, Color color, double size, double align = 0.0);

class Control : public CanvasItem {
public:
    Control(std::string name, Vec2 extent);

    Vec2 size;
    // Children are drawn and touched only inside this control's rectangle.
    bool clip_contents = false;

    Rect screen_rect() const;
    // Inside the rectangle and inside every clipping control above it.
    bool hit(Vec2 point) const;
    // True when the control takes the event. Touches and the wheel over a
    // control are taken by default, so nothing behind it sees them.
    virtual bool _gui_input(const InputEvent& event);
    void draw(DrawContext& /*ctx*/) const override {}
    std::optional<Rect> child_clip() const override;
};

// An image that takes the touches over it: a backing strip, a panel.
class ImageRect : public Control {
public:
    ImageRect(std::string name, Vec2 extent, SheetImage picture = {}) : Control(std::move(name), extent), image(picture) {}
    SheetImage image;
    // The image has no see-through pixel (a backing strip): copied, not blended.
    bool opaque = false;
    void draw(DrawContext& ctx) const override;
};

class ScrollRow;

// A button with a normal image and a highlight slot drawn over it. It
// reports a touch landing on it (button_down), that touch's release
// wherever it ends (button_up) and a press: a touch that lands on it and is
// released over it (pressed). While held it shows the pressed overlay.
// Inside a scroll row, the wheel and a drag along the row move the row, as a
// phone's list does, and a touch that dragged it presses nothing.
class ImageButton : public Control {
public:
    ImageButton(std::string name, Vec2 extent) : Control(std::move(name), extent) {}

    SheetImage normal;
    std::optional<SheetImage> highlight;  // the slot: empty, or the highlight image
    SheetImage pressed_overlay;
    bool held() const { return held_; }

    Signal<> button_down;
    Signal<> button_up;
    Signal<> pressed;

    bool _gui_input(const InputEvent& event) override;
    void draw(DrawContext& ctx) const override;

private:
    ScrollRow* row() const;

    bool held_ = false;
    int held_index_ = -1;
    double travel_ = 0.0;    // how far the held touch moved along the row
    bool dragged_ = false;   // past the slop: the touch scrolls, it does not press
};

// A horizontal row that holds its items side by side and shows the part of
// them inside its rectangle, from `scroll` on. Its scroll bar is never shown.
class ScrollRow : public Control {
public:
    ScrollRow(std::string name, Vec2 extent);
    // Items are laid out left to right, `gap` apart.
    Node& content() const { return *content_; }
    double gap = 0.0;
    double scroll() const { return scroll_; }
    void set_scroll(double value);
    double max_scroll() const;
    double content_width() const;
    void lay_out();
    // Scrolls just enough that the item is wholly in view.
    void scroll_into_view(const Control& item);
    // How far one wheel notch moves it; 0: the wheel passes it by.
    double wheel_step = 0.0;
    // A finger moves this far along the row before the row follows it.
    static constexpr double kDragSlop = 8.0;
    // The wheel scrolls; a drag that began on the row moves it with the finger.
    bool _gui_input(const InputEvent& event) override;

private:
    Node* content_;
    double scroll_ = 0.0;
};

// A modal pop-up: shown above everything, taking every touch inside it;
// closing it, for whatever reason, raises popup_hide once.
class Popup : public ImageRect {
public:
    using ImageRect::ImageRect;
    void open() { visible = true; }
    void close();
    bool is_open() const { return visible; }
    Signal<> popup_hide;
};

// The shade behind a pop-up: covers the whole view and takes every touch,
// so nothing under an open pop-up can be pressed.
class PopupBackground : public Control {
public:
    PopupBackground(std::string name, Vec2 extent, Color shade) : Control(std::move(name), extent), color(shade) {}
    Color color;
    void draw(DrawContext& ctx) const override;
};

}  // namespace sprout::engine
