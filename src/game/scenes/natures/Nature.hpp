#pragma once
// Every plant of the 9 kinds. A plant never moves: it checks the terrain
// under it, sends out animals, ages and heals once a second, and dies.

#include <string_view>

#include "engine/Random.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

class Nature : public Thing {
public:
    static constexpr Family kFamily = Family::Nature;
    Nature(Game& game, const KindInfo& kind) : Thing(game, kind, kFamily) {}

    bool isDead = false;

    // Checks the surface tile under the plant: it may die or turn into
    // another kind.
    void _check_env();
    // Whether _check_env would act now; asking changes nothing.
    bool env_would_change() const { return terrain_rule() >= 0; }
    void _damage() override;
    void _death() override;
    void _out_animal();
    void _idle() { play("Idle"); }

protected:
    void _ready() override;
    void _on_clip_finished(std::string_view clip) override;

private:
    void _start_animationOutTimer();
    void _start_lifespanTimer();
    void _on_AnimalOutTimer_timeout();
    void _on_LifespanTimer_timeout();
    void _on_DeathTimer_timeout() { remove_at_frame_end(); }
    void _turn_into(std::string_view kind_name);
    int terrain_rule() const;

    engine::Random random_;
    engine::Timer* animal_out_timer_ = nullptr;
    engine::Timer* lifespan_timer_ = nullptr;
    engine::Timer* death_timer_ = nullptr;
};

}  // namespace sprout::game
