#pragma once
// Who attacks whom: a table of name tests on the attacker and on the thing
// that comes within its reach.

#include <string_view>

#include "game/globals/NameTest.hpp"

namespace sprout::game {

bool targeting_allows(const PartSet& attacker, const PartSet& owner);
inline bool targeting_allows(std::string_view attacker, std::string_view owner) {
    return targeting_allows(PartSet(attacker), PartSet(owner));
}
// Every building a zombie batters: all but bonfires and building sites.
inline constexpr Part kZombieBuildingList[] = {
    Part::Building_House,  Part::Building_Windmill,  Part::Building_Cafe,        Part::Building_Church,
    Part::Building_Statue, Part::Building_Tower,     Part::Building_HighTower,   Part::Building_FerrisWheel,
    Part::Building_Barricade,
};
bool in_zombie_building_list(const PartSet& owner);
inline bool in_zombie_building_list(std::string_view owner) { return in_zombie_building_list(PartSet(owner)); }

}  // namespace sprout::game
