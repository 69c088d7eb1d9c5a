#pragma once
// An archer's arrow: launched once, it flies in an arc under gravity, turns
// along its flight and hurts the first creature that is not a human.

#include "engine/NodeRef.hpp"
#include "engine/Overlap.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

class Creature;

// Down, and strong enough that an arrow at a target 200-400 units away
// comes down near it at time scale 1.
inline constexpr engine::Vec2 kArrowGravity{0.0, 72.0};

class Missile : public Thing {
public:
    static constexpr Family kFamily = Family::Missile;
    Missile(Game& game, const KindInfo& kind) : Thing(game, kind, kFamily) {}

    engine::NodeRef<Creature> attacker;
    double mass = 0.18;
    bool isLaunched = false;
    engine::Vec2 velocity{};
    engine::Vec2 gravity = kArrowGravity;

    void launch(engine::Vec2 initial_velocity);
    // Radians, along the flight.
    double rotation() const { return rotation_; }

protected:
    void _ready() override;
    void _process(double dt) override;

private:
    void _start_disappearTimer();
    void _on_Self_area_entered(engine::Area& other);

    double rotation_ = 0.0;
};

}  // namespace sprout::game
