#pragma once
// A cloud drifting across the sky layer.

#include "game/scenes/Thing.hpp"

namespace sprout::game {

class Cloud : public Thing {
public:
    using Thing::Thing;
    double speed = 0.0;

protected:
    void _ready() override {
        Thing::_ready();
        play("Idle");
    }
};

}  // namespace sprout::game
