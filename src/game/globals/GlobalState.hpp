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
    bool isReleasedSamurai = false;
    bool isReleasedOgre = false;
    bool isReleasedDevilRabbit = false;
    bool isReleasedTRex = false;

    void release_all() { isReleasedSamurai = isReleasedOgre = isReleasedDevilRabbit = isReleasedTRex = true; }
    // Only Android keeps the four locked until an advert is watched.
    void _toggle_released_item_by_os(std::string_view os) {
        if (os != "Android") release_all();
    }
};

}  // namespace sprout::game
