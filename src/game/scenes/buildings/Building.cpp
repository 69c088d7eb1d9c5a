/*
 * Runs a building from its arrival to its removal, with the end of one clip leading to the next
 * step. _ready begins with the Spawn clip, or Idle for a rebuilt building, and _on_clip_finished
 * then settles it or, after Death, removes it. Beside that chain, the out timer may send a human
 * to the gate, and a change of shade sets the lights by the game clock.
 */
#include "game/scenes/buildings/Building.hpp"

#include <cstdint>
#include <span>

#include "engine/Particles.hpp"
#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Things.hpp"

namespace sprout::game {

namespace {

// With this many zombies about, humans come out more often.
constexpr int kManyZombies = 8;

}  // namespace

bool Building::sends_out_humans() const { return kind().has_door(); }

void Building::_ready() {
    Thing::_ready();
    random_ = game().seeds.make_random();
    const engine::NodeId me = id();
    engine::Timer* out_timer = sends_out_humans() ? timer("OutHumanTimer") : nullptr;
    if (out_timer) out_timer->timeout.connect(me, [this] { _on_OutHumanTimer_timeout(); });

    // Lights start hidden; a new building gets them once its Spawn clip ends or the shade changes.
    _show_or_hide_light(false);
    if (isLoad) {
        play("Idle");
        if (is("Building_Bonfire")) start_flames();
        if (kind().lit_when_rebuilt) _toggle_light();
    } else {
        play("Spawn");
    }
    tint_by_datetime();
    // The random part keeps buildings out of step: an out_span of 5 gives a wait from 4.6 to 6.2.
    if (out_timer) out_timer->start(params.get(Stat::out_span) + random_.randf_range(-0.4, 1.2));
}

void Building::_on_HUD_signal_change_things_modulate() {
    tint_by_datetime();
    _toggle_light();
}

void Building::start_flames() {
    if (auto* flames = dynamic_cast<engine::ParticleEmitter*>(find_child_named("Effect"))) {
        flames->seed(game().seeds.next());
        flames->set_emitting(true);
    }
}

void Building::_on_clip_finished(std::string_view clip) {
    if (clip == "Spawn") {
        if (is("Building_Bonfire")) {
            start_flames();
            play("Idle");
        }
        if (kind().idle_after_spawn) {
            _toggle_light();
            play("Idle");
        }
        return;
    }
    if (clip == "Damage") {
        if (kind().idle_after_damage) play("Idle");
        return;
    }
    if (clip == "Death") {
        game().world.things->spawn("Effect_Dust", {position.x, GROUND_POS});
        remove_at_frame_end();
    }
}

void Building::_toggle_light() {
    const double t = game().data.datetime();
    // Night runs over midnight, so one passed test is enough: late evening meets the second, early
    // morning the first.
    _show_or_hide_light(t <= kDawn || t >= kDusk);
}

void Building::_show_or_hide_light(bool show) {
    for (const auto& child : children()) {
        if (name_has(child->name(), "Light")) child->visible = show;
    }
}

bool Building::lights_shown() const {
    for (const auto& child : children()) {
        // _show_or_hide_light sets them all alike, so the first light answers for the rest.
        if (name_has(child->name(), "Light")) return child->visible;
    }
    return false;
}

void Building::_damage() {
    stop_clip();
    play("Damage");
}

// The building stays in its layer while the clip plays; _on_clip_finished removes it when Death
// ends.
void Building::_death() {
    _show_or_hide_light(false);
    stop_clip();
    play("Death");
}

void Building::_on_OutHumanTimer_timeout() {
    // The count of GlobalUtils::get_number_of_thing("Creature_Zombie").
    const auto zombies = static_cast<int>(game().world.things->named(Layer::Creatures, Part::Creature_Zombie).size());
    // One timeout in five sends for a human, or one in four from kManyZombies up.
    const int chance = zombies >= kManyZombies ? 4 : 5;
    if (random_.randi_range(0, chance - 1) == 0) _out_human();
}

double Building::gate_x() const {
    const engine::Area* gate = area("GateArea");
    if (!gate) return position.x;
    return position.x + gate->position.x + gate->box().x + gate->box().w / 2.0;
}

void Building::_out_human() {
    const engine::Vec2 at{gate_x(), GROUND_POS};
    const std::span<const std::string_view> humans = kind().sends_out;
    if (humans.empty()) return;
    const auto count = static_cast<std::int64_t>(humans.size());
    const auto pick = count > 1 ? random_.randi_range(0, count - 1) : 0;
    const std::string_view human = humans[static_cast<std::size_t>(pick)];
    // An empty entry is a draw on which nobody comes out.
    if (!human.empty()) game().world.things->spawn(human, at);
}

}  // namespace sprout::game
