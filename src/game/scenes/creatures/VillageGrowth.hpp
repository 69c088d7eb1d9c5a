#pragma once
// The construction ladder: what a finished building site becomes.

#include "engine/Node.hpp"
#include "engine/Random.hpp"

namespace sprout::game {

// Counts the buildings of `buildings_behind`; the first rung whose condition
// holds decides, with its draw made from `random`.
const char* construction_ladder(const engine::Node& buildings_behind, engine::Random& random);

}  // namespace sprout::game
