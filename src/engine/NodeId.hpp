#pragma once
// Generational ids: a handle is {index, generation}; a stale handle reads as
// "gone" instead of pointing at freed memory.

#include <cstdint>
#include <vector>

namespace sprout::engine {

class Node;

struct NodeId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live node
    constexpr bool operator==(const NodeId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

// Every node registers itself for its whole lifetime. One registry serves
// the process: the game runs on one thread.
class NodeRegistry {
public:
    static NodeId add(Node* node);
    static void remove(NodeId id);
    static Node* resolve(NodeId id);
    static std::size_t live_count();

private:
    struct Slot {
        Node* node = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<std::uint32_t>& free_slots();
};

}  // namespace sprout::engine
