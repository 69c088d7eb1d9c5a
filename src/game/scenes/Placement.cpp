// Placement: what a touch on the world does with the selected tool.

#include <string_view>

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/Camera.hpp"
#include "game/scenes/Things.hpp"

namespace sprout::game {

namespace {

enum class Placing { drops, exactly, on_ground };

struct PlacementRow {
    std::string_view tool;  // active_menu
    Placing how;
    int count;
};

// The first row whose tool is selected applies; any other tool is a
// creature, placed on the ground line under the touch.
constexpr PlacementRow kPlacement[] = {
    {"Special_Water", Placing::drops, 7},      {"Special_Soil", Placing::drops, 5},
    {"Special_Sand", Placing::drops, 5},       {"Special_Meadow", Placing::drops, 5},
    {"Special_Snow", Placing::drops, 5},       {"Special_Brick", Placing::drops, 5},
    {"Special_SpeedUp", Placing::drops, 4},    {"Special_Hunger", Placing::drops, 4},
    {"Special_Bomb", Placing::exactly, 1},     {"Special_Virus", Placing::drops, 4},
    {"Special_ZombieVirus", Placing::drops, 4},
};
constexpr PlacementRow kCreature{{}, Placing::on_ground, 1};

const PlacementRow& placement_of(std::string_view tool) {
    for (const PlacementRow& row : kPlacement) {
        if (row.tool == tool) return row;
    }
    return kCreature;
}

}  // namespace

void Things::_on_SpawnHelper_touch(const engine::InputEvent& event) {
    const std::string tool = game_->state.active_menu;
    if (tool.empty() || event.type != engine::InputType::TouchPress) return;
    touch_pos = game_->camera().screen_to_world(event.position);
    const PlacementRow& row = placement_of(tool);
    switch (row.how) {
        case Placing::drops:
            for (int i = 0; i < row.count; ++i) _spawn_random_drop(tool, touch_pos.x, touch_pos.y);
            break;
        case Placing::exactly: spawn(tool, touch_pos); break;
        case Placing::on_ground: spawn(tool, {touch_pos.x, GROUND_POS}); break;
    }
}

}  // namespace sprout::game
