#pragma once
// Sizes of the population counter and panel, in view units; their texts
// fit these in every language (a platform test measures them).

#include "game/scenes/hud/PopupLayout.hpp"

namespace sprout::game {

inline constexpr double kPopText = 16.0;
inline constexpr double kPopPad = 8.0;
inline constexpr double kCounterGroup = 64.0;
inline constexpr double kCounterWidth = 3 * kCounterGroup + 8.0;
inline constexpr double kCounterHeight = 40.0;

// Three game days of minutes, a column every 20 minutes.
inline constexpr int kMinutesPerColumn = 20;
inline constexpr int kColumnsPerDay = 24 * 60 / kMinutesPerColumn;
inline constexpr int kChartColumns = 3 * kColumnsPerDay;
inline constexpr double kColumnWidth = 2.0;
inline constexpr double kChartLeft = 48.0;
inline constexpr double kChartTop = 40.0;
inline constexpr double kChartHeight = 150.0;
inline constexpr double kPopPanelWidth = kChartLeft + kChartColumns * kColumnWidth + 16.0;
inline constexpr double kPopPanelHeight = kChartTop + kChartHeight + 44.0;
inline constexpr double kLegendGroup = (kPopPanelWidth - 2 * kPopPad) / 3.0;

inline constexpr TextSlot kPopTitle{kPopText, kPopPanelWidth - 2 * kPopPad, 1};
inline constexpr TextSlot kPopLegend{kPopText, kLegendGroup - 20.0, 1};

}  // namespace sprout::game
