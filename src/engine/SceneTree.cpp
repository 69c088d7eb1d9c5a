#include "engine/SceneTree.hpp"

#include <algorithm>

#include "engine/Timer.hpp"

namespace sprout::engine {

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
    root_->enter_tree_recursive(this);
    root_->ready_recursive();
}

SceneTree::~SceneTree() {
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

void SceneTree::register_timer(Timer* timer) {
    timer->tree_slot_ = static_cast<std::int64_t>(timers_.size());
    timers_.push_back(timer);
}

void SceneTree::unregister_timer(Timer* timer) {
    if (timer->tree_slot_ < 0) return;
    timers_[static_cast<std::size_t>(timer->tree_slot_)] = nullptr;
    timer->tree_slot_ = -1;
    ++timer_holes_;
}

void SceneTree::process_pass(Node& node, double dt) {
    if (node.processing_ && !node.queued_free_) node._process(dt);
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        if (node.child_hooks_[i] > 0) process_pass(*node.children_[i], dt);
    }
}

void SceneTree::physics_pass(Node& node, double dt) {
    if (node.physics_processing_ && !node.queued_free_) node._physics_process(dt);
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        if (node.child_hooks_[i] > 0) physics_pass(*node.children_[i], dt);
    }
}

void SceneTree::timer_pass(int ticks) {
    // Timers that start during the pass wait for the next frame.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Timer* t = timers_[i]) t->advance(ticks);
    }
    if (timer_holes_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i];
        if (!t) continue;
        if (kept != i) t->tree_slot_ = static_cast<std::int64_t>(kept);
        timers_[kept++] = t;
    }
    timers_.resize(kept);
    timer_holes_ = 0;
}

void SceneTree::run_frame(double real_dt, int steps) {
    in_frame_ = true;
    process_pass(*root_, real_dt * time_scale_);
    const double step_dt = static_cast<double>(time_scale_) / kTicksPerSecond;
    for (int i = 0; i < steps; ++i) {
        physics_pass(*root_, step_dt);
        overlap_.step();
    }
    const int ticks = steps * time_scale_;
    game_ticks_ += ticks;
    timer_pass(ticks);
    in_frame_ = false;
    flush();
    ++frame_;
}

void SceneTree::apply_frees() {
    // Taken one at a time: leave handlers may free more.
    for (std::size_t i = 0; i < frees_.size(); ++i) {
        Node* node = frees_[i].get();
        if (!node) continue;
        if (node->parent_) {
            std::unique_ptr<Node> owned = node->detach();
            owned.reset();
        }
    }
    frees_.clear();
    detached_.clear();
}

bool SceneTree::apply_joins() {
    if (joins_.empty()) return false;
    std::vector<PendingJoin> batch;
    batch.swap(joins_);
    for (auto& join : batch) {
        Node* parent = join.parent.get();
        if (!parent || !parent->is_inside_tree()) continue;
        parent->add_child(std::move(join.child));
    }
    return true;
}

void SceneTree::flush() {
    do {
        apply_frees();
    } while (apply_joins() || !frees_.empty());
}

}  // namespace sprout::engine
