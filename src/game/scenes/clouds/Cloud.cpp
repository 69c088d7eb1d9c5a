/*
 * Moves a cloud right at a random speed of 8 to 16 units a second, tints it again whenever the HUD
 * signals a change, and removes it at the right limit.
 */
#include "game/scenes/clouds/Cloud.hpp"

#include "game/Game.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::game {

void Cloud::_ready() {
    Thing::_ready();
    random_ = game().seeds.make_random();
    game().world.hud->signal_change_cloud_modulate.connect(id(), [this] { tint(); });
    speed = random_.randf_range(8.0, 16.0);
    tint();
    set_physics_processing(true);
}

void Cloud::tint() { tint_by_datetime(); }

void Cloud::_physics_process(double dt) {
    position.x += speed * dt;
    if (position.x >= game().world.MaxPos->position.x) remove_at_frame_end();
}

}  // namespace sprout::game
