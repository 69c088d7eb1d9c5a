// The bomb kills what its action area passes on the way down and explodes
// where that area meets the ground: the camera shakes, a blast and dust go
// up and the ground around the point turns to soil.

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/AreaBits.hpp"
#include "game/scenes/Camera.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/specials/Special.hpp"

namespace sprout::game {

namespace {

constexpr double kShakeSeconds = 1.0;
constexpr int kSoilChanges = 6;
constexpr double kSoilSpread = 20.0;

}  // namespace

void Special::bomb_meets(engine::Area& other) {
    Thing* owner = as_thing(other.owner());
    if (owner && owner->is(Part::Creature) && !owner->is(Part::Creature_Zombie_Monster) &&
        name_has(other.name(), "MyArea")) {
        owner->_death();
        area_census::act();
    }
    if (owner && (owner->is(Part::Nature) || owner->is(Part::Building))) {
        owner->_death();
        area_census::act();
    }
    if (name_has(other.name(), "Ground") && !acted_) {
        explode();
        area_census::act();
    }
}

void Special::explode() {
    acted_ = true;
    game().camera().start_shake(CameraState::shake, kShakeSeconds);
    const double x = position.x;
    game().world.things->spawn("Effect_Bombing", {x, GROUND_POS});
    game().world.things->spawn("Effect_Dust", {x, GROUND_POS});
    for (int i = 0; i < kSoilChanges; ++i) {
        const double xi = random_.randf_range(x - kSoilSpread, x + kSoilSpread);
        _change_ground("Soil", {xi, position.y});
    }
    game().global.output_sound("effect_explosion");
    remove_at_frame_end();
}

}  // namespace sprout::game
