#pragma once
// An archer's arrow.

#include "engine/NodeRef.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

class Missile : public Thing {
public:
    using Thing::Thing;
    engine::NodeRef<Thing> attacker;
    engine::Vec2 velocity{};
    double mass = 1.0;
};

}  // namespace sprout::game
