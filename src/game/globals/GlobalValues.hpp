#pragma once
// World constants and the scene's fixed numbers.

#include "engine/DrawList.hpp"

namespace sprout::game {

inline constexpr double GROUND_POS = 448.0;
inline constexpr int TILE_1ST_POS = 28;
inline constexpr int TILE_2ND_POS = 29;
inline constexpr int TILE_3RD_POS = 30;
inline constexpr int TILE_4TH_POS = 31;

// Where creatures may be: one leaving these bounds leaves the world.
inline constexpr engine::Vec2 kCreatureMinPos{-540.0, -300.0};
inline constexpr engine::Vec2 kCreatureMaxPos{1580.0, 700.0};

inline constexpr double kTileSize = 16.0;
inline constexpr int kGroundFirstColumn = -40;
inline constexpr int kGroundLastColumn = 104;

// The time of day, in minutes from midnight.
inline constexpr double kDawn = 360.0;      // 06:00: lights off, the sky turns
inline constexpr double kMidday = 720.0;    // 12:00: the brightest
inline constexpr double kDusk = 1080.0;     // 18:00: lights on
inline constexpr double kMidnight = 1440.0; // 24:00, the next day's 00:00

using engine::kDefaultViewWidth;
using engine::kViewHeight;

inline constexpr const char* FILE_NAME = "game-data.json";
// The autosave slot beside it: same format, never the Save button's file.
inline constexpr const char* AUTOSAVE_FILE_NAME = "autosave.json";

}  // namespace sprout::game
