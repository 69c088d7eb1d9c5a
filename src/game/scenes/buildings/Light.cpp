/*
 * Paints the extra image named in the sprite's data, unless that index is negative or the sprite
 * is hidden.
 */
#include "game/scenes/buildings/Light.hpp"

namespace sprout::game {

void Light::draw(engine::DrawContext& ctx) const {
    const engine::SpriteData* data = sprite_->data();
    if (!data || data->lights_image < 0 || !sprite_->visible) return;
    sprite_->draw_image(ctx, data->lights_image, modulate);
}

}  // namespace sprout::game
