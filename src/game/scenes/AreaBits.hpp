#pragma once
// Who hears whom among the overlap areas: every area's category, and the
// categories its handlers listen for. A pair neither side listens for costs
// the overlap pass nothing, so each listen holds exactly what its handlers
// act on and no more. The tools' areas add their categories here.

#include <cstdint>

namespace sprout::game {

class Thing;
class Creature;

namespace area_bits {
inline constexpr std::uint32_t kCreatureBody = 1u << 0;
inline constexpr std::uint32_t kNatureBody = 1u << 1;
inline constexpr std::uint32_t kBuildingBody = 1u << 2;
inline constexpr std::uint32_t kSpecialBody = 1u << 3;
inline constexpr std::uint32_t kReach = 1u << 4;      // a creature's AttackArea
inline constexpr std::uint32_t kGate = 1u << 5;       // a building's door
inline constexpr std::uint32_t kAction = 1u << 6;     // a tool object's ActionArea
inline constexpr std::uint32_t kArrow = 1u << 7;
inline constexpr std::uint32_t kGround = 1u << 8;
inline constexpr std::uint32_t kSpursHumans = 1u << 9;  // every area of a lady, a nun, a guru
}  // namespace area_bits

// Gives the thing's areas their bits; called once it is named and ready.
void apply_area_bits(Thing& thing);
// What a creature's body listens for: an infected one hears every creature.
std::uint32_t body_listen(const Creature& creature);

// The census's probe (bench/census_bench.cpp): a handler that acts on the
// area it was told of says so. Only the benchmarks' build keeps the mark;
// in every other build it is nothing.
namespace area_census {
#ifdef SPROUT_AREA_CENSUS
inline bool acted = false;
inline void act() { acted = true; }
#else
inline void act() {}
#endif
}  // namespace area_census

}  // namespace sprout::game
