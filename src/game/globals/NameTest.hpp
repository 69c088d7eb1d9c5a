#pragma once
// Every question about a thing's kind is a substring test on its name.

#include <string_view>

namespace sprout::game {

inline bool name_has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

}  // namespace sprout::game
