#pragma once
// Every building of the 19 kinds: sites, houses, public buildings, the
// bonfire and the barricades.

#include "engine/Random.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

class Building : public Thing {
public:
    using Thing::Thing;

    // Lights shine from 18:00 to 06:00, both ends included.
    void _toggle_light();
    void _show_or_hide_light(bool show);
    bool lights_shown() const;

protected:
    void _ready() override;
    void _on_clip_finished(std::string_view clip) override;

    engine::Random random_;
};

}  // namespace sprout::game
