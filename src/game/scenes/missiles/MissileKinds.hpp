#pragma once
// The arrow: its own area and how long it lies about.

#include "game/globals/KindInfo.hpp"

namespace sprout::game {

// Not a body: no creature ever collects an arrow as a target.
inline constexpr AreaRow kArrowAreas[] = {{"ArrowArea", Box::body}};
inline constexpr TimerRow kArrowTimers[] = {{"DisappearTimer", 6.0}};

inline constexpr KindInfo kMissileKinds[] = {
    {.name = "Missile_Arrow",
     .family = Family::Missile,
     .body = {-12, -3, 24, 6},
     .areas = kArrowAreas,
     .timers = kArrowTimers},
};

}  // namespace sprout::game
