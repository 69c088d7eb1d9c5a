#include "game/scenes/natures/Nature.hpp"

#include <array>

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Things.hpp"

namespace sprout::game {

namespace {

// What the surface tile does to a group: an empty `turns_into` means death.
// A tile name holds one terrain word and a plant is of one group, so at
// most one row applies.
struct TerrainRule {
    std::string_view terrain;
    Part group;
    std::string_view turns_into;
};
constexpr TerrainRule kTerrainRules[] = {
    {"Sand", Part::Nature_Flower, {}},
    {"Sand", Part::Nature_Tree_1, "Nature_Tree_Dead"},
    {"Sand", Part::Nature_Tree_Conifer, "Nature_Tree_Dead"},
    {"Meadow", Part::Nature_Tree_Dead, "Nature_Tree_1"},
    {"Brick", Part::Nature_Tree_Dead, "Nature_Tree_1"},
    {"Snow", Part::Nature_Flower, {}},
    {"Snow", Part::Nature_Cactus, {}},
    {"Snow", Part::Nature_Tree_Palm, {}},
    {"Snow", Part::Nature_Tree_1, "Nature_Tree_Dead"},
};

// The animals a group sends out. `chance` is N of the 1-in-N roll; the dead
// tree and the conifer have rows but never roll.
struct OutRow {
    Part group;
    int chance;
    bool in_air;
    std::array<std::string_view, 3> kinds;
    int kind_count;
};
constexpr OutRow kOutRows[] = {
    {Part::Nature_Grass, 49, false, {"Creature_Cat", "Creature_Rabbit", "Creature_Deer"}, 3},
    {Part::Nature_Flower, 55, true, {"Creature_Bee", "Creature_Butterfly", {}}, 2},
    {Part::Nature_Tree_1, 45, false, {"Creature_Pigeon", "Creature_Rabbit", "Creature_Squirrel"}, 3},
    {Part::Nature_Tree_Dead, 0, false, {"Creature_Pigeon", "Creature_Squirrel", {}}, 2},
    {Part::Nature_Tree_Conifer, 0, false, {"Creature_Squirrel", {}, {}}, 1},
    {Part::Nature_Cactus, 51, false, {"Creature_Camel", {}, {}}, 1},
};

}  // namespace

void Nature::_ready() {
    Thing::_ready();
    animal_out_timer_ = timer("AnimalOutTimer");
    lifespan_timer_ = timer("LifespanTimer");
    death_timer_ = timer("DeathTimer");

    random_ = game().seeds.make_random();
    const engine::NodeId me = id();
    animal_out_timer_->timeout.connect(me, [this] { _on_AnimalOutTimer_timeout(); });
    lifespan_timer_->timeout.connect(me, [this] { _on_LifespanTimer_timeout(); });
    death_timer_->timeout.connect(me, [this] { _on_DeathTimer_timeout(); });

    if (!isLoad) {
        play("Spawn");
        game().global.output_sound("effect_add");
    } else {
        _idle();
    }
    tint_by_datetime();
    _check_env();
    // These run even when the check has just killed or replaced the plant:
    // a plant that died here keeps ticking until it is removed.
    _start_animationOutTimer();
    _start_lifespanTimer();
}

void Nature::_start_animationOutTimer() { animal_out_timer_->start(random_.randf_range(3.8, 6.2)); }

void Nature::_start_lifespanTimer() { lifespan_timer_->start(1.0); }

void Nature::_on_clip_finished(std::string_view clip) {
    if (clip == "Spawn") _idle();
}

// The first rule naming both the plant's group and the surface tile's
// terrain, or -1; the tile is looked up only for a plant some rule names.
int Nature::terrain_rule() const {
    // A plant that has turned is on its way out; checking it again would
    // plant a second one in its place.
    if (isDead || is_queued_for_deletion()) return -1;
    const std::string* tile = nullptr;
    for (std::size_t i = 0; i < std::size(kTerrainRules); ++i) {
        const TerrainRule& rule = kTerrainRules[i];
        if (!is(rule.group)) continue;
        if (!tile) tile = &game().world.ground->get_tile_name_by_pos({position.x, GROUND_POS});
        if (name_has(*tile, rule.terrain)) return static_cast<int>(i);
    }
    return -1;
}

void Nature::_check_env() {
    const int row = terrain_rule();
    if (row < 0) return;
    const TerrainRule& rule = kTerrainRules[static_cast<std::size_t>(row)];
    if (rule.turns_into.empty()) {
        _death();
    } else {
        _turn_into(rule.turns_into);
    }
}

void Nature::_turn_into(std::string_view kind_name) {
    game().world.things->spawn(kind_name, {position.x, GROUND_POS});
    remove_at_frame_end();
}

void Nature::_on_AnimalOutTimer_timeout() {
    for (const OutRow& row : kOutRows) {
        if (row.chance <= 0 || !is(row.group)) continue;
        if (random_.randi_range(0, row.chance - 1) == 0) _out_animal();
    }
}

void Nature::_out_animal() {
    const double x = random_.randf_range(position.x - 50.0, position.x + 50.0);
    const double y = random_.randf_range(position.y - 50.0, position.y - 10.0);
    for (const OutRow& row : kOutRows) {
        if (!is(row.group)) continue;
        const auto pick = row.kind_count > 1 ? random_.randi_range(0, row.kind_count - 1) : 0;
        const std::string_view kind = row.kinds[static_cast<std::size_t>(pick)];
        game().world.things->spawn(kind, {x, row.in_air ? y : GROUND_POS});
    }
}

void Nature::_on_LifespanTimer_timeout() {
    params.add(Stat::lifespan, -1.0);
    if (params.get(Stat::lifespan) <= 0.0) _death();
    params.add(Stat::hp, 1.0);
    if (params.get(Stat::hp) >= max_hp) params.set(Stat::hp, max_hp);
}

void Nature::_damage() {
    if (isDead) return;
    stop_clip();
    play("Damage");
}

void Nature::_death() {
    if (isDead) return;
    isDead = true;
    play("Death");
    animal_out_timer_->stop();
    lifespan_timer_->stop();
    death_timer_->start(2.0);
}

}  // namespace sprout::game
