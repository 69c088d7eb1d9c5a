/*
 * Drives nodes through hook lists and holds back changes to the tree until the frame's end.
 * Handlers fill the queues for joins, frees and detached nodes while passes run, and flush()
 * empties them by alternating apply_frees() and apply_joins(). Input comes in through its own
 * call, outside run_frame(), and shares only the tree and the queues with it.
 */
#include "engine/SceneTree.hpp"

#include <algorithm>

#include "engine/Control.hpp"

namespace sprout::engine {

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
    // The root must be inside the tree before anything joins it, as apply_joins() drops children
    // whose parent is not.
    root_->enter_tree_recursive(this);
    root_->ready_recursive();
}

SceneTree::~SceneTree() {
    // Waiting nodes go first, then the root leaves while the tree's lists and overlap world still
    // exist.
    joins_.clear();
    detached_.clear();
    root_->exit_tree_recursive();
    root_.reset();
}

void SceneTree::add_deferred(Node& parent, std::unique_ptr<Node> child) {
    joins_.push_back({NodeRef<Node>(&parent), std::move(child)});
}

void SceneTree::free_detached(std::unique_ptr<Node> node) {
    if (node) detached_.push_back(std::move(node));
}

void SceneTree::queue_free(Node* node) {
    frees_.emplace_back(node);
}

void SceneTree::process_pass(double dt) {
    process_hooks_.run([dt](Node& node) {
        // The flags are read at the moment of the call, so a node marked for freeing earlier in
        // this pass is skipped.
        if (node.processing_ && !node.queued_free_) node._process(dt);
    });
}

void SceneTree::physics_pass(double dt) {
    physics_hooks_.run([dt](Node& node) {
        if (node.physics_processing_ && !node.queued_free_) node._physics_process(dt);
    });
}

void SceneTree::input(const InputEvent& event) {
    input_hooks_.run([&event](Node& node) {
        if (!node.queued_free_) node._input(event);
    });
    if (route_to_controls(event)) return;
    input_hooks_.run([&event](Node& node) {
        if (!node.queued_free_) node._unhandled_input(event);
    });
}

bool SceneTree::route_to_controls(const InputEvent& event) {
    if (event.is_touch()) {
        if (auto it = captured_.find(event.index); it != captured_.end()) {
            Control* owner = it->second.get();
            const bool ends = event.type == InputType::TouchRelease || event.type == InputType::TouchPress;
            // The owner was read out above, because erasing invalidates the iterator. A new press
            // on a held index ends the old hold too.
            if (ends) captured_.erase(it);
            // A control hidden while held still hears its touch end, so it is never left held.
            if (owner && (ends || owner->is_visible_in_tree())) {
                owner->_gui_input(event);
                // If the control hid itself while handling the event, the event goes on to the
                // other controls.
                if (owner->is_visible_in_tree()) return true;
            }
        }
    }
    if (!event.has_position()) return false;
    std::vector<Control*> controls;
    control_hooks_.run([&controls](Node& node) { controls.push_back(static_cast<Control*>(&node)); });
    // Walks from the back, so the last control in the list gets the first chance.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control& control = **it;
        if (control.is_queued_for_deletion() || !control.is_visible_in_tree() || !control.hit(event.position)) continue;
        if (!control._gui_input(event)) continue;
        if (event.type == InputType::TouchPress) captured_[event.index] = NodeRef<Control>(&control);
        return true;
    }
    return false;
}

void SceneTree::run_frame(double real_dt, int steps) {
    real_time_hooks_.run([real_dt](Node& node) {
        if (node.real_time_processing_ && !node.queued_free_) node._real_time_process(real_dt);
    });
    if (!paused_) run_game_time(real_dt, steps);
    flush();
    // Counts paused frames as well, unlike game_ticks_.
    ++frame_;
}

void SceneTree::run_game_time(double real_dt, int steps) {
    process_pass(real_dt * time_scale_);
    // Scale lengthens the steps instead of adding more: scale 2 with one step moves by 2/60 s and
    // counts 2 ticks. The cast avoids integer division, which would give 0 for 1/60.
    const double step_dt = static_cast<double>(time_scale_) / kTicksPerSecond;
    for (int i = 0; i < steps; ++i) {
        physics_pass(step_dt);
        overlap_.step();
    }
    const int ticks = steps * time_scale_;
    // Advanced before the timers run, so a timer handler reads the time at the end of this frame's
    // steps.
    game_ticks_ += ticks;
    timers_.run(ticks);
}

// What is freed leaves the tree first, then the leaves it raised reach the
// things that stay while its areas and names can still be read, and only
// then is it destroyed. Leave handlers may free more.
void SceneTree::apply_frees() {
    std::size_t left = 0;
    do {
        // `left` carries over between rounds, so only newly queued nodes are visited. Indexing is
        // needed because leave handlers can grow the vector.
        for (; left < frees_.size(); ++left) {
            Node* node = frees_[left].get();
            if (node && node->parent_ && node->tree_) node->exit_tree_recursive();
        }
        overlap_.deliver();
    } while (left < frees_.size());
    for (const auto& ref : frees_) {
        // A node already destroyed along with its parent, or queued twice, resolves to null here.
        Node* node = ref.get();
        if (node && node->parent_) node->detach().reset();
    }
    frees_.clear();
    detached_.clear();
}

bool SceneTree::apply_joins() {
    if (joins_.empty()) return false;
    std::vector<PendingJoin> batch;
    // Start hooks may ask for more joins; those collect in the emptied queue and wait for the next
    // round.
    batch.swap(joins_);
    for (auto& join : batch) {
        Node* parent = join.parent.get();
        if (!parent || !parent->is_inside_tree()) continue;
        parent->add_child(std::move(join.child));
    }
    return true;
}

void SceneTree::flush() {
    for (int round = 0; round < kMaxSettleRounds; ++round) {
        apply_frees();
        // A round that had joins is followed by another, even if all of them were dropped. Only a
        // round without joins and new frees ends the loop.
        if (!apply_joins() && frees_.empty()) return;
    }
    const std::size_t dropped = joins_.size();
    joins_.clear();
    // Carries out the frees that the last round's joins left behind.
    apply_frees();
    if (on_error_) {
        on_error_("a frame kept joining and freeing for " + std::to_string(kMaxSettleRounds) + " rounds; dropped " +
                  std::to_string(dropped) + " waiting joins");
    }
}

}  // namespace sprout::engine
