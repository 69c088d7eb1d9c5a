#pragma once
// Nodes that draw. The collector walks the tree in order and asks each
// visible CanvasItem to append its items; a CanvasLayer switches its subtree
// to screen space (the sky and the interface are not moved by the camera).

#include <optional>

#include "engine/DrawList.hpp"
#include "engine/Node.hpp"

namespace sprout::engine {

struct ImageData;

struct DrawContext {
    DrawList& out;
    DrawSpace space = DrawSpace::World;
    std::int16_t layer = 0;
    Rect cull{};           // visible world box (world space only)
    bool cull_enabled = false;
    std::optional<Rect> clip{};  // screen units: what is drawn shows only inside
};

// One image of the atlas drawn into `dst`, in the context's space and layer.
DrawItem& push_image(DrawContext& ctx, const ImageData& region, const Rect& dst, Color color);

class CanvasItem : public Node {
public:
    explicit CanvasItem(std::string name = "CanvasItem") : Node(std::move(name)) { draw_role_ = DrawRole::Item; }
    virtual void draw(DrawContext& ctx) const = 0;
    // A rectangle (screen units) outside which its children do not show.
    virtual std::optional<Rect> child_clip() const { return std::nullopt; }
    Color modulate = kWhite;  // the tint: multiplies what this item draws
    // Changes whenever what the item draws changes other than by its tint,
    // visibility or position, for a picture that holds it.
    virtual std::uint64_t content_version() const { return 0; }
};

class CanvasLayer : public Node {
public:
    CanvasLayer(std::string name, std::int16_t draw_layer) : Node(std::move(name)), layer(draw_layer) {
        draw_role_ = DrawRole::Layer;
    }
    std::int16_t layer;
};

// Appends every visible item under `root` in tree order.
void collect_draw(const Node& root, DrawContext& ctx);

}  // namespace sprout::engine
