#pragma once
// Who hears whom among the overlap areas. Each family keeps, beside its
// handlers, rows of what they act on: a listening area of one of its kinds
// and the group of areas it acts on (the targeting table's prey, a door,
// the ground a drop lands on, ...). Every distinct group is one category
// bit; an area's category holds the bits of every group it belongs to, its
// listen the bits of every group its handlers act on. So a pair is held only
// where a handler of one side acts on the other, and a pair neither side
// listens for costs the overlap pass nothing.
//
// Pairs no handler acts on that stay held: an infected body and its own
// reach (areas of one owner see each other), and those a moment's state
// cuts short (an arrow whose archer is gone, a UFO past the edge). A drop
// that has acted stops listening.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "game/globals/KindInfo.hpp"
#include "game/globals/NameTest.hpp"

namespace sprout::game {

class Thing;
class Creature;

// An area's part in its thing, by the area's name.
enum class Role : std::uint8_t { body, reach, gate, action, arrow, ground };
using Roles = std::uint8_t;
constexpr Roles roles_of(Role r) { return static_cast<Roles>(1u << static_cast<unsigned>(r)); }
inline constexpr Roles kAnyRole = 0x3f;

// A group of areas a handler acts on: of one of `roles`, on an owner whose
// name holds `has` (when given), none of `lacks`, and one of `one_of` when
// that is not empty; `door`: only a door its building sends humans out of.
struct Heard {
    Roles roles = kAnyRole;
    std::optional<Part> has = {};
    std::array<std::optional<Part>, 3> lacks = {};
    std::span<const Part> one_of = {};
    bool door = false;

    constexpr bool operator==(const Heard& o) const {
        return roles == o.roles && has == o.has && lacks == o.lacks && one_of.data() == o.one_of.data() &&
               one_of.size() == o.one_of.size() && door == o.door;
    }
};

// The areas that act: the `role` area of a thing of `family` whose name
// holds `has` (when given) and none of `lacks`; `infected`: only while it
// carries the virus.
struct Listener {
    Family family;
    Role role;
    std::optional<Part> has = {};
    std::array<std::optional<Part>, 3> lacks = {};
    bool infected = false;
};

struct Hearing {
    Listener listener;
    Heard heard;
};

// Each family's rows, beside its handlers.
std::span<const Hearing> targeting_hearing();  // creatures/Targeting.cpp, from the targeting table
std::span<const Hearing> creature_hearing();   // creatures/Creature.cpp: bodies
std::span<const Hearing> special_hearing();    // specials/Special.cpp: drops, the bomb, the UFO
std::span<const Hearing> missile_hearing();    // missiles/Missile.cpp: the arrow

namespace area_bits {
// The ground's group is the first; the others follow from the rows.
inline constexpr std::uint32_t kGround = 1u << 0;
}  // namespace area_bits

// Gives the thing's areas their bits; called once it is named and ready.
void apply_area_bits(Thing& thing);
// What a creature's body listens for now: an infected one hears more.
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
