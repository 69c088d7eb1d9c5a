// The UFO enters at the left edge high above the ground, flies right with a
// growing step, stops over where a creature stood when it came, beams for
// one particle lifetime and flies on out at the right edge. It takes every
// creature that touches its body or leaves its beam.

#include <cmath>

#include "game/Game.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/AreaBits.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/specials/Special.hpp"

namespace sprout::game {

namespace {

constexpr double kFlightY = 260.0;
// Closer to the target than this and the beam goes on.
constexpr double kWindow = 5.0;

bool is_creature_body(const engine::Area& area, const Thing* owner) {
    return owner && name_has(area.name(), "MyArea") && owner->is(Part::Creature);
}

}  // namespace

bool Special::beam_on() const {
    const engine::Area* beam = action_area();
    return beam && beam->enabled();
}

engine::ParticleEmitter* Special::beam_particles() const {
    return dynamic_cast<engine::ParticleEmitter*>(find_child_named("Effect"));
}

void Special::_set_start_pos() { position = {game().world.MinPos->position.x, kFlightY}; }

void Special::_set_start_action_area() {
    if (engine::Area* beam = action_area()) beam->set_enabled(false);
    darken_beam();
}

void Special::_move_start() {
    special_state = SpecialState::move_start;
    const engine::Node& creatures = *game().world.creatures;
    const int n = static_cast<int>(game().utils.things_named(creatures, "Creature").size());
    if (n == 0) {
        target_pos_x = _get_random_target_pos_x();
        return;
    }
    const auto i = static_cast<std::size_t>(random_.randi_range(0, n - 1));
    const engine::Node* child = i < creatures.child_count() ? creatures.child(i) : nullptr;
    const auto* thing = as_thing(child);
    target_pos_x = thing ? thing->position.x : _get_random_target_pos_x();
}

double Special::_get_random_target_pos_x() {
    const auto lo = static_cast<std::int64_t>(game().world.CreatureMinPos->position.x);
    const auto hi = static_cast<std::int64_t>(game().world.CreatureMaxPos->position.x);
    return static_cast<double>(random_.randi_range(lo, hi));
}

void Special::fly(double dt) {
    if (special_state != SpecialState::move_start && special_state != SpecialState::move_end) return;
    velocity.x += speed * dt;
    position += velocity;
    if (special_state == SpecialState::move_start && std::fabs(position.x - target_pos_x) < kWindow) _action();
}

void Special::_action() {
    special_state = SpecialState::action;
    engine::ParticleEmitter* particles = beam_particles();
    double lifetime = 0.0;
    if (particles) {
        particles->seed(game().seeds.next());
        particles->restart();
        lifetime = particles->settings.lifetime;
    }
    if (engine::Timer* t = action_timer()) t->start(lifetime);
    if (engine::Area* beam = action_area()) beam->set_enabled(true);
    light_beam();
    game().global.output_sound("effect_ufo");
}

void Special::_on_ActionTimer_timeout() { _move_end(); }

void Special::_move_end() {
    special_state = SpecialState::move_end;
    if (engine::Timer* t = action_timer()) t->stop();
    // Every creature still in the beam leaves it now, and with it the world.
    if (engine::Area* beam = action_area()) beam->set_enabled(false);
    darken_beam();
}

void Special::ufo_body_meets(engine::Area& other) {
    Thing* owner = as_thing(other.owner());
    if (!is_creature_body(other, owner)) return;
    owner->remove_at_frame_end();
    area_census::act();
}

void Special::beam_meets(engine::Area& other) {
    Thing* owner = as_thing(other.owner());
    if (!is_creature_body(other, owner) || owner->is(Part::Creature_Zombie_Monster)) return;
    auto* creature = as<Creature>(owner);
    if (!creature) return;
    creature->isUfo = true;
    creature->play("Idle");
    area_census::act();
}

void Special::beam_loses(engine::Area& other) {
    Thing* owner = as_thing(other.owner());
    if (!is_creature_body(other, owner)) return;
    owner->remove_at_frame_end();
    area_census::act();
}

// The cone of light under the saucer, drawn beside the beam's particles.
void Special::light_beam() {
    if (beam_light_) beam_light_->visible = true;
    if (beam_player_) beam_player_->play("Beam");
}

void Special::darken_beam() {
    if (beam_light_) beam_light_->visible = false;
    if (beam_player_) beam_player_->stop();
}

}  // namespace sprout::game
