#pragma once
// A cloud drifting to the right across the sky layer until it passes MaxPos.

#include "engine/Random.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

class Cloud : public Thing {
public:
    static constexpr Family kFamily = Family::Cloud;
    Cloud(Game& game, const KindInfo& kind) : Thing(game, kind, kFamily) {}
    double speed = 0.0;

protected:
    void _ready() override;
    void _physics_process(double dt) override;

private:
    void tint();
    engine::Random random_;
};

}  // namespace sprout::game
