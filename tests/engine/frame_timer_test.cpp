// The frame loop and game-time timers: the order of one frame, the time
// each stage sees, and timers that count whole ticks so they never drift.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Overlap.hpp"
#include "engine/Random.hpp"
#include "engine/SceneTree.hpp"
#include "engine/Timer.hpp"

namespace {

using namespace sprout::engine;
using Log = std::vector<std::string>;

// One frame at 60 frames a second, which at scale 1 is also one tick of game time.
constexpr double kFrame = 1.0 / 60.0;

// Logs the hooks in the order the tree calls them and keeps each dt, so one log shared by several
// nodes shows how the stages of a frame interleave.
class Stages : public Node {
public:
    Stages(std::string name, Log& log) : Node(std::move(name)), log_(log) {
        set_processing(true);
        set_physics_processing(true);
    }
    std::function<void()> on_first_process;
    std::vector<double> process_dts, physics_dts;

protected:
    void _ready() override { log_.push_back("ready " + name()); }
    void _exit_tree() override { log_.push_back("exit " + name()); }
    void _process(double dt) override {
        process_dts.push_back(dt);
        log_.push_back("process");
        // The exchange empties the member before the callback runs, so it runs once however many
        // frames follow.
        if (on_first_process) std::exchange(on_first_process, nullptr)();
    }
    void _physics_process(double dt) override {
        physics_dts.push_back(dt);
        log_.push_back("physics");
    }

private:
    // Held by reference, so the log has to outlive the node; the tests declare it before the tree.
    Log& log_;
};

// A timer under the root and the frames on which it fired.
struct Firings {
    // Not owned: the tree holds the timer, and a test that destroys the timer must clear this
    // pointer itself.
    Timer* timer = nullptr;
    std::vector<std::int64_t> frames;  // 1-based frame numbers
};

// Adds a running timer that notes its firings in f. The handler keeps references to tree and f, so
// f must stay at the same address while the timer can fire. This handler is connected first, so
// handlers that the tests add later find the current firing already in f.frames.
Firings& add_timer(SceneTree& tree, Firings& f, double seconds) {
    f.timer = tree.root().add(std::make_unique<Timer>("Timer", seconds));
    // During a frame, tree.frame() still gives the number of frames completed, hence the 1 added:
    // a firing in the first frame is noted as 1.
    f.timer->timeout.connect(f.timer->id(), [&tree, &f] { f.frames.push_back(tree.frame() + 1); });
    f.timer->start();
    return f;
}

void run(SceneTree& tree, int frames) {
    for (int i = 0; i < frames; ++i) tree.run_frame(kFrame, 1);
}

TEST(FrameLoop, OneFrameUpdatesThenStepsThenDetectsOverlapsThenTimersThenFreesThenJoins) {
    Log log;
    SceneTree tree;
    auto* stages = tree.root().add(std::make_unique<Stages>("Stages", log));
    auto* watcher = tree.root().add(std::make_unique<Area>("Watcher", Rect{0, 0, 10, 10}));
    auto* doomed = tree.root().add(std::make_unique<Stages>("Doomed", log));
    doomed->set_processing(false);
    doomed->set_physics_processing(false);
    // Spans 5 to 15 on both axes and so overlaps the watcher's 0 to 10. Its parent's hooks are
    // off, which leaves only the parent's exit line in the frame's log.
    doomed->add_child(std::make_unique<Area>("DoomedArea", Rect{5, 5, 10, 10}));
    watcher->area_entered.connect(watcher->id(), [&](Area& o) { log.push_back("enter " + o.name()); });
    watcher->area_exited.connect(watcher->id(), [&](Area& o) { log.push_back("leave " + o.name()); });
    auto* timer = tree.root().add(std::make_unique<Timer>("Tick", kFrame));
    timer->timeout.connect(timer->id(), [&] { log.push_back("timeout"); });
    timer->start();
    // Both requests are made in the first stage of the frame, yet must take effect at its end: the
    // doomed area still enters the watcher, and the newcomer gets no update in this frame.
    stages->on_first_process = [&] {
        doomed->queue_free();
        tree.add_deferred(tree.root(), std::make_unique<Stages>("Newcomer", log));
    };
    // Drops what was logged while the nodes were being added, so only the frame itself is
    // compared.
    log.clear();

    tree.run_frame(kFrame, 1);
    // The leave line comes from the removal itself, in the same frame; it does not wait for the
    // next overlap detection.
    EXPECT_EQ(log, (Log{"process", "physics", "enter DoomedArea", "timeout", "exit Doomed", "leave DoomedArea",
                        "ready Newcomer"}));
}

TEST(FrameLoop, UpdatesSeeScaledFrameTimeAndEachFixedStepSeesScaleOverSixty) {
    struct Case {
        int scale;
        double real_dt;
        int steps;
    };
    // The scale stretches the steps and does not add to their number. For {16, 0.05, 3} there is
    // one update of 0.8 s, three steps of 16/60 s and 48 ticks. For {4, 0.001, 0} the update sees
    // 0.004 s and no game tick passes, though the frame is still counted.
    const Case cases[] = {{1, kFrame, 1}, {2, kFrame, 1}, {4, kFrame, 1}, {16, kFrame, 1},
                          {1, 1.0 / 30.0, 2}, {16, 0.05, 3}, {4, 0.001, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " steps " << c.steps);
        Log log;
        SceneTree tree;
        auto* s = tree.root().add(std::make_unique<Stages>("S", log));
        tree.set_time_scale(c.scale);
        tree.run_frame(c.real_dt, c.steps);
        ASSERT_EQ(s->process_dts.size(), 1u);
        EXPECT_DOUBLE_EQ(s->process_dts[0], c.real_dt * c.scale);
        ASSERT_EQ(s->physics_dts.size(), static_cast<std::size_t>(c.steps));
        for (double dt : s->physics_dts) EXPECT_DOUBLE_EQ(dt, c.scale / 60.0);
        EXPECT_EQ(tree.game_ticks(), c.steps * c.scale);
        EXPECT_EQ(tree.frame(), 1);
    }
}

TEST(Timers, ATimerFiresOnTheFrameItsDurationEndsNeverOneLate) {
    struct Case {
        double seconds;
        std::int64_t first_frame;
    };
    // Values such as 0.1 and 0.7 have no exact binary form, so adding up frame times could end a
    // wait one frame late. As whole ticks they are 6 and 42.
    const Case cases[] = {
        {0.5, 30}, {1.0, 60}, {1.0 / 60.0, 1}, {0.1, 6}, {0.7, 42}, {2.3, 138}, {3.0, 180},
        {0.0001, 1},  // shorter than a tick still waits one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        SceneTree tree;
        Firings f;
        add_timer(tree, f, c.seconds);
        // Three waits in a row, because a small error per wait might only show in a later firing.
        run(tree, static_cast<int>(c.first_frame * 3));
        EXPECT_EQ(f.frames, (std::vector<std::int64_t>{c.first_frame, 2 * c.first_frame, 3 * c.first_frame}));
    }
}

TEST(Timers, RepeatUntilStoppedAndOneShotsFireOnce) {
    SceneTree tree;
    Firings repeating, once, stops_itself;
    add_timer(tree, repeating, 0.5);
    add_timer(tree, once, 0.5);
    // Set after start(), so the flag has to be honoured by a timer that is already running.
    once.timer->one_shot = true;
    add_timer(tree, stops_itself, 0.25);
    stops_itself.timer->timeout.connect(NodeId{}, [&] {
        // The recording handler has run by now, so a size of 2 means this is the second firing.
        // Stopping here, inside the firing, must prevent the one due on frame 45.
        if (stops_itself.frames.size() == 2) stops_itself.timer->stop();
    });

    run(tree, 150);
    EXPECT_EQ(repeating.frames, (std::vector<std::int64_t>{30, 60, 90, 120, 150}));
    EXPECT_EQ(once.frames, (std::vector<std::int64_t>{30}));
    EXPECT_TRUE(once.timer->is_stopped());
    EXPECT_EQ(stops_itself.frames, (std::vector<std::int64_t>{15, 30}));
    EXPECT_TRUE(stops_itself.timer->is_stopped());
    EXPECT_TRUE(repeating.timer->is_running());
}

TEST(Timers, StartWithZeroKeepsTheLastDuration) {
    SceneTree tree;
    Firings f;
    add_timer(tree, f, 1.0);
    // Replaces the wait of 1.0 s already under way: the first firing comes after 15 frames, not
    // 60.
    f.timer->start(0.25);
    run(tree, 15);
    EXPECT_EQ(f.frames, (std::vector<std::int64_t>{15}));

    f.timer->stop();
    run(tree, 100);
    EXPECT_EQ(f.frames.size(), 1u);

    // Zero means the last duration given, here 0.25 and not the 1.0 the timer was built with.
    f.timer->start(0);
    EXPECT_DOUBLE_EQ(f.timer->wait_time(), 0.25);
    EXPECT_DOUBLE_EQ(f.timer->time_left(), 0.25);
    run(tree, 15);
    f.timer->start();
    run(tree, 15);
    // 15 frames, 100 stopped and 15 more make 130; the plain start() then begins another full
    // wait, ending on 145.
    EXPECT_EQ(f.frames, (std::vector<std::int64_t>{15, 130, 145}));
}

TEST(Timers, AHandlerThatRestartsItsTimerSetsTheNextWait) {
    SceneTree tree;
    Firings f;
    add_timer(tree, f, 0.5);
    f.timer->timeout.connect(NodeId{}, [&] {
        // Restarts only on the first firing. The 6 ticks then hold for the repeats too, giving 36
        // and 42 after 30.
        if (f.frames.size() == 1) f.timer->start(0.1);
    });
    run(tree, 42);
    EXPECT_EQ(f.frames, (std::vector<std::int64_t>{30, 36, 42}));
}

TEST(Timers, TheTimeScaleMakesGameTimeRunThatManyTimesFaster) {
    struct Case {
        int scale;
        double seconds;
        int frames;
        std::size_t firings;
    };
    // Firings are frames times scale, divided by the ticks of one wait and rounded down: 300
    // frames at scale 16 are 4800 ticks, and 4800 / 30 is 160.
    const Case cases[] = {
        {1, 0.5, 300, 10},
        {2, 0.5, 300, 20},
        {4, 0.5, 300, 40},
        {16, 0.5, 300, 160},
        {16, 0.5, 1, 0},        // 16 ticks of 30
        {16, 0.5, 2, 1},        // 32 ticks: once, 2 carried over
        {16, 1.0 / 60.0, 10, 160},  // many firings in one frame
        {16, 0.1, 3, 8},        // 48 ticks of 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " wait " << c.seconds << " frames " << c.frames);
        SceneTree tree;
        tree.set_time_scale(c.scale);
        Firings f;
        add_timer(tree, f, c.seconds);
        run(tree, c.frames);
        EXPECT_EQ(f.frames.size(), c.firings);
        EXPECT_EQ(tree.game_ticks(), static_cast<std::int64_t>(c.frames) * c.scale);
    }
}

TEST(Timers, ChangingTheScaleMidWayCarriesTheTicksAlreadyCounted) {
    SceneTree tree;
    Firings f;
    add_timer(tree, f, 0.5);
    run(tree, 20);  // 20 of 30 ticks
    tree.set_time_scale(16);
    run(tree, 1);   // 36: fires, 6 into the next wait
    EXPECT_EQ(f.frames, (std::vector<std::int64_t>{21}));
    tree.set_time_scale(1);
    // The 6 ticks carried over leave 24 of the 30 to go. These 23 frames bring the count to 29,
    // and the next one fires the timer on frame 45.
    run(tree, 23);
    EXPECT_EQ(f.frames.size(), 1u);
    run(tree, 1);
    EXPECT_EQ(f.frames, (std::vector<std::int64_t>{21, 45}));
}

TEST(Timers, AGameDayOf720SecondsIsExactly43200FramesAtScaleOne) {
    for (int scale : {1, 16}) {
        SCOPED_TRACE(scale);
        SceneTree tree;
        tree.set_time_scale(scale);
        Firings half, day;
        add_timer(tree, half, 0.5);
        add_timer(tree, day, 720.0);
        // Divides evenly for both scales (43,200 and 2,700), so the day ends exactly at the end of
        // a frame.
        const int frames = 43'200 / scale;
        run(tree, frames - 1);
        EXPECT_TRUE(day.frames.empty());
        run(tree, 1);
        EXPECT_EQ(day.frames, (std::vector<std::int64_t>{frames}));
        // A half-second timer fires 1440 times in 720 s, the last time on the same frame as the
        // day timer.
        EXPECT_EQ(half.frames.size(), 1440u);
        EXPECT_EQ(half.frames.back(), frames);
        EXPECT_EQ(tree.game_ticks(), 43'200);
    }
}

TEST(Timers, ATimerOutOfTheTreeDoesNotCountAndOneDestroyedMidPassIsSkipped) {
    SceneTree tree;
    Firings a, b;
    add_timer(tree, a, kFrame);
    add_timer(tree, b, kFrame);
    // A fires first and destroys B at once, before B's turn in the same pass.
    a.timer->timeout.connect(NodeId{}, [&] {
        // Destroys the timer on the spot, where queue_free would wait for the end of the frame.
        // The check is needed because this handler runs again on the later firings of A.
        if (b.timer) b.timer->detach().reset();
        b.timer = nullptr;
    });
    run(tree, 3);
    EXPECT_EQ(a.frames, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(b.frames.empty());

    // The detached timer is kept alive here and stays started, but the 60 frames that follow must
    // not count for it. Back in the tree it fires on the next frame, 3 + 60 + 1 = 64.
    auto out = a.timer->detach();
    run(tree, 60);
    EXPECT_EQ(a.frames.size(), 3u);
    tree.root().add_child(std::move(out));
    run(tree, 1);
    EXPECT_EQ(a.frames, (std::vector<std::int64_t>{1, 2, 3, 64}));
}

// Within one pass timers count in join order: a timer started by an earlier
// timer's handler counts this pass's ticks too, one started by a later
// timer's handler counts from the next pass.
TEST(Timers, ATimerStartedMidPassCountsThisPassOnlyWhenItsTurnIsStillToCome) {
    SceneTree tree;
    tree.set_time_scale(4);
    Firings first, second;
    add_timer(tree, first, 1.0);
    add_timer(tree, second, 1.0);
    first.timer->one_shot = second.timer->one_shot = true;
    // Stopped so that only the first timer's handler can set it going.
    second.timer->stop();
    bool first_started_second = false;
    first.timer->timeout.connect(NodeId{}, [&] {
        // The first timer fires again on frame 16. Without this guard it would start the second
        // once more, which would then also fire on 16.
        if (first_started_second) return;
        first_started_second = true;
        second.timer->start(2.0 / kTicksPerSecond);  // 2 ticks, fewer than the pass's 4
    });
    second.timer->timeout.connect(NodeId{}, [&] { first.timer->start(2.0 / kTicksPerSecond); });
    run(tree, 16);  // 64 ticks: the first fires on frame 15
    // At 4 ticks a frame, 60 ticks end on frame 15. The second timer's turn is still to come, so
    // its 2 ticks fit in that same pass. It then restarts the first, whose turn is over, so that
    // one fires on 16.
    EXPECT_EQ(first.frames, (std::vector<std::int64_t>{15, 16}));
    EXPECT_EQ(second.frames, (std::vector<std::int64_t>{15}));
}

// The passes walk their own ordered lists of nodes. Over a tree that grows,
// loses branches, moves them and turns hooks on and off (also from inside a
// hook), every frame must call exactly the hooks a plain walk would, in the
// same order.
class Hooked : public Node {
public:
    Hooked(std::string name, Log& log) : Node(std::move(name)), log_(log) {}
    // Called inside the pass, after this node's own line is logged, so it can change flags while
    // the walk is under way.
    std::function<void(Hooked&)> on_process;

protected:
    void _process(double) override {
        log_.push_back("p " + name());
        if (on_process) on_process(*this);
    }
    void _physics_process(double) override { log_.push_back("s " + name()); }

private:
    Log& log_;
};

// The plain walk used as the yardstick: a node before its children, children in their stored
// order. A node queued for deletion is left out, but its children are still visited.
void expected_pass(const Node& n, bool physics, Log& out) {
    const bool on = physics ? n.is_physics_processing() : n.is_processing();
    if (on && !n.is_queued_for_deletion()) out.push_back((physics ? "s " : "p ") + n.name());
    for (const auto& c : n.children()) expected_pass(*c, physics, out);
}

TEST(FrameLoop, PassesCallExactlyTheHooksOfAPlainWalkInTreeOrder) {
    // The fixed seed repeats the same sequence of changes on each run, so a failing frame can be
    // reproduced.
    Random rng(77);
    Log log;
    SceneTree tree;
    // These pointers stay valid through the loop because a detached branch is moved into aside and
    // not destroyed.
    std::vector<Hooked*> nodes;
    std::vector<std::unique_ptr<Node>> aside;
    auto pick = [&]() { return nodes[static_cast<std::size_t>(rng.randi_range(0, static_cast<std::int64_t>(nodes.size()) - 1))]; };
    for (int i = 0; i < 60; ++i) {
        auto n = std::make_unique<Hooked>("N" + std::to_string(i), log);
        if (rng.randi_range(0, 2) == 0) n->set_processing(true);
        if (rng.randi_range(0, 3) == 0) n->set_physics_processing(true);
        // The empty check must come first, as pick() needs at least one node. Most nodes go under
        // an earlier one, which gives a tree several levels deep.
        Node* parent = nodes.empty() || rng.randi_range(0, 4) == 0 ? &tree.root() : static_cast<Node*>(pick());
        nodes.push_back(static_cast<Hooked*>(parent->add_child(std::move(n))));
    }
    // A hook that turns a later node's hook on and an earlier one's off.
    nodes[5]->set_processing(true);
    nodes[5]->on_process = [&](Hooked&) {
        pick()->set_processing(rng.randi_range(0, 1) == 0);
    };
    for (int frame = 0; frame < 200; ++frame) {
        Hooked* n = pick();
        switch (rng.randi_range(0, 4)) {
            case 0: n->set_processing(!n->is_processing()); break;
            case 1: n->set_physics_processing(!n->is_physics_processing()); break;
            case 2:
                // nodes[5] is never detached by itself but can leave along with a branch above it.
                // Nodes already outside the tree are skipped, so a branch lying in aside is not
                // taken apart.
                if (n != nodes[5] && n->parent() && n->is_inside_tree()) aside.push_back(n->detach());
                break;
            case 3:
                if (!aside.empty()) {
                    Hooked* host = pick();
                    // A host outside the tree may belong to the very branch being put back, and
                    // adding the branch there would make it its own descendant. The root is used
                    // instead.
                    Node* target = host->is_inside_tree() ? static_cast<Node*>(host) : &tree.root();
                    target->add_child(std::move(aside.back()));
                    aside.pop_back();
                }
                break;
            default: break;
        }
        // nodes[5]'s hook turns process hooks on and off as the pass goes,
        // so the physics pass (whose flags it leaves alone) is checked every
        // frame, and the process pass on frames when nodes[5] is out.
        Log want_physics;
        log.clear();
        tree.run_frame(kFrame, 1);
        Log physics;
        for (const std::string& line : log) {
            if (line[0] == 's') physics.push_back(line);
        }
        // Can be worked out after the frame, since nothing in the frame changes a physics flag or
        // moves a node.
        expected_pass(tree.root(), true, want_physics);
        ASSERT_EQ(physics, want_physics) << "frame " << frame;
        if (!nodes[5]->is_inside_tree()) {
            Log want_process;
            // Worked out before an extra frame is run: with nodes[5] out of the tree, no hook
            // changes the flags during that pass.
            expected_pass(tree.root(), false, want_process);
            log.clear();
            tree.run_frame(kFrame, 1);
            Log process;
            for (const std::string& line : log) {
                if (line[0] == 'p') process.push_back(line);
            }
            ASSERT_EQ(process, want_process) << "frame " << frame;
        }
    }
}

}  // namespace
