#pragma once
// Drawables of the sky and the interface: a two-stop vertical gradient, a
// solid rectangle and a text label.

#include <string>

#include "engine/CanvasItem.hpp"

namespace sprout::engine {

// Stop 0 is the top colour, stop 1 the bottom colour.
struct Gradient {
    Color stop0 = kWhite;
    Color stop1 = kWhite;
};

class GradientRect : public CanvasItem {
public:
    GradientRect(std::string name, Vec2 extent) : CanvasItem(std::move(name)), size(extent) {}
    Gradient gradient;
    Vec2 size;
    void draw(DrawContext& ctx) const override;
};

class ColorRect : public CanvasItem {
public:
    ColorRect(std::string name, Vec2 extent, Color fill) : CanvasItem(std::move(name)), size(extent), color(fill) {}
    Vec2 size;
    Color color;
    void draw(DrawContext& ctx) const override;
};

class Label : public CanvasItem {
public:
    explicit Label(std::string name, double size = 20.0) : CanvasItem(std::move(name)), text_size(size) {}
    std::string text;
    Color font_color = {0, 0, 0, 1};
    double text_size;
    double align = 0.0;              // 0.5: centred on the position
    Color shadow_color = {0, 0, 0, 0};  // drawn under the text, slightly offset, when not transparent
    void draw(DrawContext& ctx) const override;
};

}  // namespace sprout::engine
