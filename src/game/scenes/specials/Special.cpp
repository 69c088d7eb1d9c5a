#include "game/scenes/specials/Special.hpp"

#include <vector>

#include "engine/AnimationPlayer.hpp"
#include "game/Game.hpp"
#include "game/scenes/AreaBits.hpp"
#include "game/scenes/specials/SpecialKinds.hpp"

namespace sprout::game {

namespace {

// The fall gains this many units per step for every second of a step.
constexpr double kFallGrowth = 8.0;

constexpr Roles kBody = roles_of(Role::body);
constexpr Listener kUfoBody{Family::Special, Role::body, Part::Special_UFO};
constexpr Listener kBeam{Family::Special, Role::action, Part::Special_UFO};
constexpr Listener kBlast{Family::Special, Role::action, Part::Special_Bomb, {Part::Special_UFO}};
constexpr Hearing kToolHearing[] = {
    // The saucer takes every creature it touches; its beam lifts all but
    // the monster, and takes every creature that leaves it.
    {kUfoBody, {.roles = kBody, .has = Part::Creature}},
    {kBeam, {.roles = kBody, .has = Part::Creature, .lacks = {Part::Creature_Zombie_Monster}}},
    {kBeam, {.roles = kBody, .has = Part::Creature}},
    // The bomb kills what it falls past and explodes on the ground.
    {kBlast, {.roles = kBody, .has = Part::Creature, .lacks = {Part::Creature_Zombie_Monster}}},
    {kBlast, {.has = Part::Nature}},
    {kBlast, {.has = Part::Building}},
    {kBlast, {.roles = roles_of(Role::ground)}},
};

// A drop's body acts by its reaction table; the UFO's never does.
Hearing drop_hearing(const Special::Reaction& row) {
    const Listener drop{Family::Special, Role::body, row.drop, {Part::Special_UFO}};
    switch (row.what) {
        case Special::Reaction::Meets::ground: return {drop, {.roles = roles_of(Role::ground)}};
        case Special::Reaction::Meets::bonfire: return {drop, {.has = Part::Building_Bonfire}};
        case Special::Reaction::Meets::creature: break;
    }
    return {drop, {.roles = kBody, .has = row.owner_has, .lacks = {row.owner_lacks, std::nullopt, std::nullopt}}};
}

}  // namespace

std::span<const Hearing> special_hearing() {
    static const std::vector<Hearing> rows = [] {
        std::vector<Hearing> out(std::begin(kToolHearing), std::end(kToolHearing));
        for (const Special::Reaction& row : Special::reactions()) out.push_back(drop_hearing(row));
        return out;
    }();
    return rows;
}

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
