#pragma once
// Every tool object the player drops or sends: the water and terrain drops,
// the four creature drops, the bomb and the UFO. All but the UFO fall
// straight down, faster and faster, until they meet what they act on.

#include <optional>
#include <span>
#include <string_view>

#include "engine/Overlap.hpp"
#include "engine/Particles.hpp"
#include "engine/Random.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

// Only the UFO reads it.
enum class SpecialState { move_start, action, move_end };

class Special : public Thing {
public:
    static constexpr Family kFamily = Family::Special;
    Special(Game& game, const KindInfo& kind) : Thing(game, kind, kFamily) {}

    // The displacement of one fixed step, kept from step to step.
    engine::Vec2 velocity{};
    // How fast the UFO's step grows, in units per step per second.
    double speed = 3.0;
    double target_pos_x = 0.0;
    std::optional<SpecialState> special_state;

    bool is_ufo() const { return ufo_; }
    bool beam_on() const;

    // One cell of the column under `at` (only its x counts) becomes the
    // terrain `word` ("Soil", "Sand", "Meadow", "Snow" or "Brick"); the tool
    // object that asked is removed either way.
    void _change_ground(std::string_view word, engine::Vec2 at);
    void _plant_by_water();

    void _set_modulate() { tint_by_datetime(); }
    void _set_start_pos();
    void _set_start_action_area();
    void _move_start();
    void _move_end();
    void _action();
    double _get_random_target_pos_x();

    // A drop's row: what it meets, and what it does to it then.
    struct Reaction {
        enum class Meets { ground, bonfire, creature };
        Part drop;
        Meets what;
        std::optional<Part> owner_has;
        std::optional<Part> owner_lacks;
        void (Special::*act)(Thing* owner);
    };
    static std::span<const Reaction> reactions();

    void _on_MyArea_area_entered(engine::Area& other);
    void _on_ActionArea_area_entered(engine::Area& other);
    void _on_ActionArea_area_exited(engine::Area& other);
    void _on_ActionTimer_timeout();

protected:
    void _ready() override;
    void _physics_process(double dt) override;

private:
    void fly(double dt);
    void fall(double dt);
    void leave_at_edges();

    // What a drop does to the area it meets, by its reaction table.
    void drop_meets(engine::Area& other);
    // Drop reactions (each removes the drop).
    void grow_by_water(Thing* owner);
    void put_out(Thing* owner);
    void lay_soil(Thing* owner);
    void lay_sand(Thing* owner);
    void lay_meadow(Thing* owner);
    void lay_snow(Thing* owner);
    void lay_brick(Thing* owner);
    void vanish(Thing* owner);
    void speed_up(Thing* owner);
    void make_hungry(Thing* owner);
    void infect(Thing* owner);
    void zombify(Thing* owner);

    void bomb_meets(engine::Area& other);
    void explode();
    void ufo_body_meets(engine::Area& other);
    void beam_meets(engine::Area& other);
    void beam_loses(engine::Area& other);
    void hang_beam_light();
    void light_beam();
    void darken_beam();

    engine::Area* action_area() const { return area("ActionArea"); }
    engine::ParticleEmitter* beam_particles() const;
    engine::Timer* action_timer() const { return timer("ActionTimer"); }

    engine::Random random_;
    // The UFO's cone of light and its clip player, hung at its start.
    engine::Node* beam_light_ = nullptr;
    engine::AnimationPlayer* beam_player_ = nullptr;
    bool ufo_ = false;
    // Past a side edge: it leaves at the end of the frame and acts on nothing.
    bool gone_ = false;
    // A drop acts once, on whichever of its targets it meets first; the bomb
    // explodes once.
    bool acted_ = false;
};

}  // namespace sprout::game
