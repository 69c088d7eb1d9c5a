#pragma once
// Owns the root, routes input and runs a frame:
//   0. input, routed event by event as it comes (see input())
//   1. the real-time pass with real_dt, then the per-frame update with
//      real_dt * time_scale
//   2. fixed steps, each with dt = time_scale / 60: movement, then the overlap
//      pass and its enter/leave events
//   3. timers advance by the game time of those steps and fire
//   4. end of frame: frees (they leave the tree, their leaves reach the
//      things that stay while names can be read, then they are destroyed),
//      then joins (start hooks run), repeated until both queues are empty.
// Game time is counted in ticks of 1/60 s so it never drifts: a 0.5 s timer
// fires on the 30th frame at scale 1, and a day of 720 s is 43,200 frames.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/HookList.hpp"
#include "engine/Input.hpp"
#include "engine/Node.hpp"
#include "engine/NodeRef.hpp"
#include "engine/Overlap.hpp"
#include "engine/TimerSchedule.hpp"

namespace sprout::engine {

class Control;

inline constexpr int kTicksPerSecond = 60;

class SceneTree {
public:
    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node& root() { return *root_; }

    // The child joins `parent` at the end of this frame; dropped if the
    // parent is gone by then.
    void add_deferred(Node& parent, std::unique_ptr<Node> child);
    // Destroys a detached node at the end of the frame.
    void free_detached(std::unique_ptr<Node> node);
    void queue_free(Node* node);

    // One frame. `steps` is how many fixed steps fall in it (the headless
    // backend always passes 1; the window passes what its accumulator owes).
    void run_frame(double real_dt, int steps);
    // Applies pending frees and joins now (start-up uses it). A frame end
    // settles in at most kMaxSettleRounds rounds of frees and joins; past
    // that the joins still waiting are dropped and the error handler hears
    // one line, so a chain of joins without end cannot hang the game.
    void flush();
    static constexpr int kMaxSettleRounds = 1000;
    void set_error_handler(std::function<void(std::string)> handler) { on_error_ = std::move(handler); }

    // Routes one event: every input handler's _input first, then the
    // interface controls topmost first until one takes it, then, if none
    // did, every input handler's _unhandled_input. A control that takes a
    // touch press also gets that touch's drags and its release.
    void input(const InputEvent& event);

    int time_scale() const { return time_scale_; }
    void set_time_scale(int scale) { time_scale_ = scale; }
    // Paused, a frame runs only the real-time pass and the frame's end: no
    // per-frame update, fixed step or timer, so game time stands still while
    // input, the interface and joins go on.
    bool paused() const { return paused_; }
    void set_paused(bool paused) { paused_ = paused; }
    std::int64_t frame() const { return frame_; }
    std::int64_t game_ticks() const { return game_ticks_; }

    OverlapWorld& overlap() { return overlap_; }
    TimerSchedule& timers() { return timers_; }

private:
    friend class Node;

    void run_game_time(double real_dt, int steps);
    void process_pass(double dt);
    void physics_pass(double dt);
    bool route_to_controls(const InputEvent& event);
    void apply_frees();
    bool apply_joins();

    struct PendingJoin {
        NodeRef<Node> parent;
        std::unique_ptr<Node> child;
    };

    // Declared before the root, which leaves them as it goes.
    HookList process_hooks_;
    HookList physics_hooks_;
    HookList real_time_hooks_;
    HookList input_hooks_;
    HookList control_hooks_;
    TimerSchedule timers_;
    std::unique_ptr<Node> root_;
    OverlapWorld overlap_;
    std::vector<PendingJoin> joins_;
    std::vector<NodeRef<Node>> frees_;
    std::vector<std::unique_ptr<Node>> detached_;
    std::function<void(std::string)> on_error_;
    std::map<int, NodeRef<Control>> captured_;  // touch index -> the control that took its press
    int time_scale_ = 1;
    bool paused_ = false;
    std::int64_t frame_ = 0;
    std::int64_t game_ticks_ = 0;
};

}  // namespace sprout::engine
