#pragma once
// A weak reference to a node: resolves to nullptr once the node is destroyed.
// Things hold each other only through these.

#include "engine/Node.hpp"

namespace sprout::engine {

template <class T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node) : id_(node ? node->id() : NodeId{}) {}  // NOLINT: implicit by design

    T* get() const { return static_cast<T*>(NodeRegistry::resolve(id_)); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    NodeId id() const { return id_; }
    bool operator==(const NodeRef& o) const { return id_ == o.id_; }
    void reset() { id_ = {}; }

private:
    NodeId id_{};
};

}  // namespace sprout::engine
