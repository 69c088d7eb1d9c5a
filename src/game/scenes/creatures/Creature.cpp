#include "game/scenes/creatures/Creature.hpp"

#include "game/Game.hpp"
#include "game/scenes/HUD.hpp"

namespace sprout::game {

namespace {

struct SpawnCue {
    std::string_view part;
    std::string_view cue;
};
constexpr SpawnCue kSpawnCues[] = {
    {"Creature_Human_1", "human"},       {"Creature_Human_2", "human"},    {"Creature_Human_3", "human"},
    {"Creature_Human_Archer", "human"},  {"Creature_Human_Knight", "human"},
    {"Creature_Human_Lady", "human_lady"}, {"Creature_Human_Nun", "human_lady"},
    {"Creature_Zombie", "zombie"},
};

}  // namespace

void Creature::_ready() {
    Thing::_ready();
    random_ = game().seeds.make_random();
    game().world.hud->signal_change_things_modulate.connect(id(), [this] { tint_by_datetime(); });
    tint_by_datetime();
    if (!isLoad) {
        _spawn();
    } else {
        _idle();
    }
}

void Creature::_spawn() {
    play("Spawn");
    for (const SpawnCue& row : kSpawnCues) {
        if (is(row.part)) game().global.output_sound(row.cue);
    }
}

void Creature::_idle() { play("Idle"); }

void Creature::_on_clip_finished(std::string_view clip) {
    if (clip == "Spawn") _idle();
}

}  // namespace sprout::game
