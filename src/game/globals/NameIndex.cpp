#include "game/globals/NameIndex.hpp"

#include "game/globals/NameTest.hpp"

namespace sprout::game {

const std::vector<engine::Node*>& NameIndex::matching(const engine::Node& parent, std::string_view part) {
    Entry* entry = nullptr;
    for (Entry& e : entries_) {
        if (e.parent == &parent && e.part == part) entry = &e;
    }
    if (!entry) entry = &entries_.emplace_back(Entry{&parent, std::string(part), 0, {}});
    if (entry->stamp == parent.children_stamp()) return entry->nodes;
    entry->stamp = parent.children_stamp();
    entry->nodes.clear();
    for (const auto& c : parent.children()) {
        if (name_has(c->name(), part)) entry->nodes.push_back(c.get());
    }
    return entry->nodes;
}

}  // namespace sprout::game
