/*
 * Caches, per parent id and name part, the children that match, and keeps those lists right
 * through the parent's watcher calls. matching makes or refreshes a list, child_joined and
 * child_leaving edit it, and child_renamed only marks it stale, so that the next matching walks
 * the children again.
 */
#include "game/globals/NameIndex.hpp"

#include <algorithm>

#include "game/globals/NameTest.hpp"

namespace sprout::game {

NameIndex::~NameIndex() {
    for (const auto& ref : watched_) {
        // The node may be gone by now, or watched by someone else; only our own watch is removed.
        if (const engine::Node* n = ref.get(); n && n->child_watcher() == this) n->set_child_watcher(nullptr);
    }
}

void NameIndex::rebuild(Entry& entry, const engine::Node& parent) const {
    entry.nodes.clear();
    for (const auto& c : parent.children()) {
        if (name_has(c->name(), entry.part)) entry.nodes.push_back(c.get());
    }
    entry.stale = false;
}

const std::vector<engine::Node*>& NameIndex::matching(const engine::Node& parent, std::string_view part) {
    for (Entry& e : entries_) {
        if (e.parent != parent.id() || e.part != part) continue;
        if (e.stale) rebuild(e, parent);
        return e.nodes;
    }
    if (parent.child_watcher() != this) {
        parent.set_child_watcher(this);
        watched_.emplace_back(&parent);
    }
    // Growing entries_ may move the entries, so a list reference from an earlier call must not be
    // used after this.
    Entry& e = entries_.emplace_back(Entry{parent.id(), std::string(part), {}, false});
    rebuild(e, parent);
    return e.nodes;
}

void NameIndex::child_joined(engine::Node& child) {
    const engine::NodeId parent = child.parent()->id();
    for (Entry& e : entries_) {
        if (e.parent == parent && !e.stale && name_has(child.name(), e.part)) e.nodes.push_back(&child);
    }
}

void NameIndex::child_leaving(engine::Node& child) {
    const engine::NodeId parent = child.parent()->id();
    for (Entry& e : entries_) {
        if (e.parent != parent || e.stale || !name_has(child.name(), e.part)) continue;
        // Leavers are mostly the older children, near the front.
        const auto it = std::find(e.nodes.begin(), e.nodes.end(), &child);
        if (it != e.nodes.end()) e.nodes.erase(it);
    }
}

void NameIndex::child_renamed(engine::Node& child) {
    const engine::NodeId parent = child.parent()->id();
    for (Entry& e : entries_) {
        // Walked again rather than edited, since a new match may belong in the middle of the list.
        if (e.parent == parent) e.stale = true;
    }
}

}  // namespace sprout::game
