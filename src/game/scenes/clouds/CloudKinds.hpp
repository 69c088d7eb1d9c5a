#pragma once
// The 2 cloud kinds: a sprite that drifts, no clips, no areas.

#include "game/globals/KindInfo.hpp"

namespace sprout::game {

inline constexpr KindInfo kCloudKinds[] = {
    {.name = "Cloud_1", .family = Family::Cloud, .has_clips = false},
    {.name = "Cloud_2", .family = Family::Cloud, .has_clips = false},
};

}  // namespace sprout::game
