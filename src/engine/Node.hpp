#pragma once
// The scene tree's node: a name, a parent, ordered owned children and a
// position relative to the parent. Joining and freeing during a frame are
// deferred to the frame's end by the SceneTree; detaching is immediate.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.hpp"
#include "engine/NodeId.hpp"

namespace sprout::engine {

class SceneTree;
class HookList;
struct InputEvent;

class Node {
public:
    explicit Node(std::string name = "Node");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeId id() const { return id_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name);

    Node* parent() const { return parent_; }
    // Siblings joined in the order of these numbers (from 1).
    std::uint32_t join_number() const { return join_number_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Node* child(std::size_t i) const { return children_[i].get(); }
    int index_in_parent() const;
    // Moves on whenever a child joins, leaves or is renamed: what was found
    // among the children by name holds while it stays the same.
    std::uint64_t child_edits() const { return child_edits_; }

    // The first child, in child order, whose name contains `part`.
    Node* find_child_containing(std::string_view part) const;
    Node* find_child_named(std::string_view name) const;
    template <class T>
    T* find_child_of_type() const {
        for (const auto& c : children_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    // Adds at once; if this node is in a tree the child enters it and, the
    // first time, is readied. The scene builds itself with this; the world's
    // things join through SceneTree::add_deferred instead.
    Node* add_child(std::unique_ptr<Node> child);
    template <class T>
    T* add(std::unique_ptr<T> child) {
        T* raw = child.get();
        add_child(std::move(child));
        return raw;
    }
    // Takes the node out of its parent at once: it leaves the tree (its
    // overlap pairs end now; the leaves come with the next delivery) and the
    // caller owns it.
    std::unique_ptr<Node> detach();
    // Destroyed at the end of the frame (or at once when not in a tree).
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }

    SceneTree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }

    Vec2 position{};

private:
    Node* parent_ = nullptr;  // beside position: walks up the tree read both

public:
    // Inline: the overlap pass reads it for every area every step.
    Vec2 global_position() const {
        Vec2 p = position;
        for (const Node* n = parent_; n; n = n->parent_) p += n->position;
        return p;
    }
    bool visible = true;
    bool is_visible_in_tree() const;

    // Opt-in per-frame hooks, called in tree order.
    void set_processing(bool on);
    void set_physics_processing(bool on);
    bool is_processing() const { return processing_; }
    bool is_physics_processing() const { return physics_processing_; }
    // Once per frame in real time, not scaled by the time scale: touch
    // handling, shaking, scrolling the interface.
    void set_real_time_processing(bool on);
    // Sees every input event first (_input), and again those that no
    // interface control took (_unhandled_input).
    void set_input_handling(bool on);

    // What collecting the draw list makes of this node, without a cast.
    enum class DrawRole : std::uint8_t { None, Item, Layer, Picture };
    DrawRole draw_role() const { return draw_role_; }
    // True when nothing under this node can show inside `view` (world
    // units), so drawing may skip the whole subtree.
    virtual bool outside_view(const Rect& /*view*/) const { return false; }

    // A number the game gives its own classes (0 for any other node), so a
    // walk over nodes learns what each is without a cast.
    std::uint8_t class_tag() const { return class_tag_; }

protected:
    DrawRole draw_role_ = DrawRole::None;
    std::uint8_t class_tag_ = 0;

    virtual void _enter_tree() {}
    virtual void _ready() {}
    virtual void _exit_tree() {}
    virtual void _process(double /*dt*/) {}
    virtual void _physics_process(double /*dt*/) {}
    virtual void _real_time_process(double /*real_dt*/) {}
    virtual void _input(const InputEvent& /*event*/) {}
    virtual void _unhandled_input(const InputEvent& /*event*/) {}
    // After set_name has given the node its new name.
    virtual void _renamed() {}
    // Interface controls join the tree's list of controls.
    void set_control_role();

private:
    friend class SceneTree;
    void enter_tree_recursive(SceneTree* tree);
    void ready_recursive();
    void exit_tree_recursive();

    NodeId id_;
    std::string name_;
    std::vector<std::unique_ptr<Node>> children_;
    SceneTree* tree_ = nullptr;
    bool ready_done_ = false;
    bool queued_free_ = false;
    bool processing_ = false;
    bool physics_processing_ = false;
    bool real_time_processing_ = false;
    bool input_handling_ = false;
    bool control_ = false;
    // Its place among its siblings: they joined in this order.
    std::uint32_t join_number_ = 0;
    std::uint32_t joins_ = 0;
    std::uint64_t child_edits_ = 0;
    void set_hook(bool& flag, HookList SceneTree::*list, bool on);
};

}  // namespace sprout::engine
