#pragma once
// The children of a node whose names contain a part, in child order, as a
// walk over the children finds them at that moment. A list is built by one
// walk the first time it is asked for, then kept by watching the node: a
// child that joins (always at the end) is appended if it matches, one that
// leaves is taken out; a rename has the list walked again when next asked.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.hpp"
#include "engine/NodeRef.hpp"

namespace sprout::game {

class NameIndex : public engine::ChildWatcher {
public:
    NameIndex() = default;
    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;
    ~NameIndex();

    const std::vector<engine::Node*>& matching(const engine::Node& parent, std::string_view part);

    void child_joined(engine::Node& child) override;
    void child_leaving(engine::Node& child) override;
    void child_renamed(engine::Node& child) override;

private:
    struct Entry {
        engine::NodeId parent;
        std::string part;
        std::vector<engine::Node*> nodes;
        bool stale = false;
    };
    void rebuild(Entry& entry, const engine::Node& parent) const;

    std::vector<Entry> entries_;
    std::vector<engine::NodeRef<const engine::Node>> watched_;
};

}  // namespace sprout::game
