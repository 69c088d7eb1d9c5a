#include "game/scenes/natures/Nature.hpp"

#include "game/Game.hpp"
#include "game/scenes/HUD.hpp"

namespace sprout::game {

void Nature::_ready() {
    Thing::_ready();
    random_ = game().seeds.make_random();
    game().world.hud->signal_change_things_modulate.connect(id(), [this] { tint_by_datetime(); });
    tint_by_datetime();
    play(isLoad ? "Idle" : "Spawn");
}

void Nature::_on_clip_finished(std::string_view clip) {
    if (clip == "Spawn") play("Idle");
}

}  // namespace sprout::game
