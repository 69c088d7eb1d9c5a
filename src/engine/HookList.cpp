/*
 * Keeps hooked nodes in tree order, in two parallel arrays sorted by each node's path of join
 * numbers from the root. Removal leaves a null hole, so indexes hold steady during a walk; compact
 * closes the holes when no walk is on.
 */
#include "engine/HookList.hpp"

#include <algorithm>
#include <utility>

#include "engine/Node.hpp"

namespace sprout::engine {

HookList::Path HookList::path_of(const Node& node) {
    std::size_t depth = 0;
    for (const Node* n = &node; n->parent(); n = n->parent()) ++depth;
    Path path(depth);
    // Filled from the back, as the climb goes from node to root.
    for (const Node* n = &node; n->parent(); n = n->parent()) path[--depth] = n->join_number();
    return path;
}

void HookList::insert(Node& node) {
    Path path = path_of(node);
    const auto at = static_cast<std::size_t>(std::lower_bound(paths_.begin(), paths_.end(), path) - paths_.begin());
    if (at < paths_.size() && paths_[at] == path) {
        // The hole it left when its hook went off: it takes its place back.
        if (!nodes_[at]) --holes_;
        nodes_[at] = &node;
        return;
    }
    paths_.insert(paths_.begin() + static_cast<std::ptrdiff_t>(at), std::move(path));
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at), &node);
    // Keeps the cursor on the same entry after the shift.
    if (cursor_ != kIdle && at <= cursor_) ++cursor_;
}

void HookList::remove(Node& node) {
    // The path comes from the parents, so the node must still be attached.
    const Path path = path_of(node);
    const auto it = std::lower_bound(paths_.begin(), paths_.end(), path);
    if (it == paths_.end() || *it != path) return;
    Node*& slot = nodes_[static_cast<std::size_t>(it - paths_.begin())];
    if (slot != &node) return;
    slot = nullptr;
    ++holes_;
    // With 800 slots, the 165th hole triggers this.
    if (cursor_ == kIdle && holes_ > 64 + nodes_.size() / 8) compact();
}

void HookList::compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (!nodes_[i]) continue;
        if (kept != i) paths_[kept] = std::move(paths_[i]);
        nodes_[kept++] = nodes_[i];
    }
    paths_.resize(kept);
    nodes_.resize(kept);
    holes_ = 0;
}

}  // namespace sprout::engine
