/*
 * Seeds and starts an effect's emitter when the effect becomes ready, then sets a timer that
 * removes it after one particle lifetime.
 */
#include "game/scenes/effects/Effect.hpp"

#include "game/Game.hpp"

namespace sprout::game {

engine::Color Effect::tint() const {
    const engine::ParticleEmitter* e = emitter();
    return e ? e->modulate : engine::kWhite;
}

void Effect::_ready() {
    Thing::_ready();
    engine::ParticleEmitter* e = emitter();
    if (!e) return;
    if (is("Effect_Dust")) {
        e->modulate = kDustColor;
        // The dust colour is set first because this call receives the emitter's colour.
        game().utils.change_modulate_by_datetime(name(), e->modulate);
    }
    e->seed(game().seeds.next());
    e->set_emitting(true);
    engine::Timer* t = timer("EffectTimer");
    t->timeout.connect(id(), [this] { remove_at_frame_end(); });
    t->start(e->settings.lifetime);
}

}  // namespace sprout::game
