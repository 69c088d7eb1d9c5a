#include "game/scenes/buildings/Building.hpp"

#include <array>

#include "engine/Particles.hpp"
#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Things.hpp"

namespace sprout::game {

namespace {

bool any_of_names(std::string_view name, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) {
        if (name_has(name, part)) return true;
    }
    return false;
}

bool lit_on_rebuilding(std::string_view name) {
    return any_of_names(name, {"Building_House", "Building_Cafe", "Building_Church", "Building_Windmill",
                               "Building_Tower", "Building_HighTower", "Building_FerrisWheel"});
}

// Lit and idle once their Spawn ends; the bonfire idles too, with its flames.
bool idle_after_spawn(std::string_view name) {
    return any_of_names(name, {"Building_House", "Building_Cafe", "Building_Church", "Building_Windmill",
                               "Building_Tower", "Building_FerrisWheel"});
}

bool idle_after_damage(std::string_view name) {
    return any_of_names(name, {"Building_Windmill", "Building_Tower", "Building_FerrisWheel"});
}

// Who comes out of which gate: draw an integer from 0 to count - 1 and take
// that entry; an empty entry sends out nobody.
struct OutHumanRow {
    std::string_view building;
    std::array<std::string_view, 13> humans;
    int count;
};
constexpr std::string_view kNun = "Creature_Human_Nun";
constexpr OutHumanRow kOutHumanRows[] = {
    {"Building_House_1", {"Creature_Human_1"}, 1},
    {"Building_House_2", {"Creature_Human_2", "Creature_Human_Archer", "Creature_Human_1"}, 3},
    {"Building_House_3",
     {"Creature_Human_3", "Creature_Human_2", "Creature_Human_Archer", "Creature_Human_1", "Creature_Human_1"},
     5},
    {"Building_Cafe_1", {"Creature_Human_Lady", {}}, 2},
    {"Building_Church_1",
     {"Creature_Human_Guru", kNun, kNun, kNun, kNun, kNun, kNun, kNun, kNun, kNun, kNun, kNun, kNun},
     13},
    {"Building_Tower", {"Creature_Human_Knight", "Creature_Human_Archer", "Creature_Human_3"}, 3},
};

// With this many zombies about, humans come out more often.
constexpr int kManyZombies = 8;

}  // namespace

bool Building::sends_out_humans() const {
    return is("Building_House") || is("Building_Cafe") || is("Building_Church") || is("Building_Tower");
}

void Building::_ready() {
    Thing::_ready();
    random_ = game().seeds.make_random();
    const engine::NodeId me = id();
    game().world.hud->signal_change_things_modulate.connect(me, [this] { _on_HUD_signal_change_things_modulate(); });
    engine::Timer* out_timer = sends_out_humans() ? timer("OutHumanTimer") : nullptr;
    if (out_timer) out_timer->timeout.connect(me, [this] { _on_OutHumanTimer_timeout(); });

    _show_or_hide_light(false);
    if (isLoad) {
        play("Idle");
        if (is("Building_Bonfire")) start_flames();
        if (lit_on_rebuilding(name())) _toggle_light();
    } else {
        play("Spawn");
    }
    tint_by_datetime();
    if (out_timer) out_timer->start(params.get("out_span") + random_.randf_range(-0.4, 1.2));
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
        if (idle_after_spawn(name())) {
            _toggle_light();
            play("Idle");
        }
        return;
    }
    if (clip == "Damage") {
        if (idle_after_damage(name())) play("Idle");
        return;
    }
    if (clip == "Death") {
        game().world.things->spawn("Effect_Dust", {position.x, GROUND_POS});
        remove_at_frame_end();
    }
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

void Building::_damage() {
    stop_clip();
    play("Damage");
}

void Building::_death() {
    _show_or_hide_light(false);
    stop_clip();
    play("Death");
}

void Building::_on_OutHumanTimer_timeout() {
    const int zombies = game().utils.get_number_of_thing("Creature_Zombie");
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
    for (const OutHumanRow& row : kOutHumanRows) {
        if (!is(row.building)) continue;
        const auto pick = row.count > 1 ? random_.randi_range(0, row.count - 1) : 0;
        const std::string_view human = row.humans[static_cast<std::size_t>(pick)];
        if (!human.empty()) game().world.things->spawn(human, at);
    }
}

}  // namespace sprout::game
