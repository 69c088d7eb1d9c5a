#pragma once
// Every tool object the player drops: terrain and water drops, the
// speed-up and hunger drops, the bomb, the UFO and the two viruses.

#include "game/scenes/Thing.hpp"

namespace sprout::game {

class Special : public Thing {
public:
    using Thing::Thing;

protected:
    void _ready() override;
};

}  // namespace sprout::game
