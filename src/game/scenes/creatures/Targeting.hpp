#pragma once
// Who attacks whom: a table of name tests on the attacker and on the thing
// that comes within its reach.

#include <cstdint>
#include <string_view>

namespace sprout::game {

bool targeting_allows(std::string_view attacker, std::string_view owner);
// Every building a zombie batters: all but bonfires and building sites.
bool in_zombie_building_list(std::string_view owner);

// Which of the table's words a name contains. A thing works its marks out
// when it is named; the answers below are those of the name tests.
std::uint64_t targeting_marks(std::string_view name);
bool targeting_allows(std::uint64_t attacker_marks, std::uint64_t owner_marks);
bool in_zombie_building_list(std::uint64_t owner_marks);

}  // namespace sprout::game
