#pragma once
// The state of the current run that is never saved.

#include <array>
#include <string>

namespace sprout::game {

struct GlobalState {
    bool isSound = true;
    std::string active_menu;  // empty: no tool selected
    // The four creatures that stay locked on Android until an advert is watched.
    bool released_samurai = false;
    bool released_ogre = false;
    bool released_devil_rabbit = false;
    bool released_t_rex = false;
};

}  // namespace sprout::game
