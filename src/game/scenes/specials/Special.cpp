#include "game/scenes/specials/Special.hpp"

#include "engine/AnimationPlayer.hpp"
#include "game/Game.hpp"
#include "game/scenes/specials/SpecialKinds.hpp"

namespace sprout::game {

namespace {

// The fall gains this many units per step for every second of a step.
constexpr double kFallGrowth = 8.0;

}  // namespace

void Special::_ready() {
    Thing::_ready();
    ufo_ = is(Part::Special_UFO);
    random_ = game().seeds.make_random();

    const engine::NodeId me = id();
    if (engine::Area* action = action_area()) {
        action->area_entered.connect(me, [this](engine::Area& a) { _on_ActionArea_area_entered(a); });
        action->area_exited.connect(me, [this](engine::Area& a) { _on_ActionArea_area_exited(a); });
    }
    if (engine::Area* body = area("MyArea")) {
        body->area_entered.connect(me, [this](engine::Area& a) { _on_MyArea_area_entered(a); });
    }
    if (ufo_ && action_timer()) action_timer()->timeout.connect(me, [this] { _on_ActionTimer_timeout(); });

    // Once: a tool object is gone long before the light changes much.
    _set_modulate();
    if (ufo_) {
        hang_beam_light();
        _set_start_pos();
        _set_start_action_area();
        _move_start();
    } else {
        special_state = SpecialState::move_start;
    }
    play("Idle");
    set_physics_processing(true);
}

// Drawn over the saucer's particles, and lit only while the beam shines.
void Special::hang_beam_light() {
    const engine::SpriteSheetData& sheet = game().scene.sheet();
    auto* light = add(std::make_unique<engine::Sprite>("BeamLight", &sheet, sheet.find_sprite(kBeamLightSprite)));
    light->position = kBeamLightAt;
    light->visible = false;
    beam_light_ = light;
    beam_player_ = add(std::make_unique<engine::AnimationPlayer>("BeamPlayer", light));
}

void Special::_physics_process(double dt) {
    if (ufo_) {
        fly(dt);
    } else {
        fall(dt);
    }
    leave_at_edges();
}

void Special::fall(double dt) {
    velocity.y += kFallGrowth * dt;
    position += velocity;
}

void Special::leave_at_edges() {
    const double x = position.x;
    if (x > game().world.MinPos->position.x && x < game().world.MaxPos->position.x) return;
    gone_ = true;
    remove_at_frame_end();
}

void Special::_on_MyArea_area_entered(engine::Area& other) {
    if (gone_) return;
    if (ufo_) {
        ufo_body_meets(other);
        return;
    }
    if (!acted_) drop_meets(other);
}

void Special::_on_ActionArea_area_entered(engine::Area& other) {
    if (gone_) return;
    if (ufo_) {
        beam_meets(other);
        return;
    }
    if (is(Part::Special_Bomb)) bomb_meets(other);
}

void Special::_on_ActionArea_area_exited(engine::Area& other) {
    if (gone_ || !ufo_) return;
    beam_loses(other);
}

}  // namespace sprout::game
