#pragma once
// The state of the current run that is never saved.

#include <array>
#include <string>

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
};

}  // namespace sprout::game
