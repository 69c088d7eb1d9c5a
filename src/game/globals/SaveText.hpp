#pragma once
// The save file's text: one compact JSON object, its keys in the record's
// order. A whole-valued real goes out without a fraction ("720", not
// "720.0") while it is an exact integer, |x| < 2^53; any other real goes out
// in the shortest form that reads back to the same value.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.hpp"
#include "game/globals/Params.hpp"

namespace sprout::game {

using Json = nlohmann::ordered_json;

struct TileRecord {
    int tile_id = 0;
    int col = 0;
    int row = 0;
};

struct ThingRecord {
    std::string name;
    engine::Vec2 position;
    bool flip_h = false;
    Params params;
};

// The record's thing lists, in the order a save rebuilds them.
inline constexpr std::array<const char*, 4> kThingLists = {"creatures", "natures", "buildings_behind",
                                                           "buildings_front"};

// A save as it goes to the file: every key of the record in its order, and
// the world's lists, which are written at their keys' places in `fields`
// (the values there are not read). A list key `fields` lacks goes at the end.
struct WorldRecord {
    Json fields;
    std::vector<TileRecord> ground_tiles;
    std::array<std::vector<ThingRecord>, kThingLists.size()> things;
};

std::string save_text(const WorldRecord& record);
// Any other value, as the record's other keys are written.
std::string save_text(const Json& value);

}  // namespace sprout::game
