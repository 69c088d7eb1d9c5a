#pragma once
// The state of the current run that is never saved.

#include <array>
#include <string>
#include <string_view>

namespace sprout::game {

struct GlobalState {
    bool isSound = true;
    std::string active_menu;  // empty: no tool selected
    // The four creatures that stay locked on Android until an advert is watched.
    bool released_samurai = false;
    bool released_ogre = false;
    bool released_devil_rabbit = false;
    bool released_t_rex = false;

    // Only Android keeps the four locked until an advert is watched.
    void _toggle_released_item_by_os(std::string_view os) {
        if (os == "Android") return;
        released_samurai = released_ogre = released_devil_rabbit = released_t_rex = true;
    }
};

}  // namespace sprout::game
