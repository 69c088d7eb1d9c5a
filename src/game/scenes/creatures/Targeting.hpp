#pragma once
// Who attacks whom: a table of name tests on the attacker and on the thing
// that comes within its reach.

#include <string_view>

namespace sprout::game {

bool targeting_allows(std::string_view attacker, std::string_view owner);
// Every building a zombie batters: all but bonfires and building sites.
bool in_zombie_building_list(std::string_view owner);

}  // namespace sprout::game
