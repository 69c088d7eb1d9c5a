#pragma once
// The save file's text: one compact JSON object, its keys in the record's
// order. A whole-valued real goes out without a fraction ("720", not
// "720.0") while it is an exact integer, |x| < 2^53; any other real goes out
// in the shortest form that reads back to the same value.

#include <string>

#include <nlohmann/json.hpp>

namespace sprout::game {

using Json = nlohmann::ordered_json;

std::string save_text(const Json& record);

}  // namespace sprout::game
