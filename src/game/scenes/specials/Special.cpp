#include "game/scenes/specials/Special.hpp"

namespace sprout::game {

void Special::_ready() {
    Thing::_ready();
    play("Idle");
}

}  // namespace sprout::game
