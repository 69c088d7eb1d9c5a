#pragma once
// World constants and the scene's fixed numbers.

#include "engine/DrawList.hpp"

namespace sprout::game {

inline constexpr double GROUND_POS = 448.0;
inline constexpr int TILE_1ST_POS = 28;
inline constexpr int TILE_2ND_POS = 29;
inline constexpr int TILE_3RD_POS = 30;
inline constexpr int TILE_4TH_POS = 31;

inline constexpr double kTileSize = 16.0;
inline constexpr int kGroundFirstColumn = -40;
inline constexpr int kGroundLastColumn = 104;

using engine::kDefaultViewWidth;
using engine::kViewHeight;

inline constexpr const char* FILE_NAME = "game-data.json";

}  // namespace sprout::game
