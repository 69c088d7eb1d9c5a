#pragma once
// The construction ladder: what a finished building site becomes.

#include <optional>

#include "engine/Node.hpp"
#include "engine/Random.hpp"

namespace sprout::game {

// Counts the buildings of `buildings_behind`; the first rung whose condition
// holds decides, with its draw made from `random`.
const char* construction_ladder(const engine::Node& buildings_behind, engine::Random& random);

class Thing;
// The points at which a building site or a house becomes its next stage;
// nothing for a building that never changes.
std::optional<double> next_stage_at(const Thing& building);

}  // namespace sprout::game
