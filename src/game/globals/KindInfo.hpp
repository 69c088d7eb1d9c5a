#pragma once
// The catalogue's data about one kind: what its prototype is made of.
// Boxes are in world units relative to the thing's position, which is the
// bottom centre of its sprite (feet on the ground line) for creatures,
// plants and buildings, and the centre for tool objects.

#include <string_view>

#include "engine/Math.hpp"

namespace sprout::game {

enum class Family;

struct KindInfo {
    std::string_view name;   // the kind name, also the prototype's name
    std::string_view entry;  // the catalogue entry: lower case, words split by "_"
    Family family;
    engine::Rect body;       // MyArea (a missile's own area)
    engine::Rect reach;      // AttackArea, GateArea or ActionArea; empty when the kind has none
};

}  // namespace sprout::game
