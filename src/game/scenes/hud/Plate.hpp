#pragma once
// The plate the card, the guide and the population panel stand on: its
// fill inside a mist frame two view units wide, so every panel reads as
// one family over the world.

#include "engine/Control.hpp"
#include "game/globals/Palette.hpp"

namespace sprout::game {

inline void draw_plate(engine::DrawContext& ctx, const engine::Rect& r, engine::Color fill) {
    engine::draw_rect(ctx, {r.x - 2, r.y - 2, r.w + 4, r.h + 4}, palette::mist);
    engine::draw_rect(ctx, r, fill);
}

}  // namespace sprout::game
