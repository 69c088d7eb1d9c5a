#pragma once
// A still part of the world (the ground) drawn once into a picture: its
// children's items are gathered into the picture only when one of them
// changes what it draws, its tint, visibility or place, and the backend
// keeps the image and draws it through the camera. Its children are not
// walked again while nothing changes.

#include <vector>

#include "engine/CanvasItem.hpp"

namespace sprout::engine {

class PictureLayer : public CanvasItem {
public:
    PictureLayer(std::string name, double units_per_texel);

    void draw(DrawContext& ctx) const override;
    const Picture& picture() const { return picture_; }

private:
    std::vector<double> content_key() const;
    void redraw() const;

    mutable Picture picture_;
    mutable std::vector<double> drawn_key_;
};

}  // namespace sprout::engine
