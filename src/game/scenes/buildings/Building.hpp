#pragma once
// Every building of the 19 kinds: sites, houses, public buildings, the
// bonfire and the barricades. Buildings do not move; they light their
// windows at night, send humans out of their gate, take blows and crumble.

#include <string_view>

#include "engine/Random.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

class Building : public Thing {
public:
    static constexpr Family kFamily = Family::Building;
    Building(Game& game, const KindInfo& kind) : Thing(game, kind, kFamily) {}

    // Lights shine from 18:00 to 06:00, both ends included.
    void _toggle_light();
    void _show_or_hide_light(bool show);
    bool lights_shown() const;

    void _damage() override;
    void _death() override;
    void _out_human();

    // Houses, the cafe, the church and the tower (not the high tower).
    bool sends_out_humans() const;
    // Where sent-out humans appear: the building's x plus the gate's offset.
    double gate_x() const;

    // Its lights follow the time of day too.
    void _on_HUD_signal_change_things_modulate() override;

protected:
    void _ready() override;
    void _on_clip_finished(std::string_view clip) override;

private:
    void _on_OutHumanTimer_timeout();
    void start_flames();

    engine::Random random_;
};

}  // namespace sprout::game
