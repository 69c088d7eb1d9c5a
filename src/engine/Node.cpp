/*
 * Implements node ownership, tree membership and the registry behind weak node ids. A parent owns
 * its children through unique_ptr, while the registry maps each id to a live address for as long
 * as the node exists. add_child links a node first, then takes its whole subtree into the tree and
 * only then readies it; detach runs the reverse, leaving the tree before the link to the parent is
 * cut. Five hook flags are kept on the node itself, so they survive outside a tree and are filed
 * in the tree's lists on entry.
 */
#include "engine/Node.hpp"

#include <algorithm>
#include <cassert>

#include "engine/SceneTree.hpp"

namespace sprout::engine {

namespace {
bool contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}
}  // namespace

// --- registry ---------------------------------------------------------------

std::vector<NodeRegistry::Slot>& NodeRegistry::slots() {
    static std::vector<Slot> s(1);  // slot 0 is never used
    return s;
}

std::vector<std::uint32_t>& NodeRegistry::free_slots() {
    static std::vector<std::uint32_t> f;
    return f;
}

NodeId NodeRegistry::add(Node* node) {
    auto& s = slots();
    auto& f = free_slots();
    std::uint32_t index = 0;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.push_back({});
    }
    s[index].node = node;
    return {index, s[index].generation};
}

void NodeRegistry::remove(NodeId id) {
    auto& s = slots();
    // A stale or repeated remove stops here; otherwise it would free a slot that another node may
    // already hold.
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].node = nullptr;
    // Bumping the generation kills old ids: after {5, 1} is removed, slot 5 is handed out as {5,
    // 2} and {5, 1} resolves to null. A wrap skips 0, which marks an empty id.
    if (++s[id.index].generation == 0) s[id.index].generation = 1;
    free_slots().push_back(id.index);
}

Node* NodeRegistry::resolve(NodeId id) {
    const auto& s = slots();
    if (id.index == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.node : nullptr;
}

std::size_t NodeRegistry::live_count() {
    // Slot 0 is taken off because it never holds a node.
    return slots().size() - 1 - free_slots().size();
}

// --- node -------------------------------------------------------------------

Node::Node(std::string name) : id_(NodeRegistry::add(this)), name_(std::move(name)) {}

// A hook counts in its pass's list only while the node is in a tree.
void Node::set_hook(bool& flag, HookList SceneTree::*list, bool on) {
    // Setting the same value twice must not file the node twice or remove it when it is not
    // listed.
    if (flag == on) return;
    flag = on;
    if (!tree_) return;
    if (on) (tree_->*list).insert(*this);
    else (tree_->*list).remove(*this);
}

void Node::set_processing(bool on) { set_hook(processing_, &SceneTree::process_hooks_, on); }
void Node::set_physics_processing(bool on) { set_hook(physics_processing_, &SceneTree::physics_hooks_, on); }
void Node::set_real_time_processing(bool on) { set_hook(real_time_processing_, &SceneTree::real_time_hooks_, on); }
void Node::set_input_handling(bool on) { set_hook(input_handling_, &SceneTree::input_hooks_, on); }
void Node::set_control_role() { set_hook(control_, &SceneTree::control_hooks_, true); }

void Node::set_name(std::string name) {
    name_ = std::move(name);
    if (parent_) ++parent_->child_edits_;
    _renamed();
}

Node::~Node() {
    // Children go first, last to first, so a parent outlives its subtree.
    while (!children_.empty()) children_.pop_back();
    // Runs after the children are gone, so this node's id still resolves while they are being
    // destroyed.
    NodeRegistry::remove(id_);
}

int Node::index_in_parent() const {
    if (!parent_) return -1;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

Node* Node::find_child_containing(std::string_view part) const {
    for (const auto& c : children_) {
        if (contains(c->name_, part)) return c.get();
    }
    return nullptr;
}

Node* Node::find_child_named(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    assert(child && !child->parent_ && "add_child: the node already has a parent");
    Node* raw = child.get();
    raw->parent_ = this;
    // Numbers are not reused: with children 1, 2 and 3, detaching 2 and adding another gives 4, so
    // number order stays equal to child order. It is set before entering the tree because the hook
    // lists sort by it.
    raw->join_number_ = ++joins_;
    ++child_edits_;
    children_.push_back(std::move(child));
    if (tree_) {
        raw->enter_tree_recursive(tree_);
        raw->ready_recursive();
    }
    return raw;
}

std::unique_ptr<Node> Node::detach() {
    if (!parent_) return nullptr;
    // Must come while parent_ is still set, as a node's place in the hook lists is its path
    // through its ancestors.
    if (tree_) exit_tree_recursive();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership moves out before the erase, which would otherwise destroy this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    ++parent_->child_edits_;
    parent_ = nullptr;
    return self;
}

void Node::queue_free() {
    if (queued_free_) return;
    queued_free_ = true;
    if (tree_) {
        tree_->queue_free(this);
        return;
    }
    assert(parent_ && "queue_free on a node its caller owns: let the unique_ptr go instead");
    if (parent_) {
        // Outside the tree nothing can be iterating us: destroy now.
        std::unique_ptr<Node> self = detach();
    }
}

bool Node::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible) return false;
    }
    return true;
}

void Node::enter_tree_recursive(SceneTree* tree) {
    tree_ = tree;
    // Flags are filed before _enter_tree runs; a hook switched on inside it finds tree_ set and
    // files itself through set_hook.
    if (processing_) tree->process_hooks_.insert(*this);
    if (physics_processing_) tree->physics_hooks_.insert(*this);
    if (real_time_processing_) tree->real_time_hooks_.insert(*this);
    if (input_handling_) tree->input_hooks_.insert(*this);
    if (control_) tree->control_hooks_.insert(*this);
    _enter_tree();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->enter_tree_recursive(tree);
}

// Children are readied before their parent, so a thing finds its sprite,
// areas and timers in place when it starts.
void Node::ready_recursive() {
    // Walks by index because a child's _ready may add siblings and reallocate the vector.
    // add_child has readied such a sibling already, and ready_done_ keeps it from being readied
    // again.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ready_recursive();
    // ready_done_ is never cleared, so a node that is detached and added again enters the tree
    // without a second _ready. The tree_ test covers a node that a child's _ready took out.
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        _ready();
    }
}

// A node freed at the frame's end leaves the tree before it is taken out of
// its parent: a freed parent then finds it gone already.
void Node::exit_tree_recursive() {
    if (!tree_) return;
    for (std::size_t i = children_.size(); i-- > 0;) children_[i]->exit_tree_recursive();
    // Called with tree_ still set, so an override can reach the tree; its children have already
    // left.
    _exit_tree();
    if (processing_) tree_->process_hooks_.remove(*this);
    if (physics_processing_) tree_->physics_hooks_.remove(*this);
    if (real_time_processing_) tree_->real_time_hooks_.remove(*this);
    if (input_handling_) tree_->input_hooks_.remove(*this);
    if (control_) tree_->control_hooks_.remove(*this);
    tree_ = nullptr;
}

}  // namespace sprout::engine
