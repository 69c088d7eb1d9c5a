#pragma once
// The guide's plate under the clock, in view units; its texts fit it in
// every language, on at most two lines (a platform test measures them).

#include "game/scenes/hud/PopupLayout.hpp"

namespace sprout::game {

inline constexpr double kGuideWidth = 600.0;
inline constexpr double kGuideHeight = 72.0;
inline constexpr double kGuideTop = 60.0;
inline constexpr double kGuideStepText = 16.0;
inline constexpr double kGuideTextLeft = 52.0;
inline constexpr double kGuideLineHeight = 1.15;
inline constexpr TextSlot kGuideText{24.0, kGuideWidth - kGuideTextLeft - 12.0, 2};

}  // namespace sprout::game
