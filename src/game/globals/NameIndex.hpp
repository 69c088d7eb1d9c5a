#pragma once
// The children of a node whose names contain a part, in child order, as a
// walk over the children finds them. The walk is kept until the children
// change (one joins, leaves or is renamed), so asking again and again in a
// busy frame costs one walk, and every answer is the walk's answer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.hpp"

namespace sprout::game {

class NameIndex {
public:
    const std::vector<engine::Node*>& matching(const engine::Node& parent, std::string_view part);

private:
    struct Entry {
        const engine::Node* parent;
        std::string part;
        std::uint64_t stamp;
        std::vector<engine::Node*> nodes;
    };
    std::vector<Entry> entries_;
};

}  // namespace sprout::game
