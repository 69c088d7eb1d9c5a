#pragma once
// The armed tool's icon beside the pointer, on a desktop: a press on the
// world places it, so the player sees what a press will do before pressing.
// Only a pointer that moves without a press (a mouse) shows it; a touch
// screen never does. It takes no touch.

#include "engine/CanvasItem.hpp"
#include "engine/Control.hpp"

namespace sprout::game {

class ToolCursor final : public engine::CanvasItem {
public:
    ToolCursor() : CanvasItem("ToolCursor") { visible = false; }
    engine::SheetImage image;
    // Half a button: small enough to leave the world under the pointer seen.
    static constexpr double kSize = 28.0;
    // Down and to the right of the pointer's tip, clear of what it points at.
    static constexpr engine::Vec2 kOffset{14.0, 14.0};
    void draw(engine::DrawContext& ctx) const override {
        const engine::Vec2 at = global_position() + kOffset;
        engine::draw_sheet_image(ctx, image, {at.x, at.y, kSize, kSize}, modulate);
    }
};

}  // namespace sprout::game
