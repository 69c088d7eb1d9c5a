/*
 * Flies an arrow and settles what it hits. _ready connects the area and the timer, launch gives
 * the speed that lets _process move it, and _on_Self_area_entered deals the damage. The arrow goes
 * at the end of the frame, after a hit or when DisappearTimer runs out.
 */
#include "game/scenes/missiles/Missile.hpp"

#include <cmath>
#include <numbers>

#include "game/globals/NameTest.hpp"
#include "game/scenes/AreaBits.hpp"
#include "game/scenes/creatures/Creature.hpp"

namespace sprout::game {

namespace {

// An arrow stops at the first body that is not a human's, a building's or a plant's.
constexpr Hearing kArrowHearing[] = {
    {{Family::Missile, Role::arrow},
     {.roles = roles_of(Role::body), .lacks = {Part::Creature_Human, Part::Building, Part::Nature}}},
};

}  // namespace

std::span<const Hearing> missile_hearing() { return kArrowHearing; }

void Missile::launch(engine::Vec2 initial_velocity) {
    velocity = initial_velocity;
    isLaunched = true;
    rotation_ = std::atan2(velocity.y, velocity.x);
}

void Missile::_ready() {
    Thing::_ready();
    if (engine::Area* self = area("ArrowArea")) {
        self->area_entered.connect(id(), [this](engine::Area& other) { _on_Self_area_entered(other); });
    }
    timer("DisappearTimer")->timeout.connect(id(), [this] { remove_at_frame_end(); });
    _start_disappearTimer();
    set_processing(true);
}

void Missile::_start_disappearTimer() { timer("DisappearTimer")->start(is("Missile_Arrow") ? 6.0 : 5.0); }

void Missile::_process(double dt) {
    if (!isLaunched) return;
    velocity += gravity * mass;
    position += velocity * (dt * 0.4);
    rotation_ = std::atan2(velocity.y, velocity.x);
    // The art points left: turn it half a circle more.
    if (engine::Sprite* s = sprite()) s->rotation = rotation_ * 180.0 / std::numbers::pi + 180.0;
}

void Missile::_on_Self_area_entered(engine::Area& other) {
    if (!name_has(other.name(), "MyArea")) return;
    Creature* archer = attacker.get();
    // Damage comes from the archer's stats, so without an archer the arrow passes through and
    // flies on until its timer ends.
    if (!archer) return;
    auto* owner = as_thing(other.owner());
    if (!owner) return;
    // The same three exclusions as in kArrowHearing; change them together.
    if (owner->is(Part::Creature_Human) || owner->is(Part::Building) || owner->is(Part::Nature)) return;
    area_census::act();
    if (owner->is(Part::Creature)) {
        // An attack of 10 takes 10 from both hp and stamina. A kill also drops the victim from the
        // archer's targets and refills the archer's stamina.
        const double attack = archer->params.get(Stat::attack);
        owner->params.add(Stat::hp, -attack);
        owner->params.add(Stat::stamina, -attack);
        owner->_damage();
        if (owner->params.get(Stat::hp) <= 0.0) {
            owner->_death();
            archer->_remove_from_target_list(*owner);
            archer->params.set(Stat::stamina, archer->max_stamina);
        }
    }
    // Also reached by a body that is no creature, which stops the arrow unhurt.
    remove_at_frame_end();
}

}  // namespace sprout::game
