#pragma once
// The worlds more than one benchmark steps, built once per run and kept, so
// that repetitions measure successive stretches of the same world instead
// of paying for its construction again.

#include <cstdint>

#include "BenchWorld.hpp"

namespace sprout::bench {

// A daytime village of `things` on the one strip, settled and warmed up.
BenchWorld& day_village(int things);

// The crowd a player makes by placing day creatures along the strip until
// the world holds `things`, walking (crowd_bench.cpp).
BenchWorld& crowd_village(int things);

// Heap allocations made by the process so far (operator new calls).
std::uint64_t heap_allocations();

// Frames every stepped world runs before it is measured: clips of the
// spawn end, timers spread out, and the creatures out walking and meeting,
// which is what a village costs from then on (a step costs less than half
// as much in the first second, while most still stand idle).
inline constexpr int kWarmFrames = 240;

}  // namespace sprout::bench
