#pragma once
// Every plant of the 9 kinds.

#include "engine/Random.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

class Nature : public Thing {
public:
    using Thing::Thing;

    bool isDead = false;
    // Checks the ground under the plant; the terrain rules belong to the plant's life.
    void _check_env() {}

protected:
    void _ready() override;
    void _on_clip_finished(std::string_view clip) override;

    engine::Random random_;
};

}  // namespace sprout::game
