#include "game/scenes/buildings/Building.hpp"

#include "game/Game.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/HUD.hpp"

namespace sprout::game {

void Building::_ready() {
    Thing::_ready();
    random_ = game().seeds.make_random();
    game().world.hud->signal_change_things_modulate.connect(id(), [this] {
        tint_by_datetime();
        _toggle_light();
    });
    tint_by_datetime();
    _toggle_light();
    play(isLoad ? "Idle" : "Spawn");
}

void Building::_on_clip_finished(std::string_view clip) {
    if (clip == "Spawn") play("Idle");
}

void Building::_toggle_light() {
    const double t = game().data.datetime();
    _show_or_hide_light(t <= 360.0 || t >= 1080.0);
}

void Building::_show_or_hide_light(bool show) {
    for (const auto& child : children()) {
        if (name_has(child->name(), "Light")) child->visible = show;
    }
}

bool Building::lights_shown() const {
    for (const auto& child : children()) {
        if (name_has(child->name(), "Light")) return child->visible;
    }
    return false;
}

}  // namespace sprout::game
