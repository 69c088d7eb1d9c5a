#pragma once
// The state of the current run that is never saved.

#include <string>
#include <string_view>

namespace sprout::game {

struct GlobalState {
    bool isSound = true;
    std::string active_menu;  // empty: no tool selected
    // The four creatures that stay locked on Android until an advert is watched.
    // A flag never returns to false during a run.
    bool released_samurai = false;
    bool released_ogre = false;
    bool released_devil_rabbit = false;
    bool released_t_rex = false;

    void release_all() { released_samurai = released_ogre = released_devil_rabbit = released_t_rex = true; }
    // Only Android locks them; everywhere else they are there from the start.
    void _toggle_released_item_by_os(std::string_view os_name) {
        if (os_name != "Android") release_all();
    }
};

}  // namespace sprout::game
