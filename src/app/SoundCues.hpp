#pragma once
// The sound cues every front end loads before the game starts: the game
// names them, but it needs its audio first (tools/sfxgen makes the same list).

#include <string>
#include <vector>

namespace sprout::app {

inline const std::vector<std::string> kSoundCues = {
    "click", "click_save", "click_ufo", "click_earthquake", "human", "human_lady", "zombie", "effect_add",
    "effect_building_death", "effect_explosion", "effect_ufo", "ambience_day", "ambience_night"};

}  // namespace sprout::app
