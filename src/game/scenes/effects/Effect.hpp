#pragma once
// A particle effect: the dust of a fallen building and the blast of a bomb.
// It emits for one particle lifetime and then leaves the world.

#include "engine/Particles.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

inline constexpr engine::Color kDustColor{0.7, 0.6, 0.2, 0.5};

class Effect : public Thing {
public:
    static constexpr Family kFamily = Family::Effect;
    Effect(Game& game, const KindInfo& kind) : Thing(game, kind, kFamily) {}
    engine::ParticleEmitter* emitter() const { return find_child_of_type<engine::ParticleEmitter>(); }
    engine::Color tint() const;

protected:
    void _ready() override;
};

}  // namespace sprout::game
