#pragma once
// A building's night lights: the sprite's lights layer, drawn over it in
// the sprite's pose and never darkened by the day shade.

#include "engine/Sprite.hpp"

namespace sprout::game {

class Light : public engine::CanvasItem {
public:
    Light(std::string name, const engine::Sprite* sprite) : CanvasItem(std::move(name)), sprite_(sprite) {}
    void draw(engine::DrawContext& ctx) const override;

private:
    const engine::Sprite* sprite_;
};

}  // namespace sprout::game
