#pragma once
// The nodes of one frame pass (per-frame update or fixed step), kept in tree
// order: parents before children, siblings in the order they joined. The
// pass walks this list instead of the tree, so a frame reads only the nodes
// that have something to do. Each node is filed under its path from the root
// (the join numbers of it and its ancestors), which fixes its place without
// reading any other node.

#include <cstdint>
#include <limits>
#include <vector>

namespace sprout::engine {

class Node;

class HookList {
public:
    void insert(Node& node);
    void remove(Node& node);

    // Calls `call` on each node in tree order. Nodes inserted during the
    // walk are called in this walk when they come after the current one;
    // removed ones are not called.
    template <class F>
    void run(F&& call) {
        for (cursor_ = 0; cursor_ < nodes_.size(); ++cursor_) {
            if (Node* n = nodes_[cursor_]) call(*n);
        }
        cursor_ = kIdle;
        if (holes_ > 0) compact();
    }

private:
    // An ancestor's path is a prefix of its descendants', so it sorts first.
    using Path = std::vector<std::uint32_t>;
    static Path path_of(const Node& node);
    void compact();

    static constexpr std::size_t kIdle = std::numeric_limits<std::size_t>::max();
    std::vector<Path> paths_;   // sorted; holes keep their path
    std::vector<Node*> nodes_;  // beside paths_, null for a hole
    std::size_t holes_ = 0;
    std::size_t cursor_ = kIdle;
};

}  // namespace sprout::engine
