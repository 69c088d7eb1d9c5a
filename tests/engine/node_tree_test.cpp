// The node tree: ordered children, deferred joins and frees at the frame's
// end, immediate detach, weak references and signals that outlive nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "engine/NodeRef.hpp"
#include "engine/SceneTree.hpp"
#include "engine/Signal.hpp"

namespace {

using namespace sprout::engine;
using Log = std::vector<std::string>;

// Writes its life into a log, and runs a callback on each hook when given.
class Probe : public Node {
public:
    Probe(std::string name, Log& log) : Node(std::move(name)), log_(log) { set_processing(true); }

    std::function<void(Probe&)> on_process;
    std::function<void(Probe&)> on_ready;
    std::function<void(Probe&)> on_exit;

protected:
    void _enter_tree() override { log_.push_back("enter " + name()); }
    void _ready() override {
        log_.push_back("ready " + name());
        if (on_ready) on_ready(*this);
    }
    void _exit_tree() override {
        log_.push_back("exit " + name());
        if (on_exit) on_exit(*this);
    }
    void _process(double) override {
        if (on_process) on_process(*this);
    }

private:
    Log& log_;
};

class NodeTree : public ::testing::Test {
protected:
    std::unique_ptr<Probe> probe(std::string name) { return std::make_unique<Probe>(std::move(name), log); }
    // Runs once, in the first frame, from inside the frame's update.
    void during_frame(std::function<void()> action) {
        auto* p = tree.root().add(probe("Driver"));
        p->on_process = [action = std::move(action), done = false](Probe&) mutable {
            if (done) return;
            done = true;
            action();
        };
    }
    void frame() { tree.run_frame(1.0 / 60.0, 1); }
    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    std::vector<std::string> names_under(const Node& n) const {
        std::vector<std::string> out;
        for (const auto& c : n.children()) out.push_back(c->name());
        return out;
    }

    Log log;  // outlives the tree: nodes write to it while they go
    SceneTree tree;
};

TEST_F(NodeTree, ChildrenKeepTheirOrderAndAreFoundByAPartOfTheirName) {
    Node& layer = *tree.root().add(std::make_unique<Node>("Creatures"));
    for (const char* n : {"Creature_Human_1", "Nature_Tree_2", "Creature_Human_2", "Creature_Dog_1"})
        layer.add_child(std::make_unique<Node>(n));
    EXPECT_EQ(names_under(layer),
              (std::vector<std::string>{"Creature_Human_1", "Nature_Tree_2", "Creature_Human_2", "Creature_Dog_1"}));

    struct Case {
        const char* part;
        const char* found;  // nullptr: nothing matches
    };
    const Case cases[] = {
        {"Human", "Creature_Human_1"},  // the first in child order wins
        {"Human_2", "Creature_Human_2"},
        {"Tree", "Nature_Tree_2"},
        {"_1", "Creature_Human_1"},
        {"Creature_Dog_1", "Creature_Dog_1"},
        {"Cat", nullptr},
        {"creature", nullptr},  // names are matched as written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        Node* n = layer.find_child_containing(c.part);
        if (!c.found) {
            EXPECT_EQ(n, nullptr);
        } else {
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->name(), c.found);
        }
    }
    EXPECT_EQ(layer.find_child_named("Creature_Human"), nullptr);
    EXPECT_EQ(layer.find_child_containing("Tree")->index_in_parent(), 1);

    // Taking one out keeps the others in order.
    auto tree_node = layer.find_child_containing("Tree")->detach();
    EXPECT_EQ(names_under(layer), (std::vector<std::string>{"Creature_Human_1", "Creature_Human_2", "Creature_Dog_1"}));
    EXPECT_EQ(layer.find_child_containing("Dog")->index_in_parent(), 2);
}

TEST_F(NodeTree, ADeferredJoinHappensAtTheFrameEndWithChildrenReadyBeforeTheirParent) {
    Node& layer = *tree.root().add(std::make_unique<Node>("Layer"));
    layer.add_child(std::make_unique<Node>("Old"));
    NodeRef<Node> thing;
    during_frame([&] {
        auto t = probe("Thing");
        t->add_child(probe("Sprite"));
        t->add_child(probe("Timer"));
        thing = t.get();
        tree.add_deferred(layer, std::move(t));
        tree.add_deferred(layer, probe("Second"));
        // Still this frame: nothing has joined, nothing has started.
        EXPECT_EQ(layer.child_count(), 1u);
        EXPECT_FALSE(thing->is_inside_tree());
    });
    log.clear();
    frame();

    EXPECT_EQ(names_under(layer), (std::vector<std::string>{"Old", "Thing", "Second"}));
    ASSERT_TRUE(thing);
    EXPECT_TRUE(thing->is_inside_tree());
    EXPECT_EQ(log, (Log{"enter Thing", "enter Sprite", "enter Timer", "ready Sprite", "ready Timer", "ready Thing",
                        "enter Second", "ready Second"}));

    // Started once: later frames do not start it again.
    log.clear();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(logged("ready Thing"));
}

TEST_F(NodeTree, AJoinToAParentFreedInTheSameFrameIsDropped) {
    Node& house = *tree.root().add(std::make_unique<Node>("House"));
    NodeRef<Node> guest;
    during_frame([&] {
        auto g = probe("Guest");
        guest = g.get();
        tree.add_deferred(house, std::move(g));
        house.queue_free();
    });
    frame();
    EXPECT_FALSE(guest);
    EXPECT_EQ(tree.root().find_child_named("House"), nullptr);
    EXPECT_FALSE(logged("ready Guest"));
}

TEST_F(NodeTree, AFreeWaitsForTheFrameEndAndTheFreedNodeDoesNothingMore) {
    Node& layer = *tree.root().add(std::make_unique<Node>("Layer"));
    auto* driver = layer.add(probe("Driver"));
    auto* doomed = layer.add(probe("Doomed"));
    doomed->add_child(probe("DoomedPart"));
    NodeRef<Node> ref = doomed;
    NodeRef<Node> part = doomed->child(0);
    int doomed_updates = 0;
    doomed->on_process = [&](Probe&) { ++doomed_updates; };
    driver->on_process = [&, doomed, done = false](Probe&) mutable {
        if (done) return;
        done = true;
        doomed->queue_free();
        doomed->queue_free();  // twice is once
        EXPECT_TRUE(doomed->is_queued_for_deletion());
        EXPECT_EQ(doomed->name(), "Doomed");  // still readable this frame
        EXPECT_EQ(layer.child_count(), 2u);
    };

    frame();
    EXPECT_EQ(doomed_updates, 0);  // freed earlier in the frame: not updated after
    EXPECT_FALSE(ref);
    EXPECT_FALSE(part);
    EXPECT_EQ(names_under(layer), (std::vector<std::string>{"Driver"}));
    EXPECT_TRUE(logged("exit Doomed"));
    EXPECT_TRUE(logged("exit DoomedPart"));
}

TEST_F(NodeTree, DetachIsImmediateAndTheCallerOwnsTheNode) {
    Node& layer = *tree.root().add(std::make_unique<Node>("Layer"));
    auto* thing = layer.add(probe("Thing"));
    thing->add_child(probe("Part"));
    NodeRef<Node> ref = thing;
    log.clear();

    std::unique_ptr<Node> owned = thing->detach();
    EXPECT_EQ(owned.get(), thing);
    EXPECT_EQ(layer.child_count(), 0u);
    EXPECT_EQ(thing->parent(), nullptr);
    EXPECT_FALSE(thing->is_inside_tree());
    EXPECT_FALSE(thing->child(0)->is_inside_tree());
    EXPECT_EQ(log, (Log{"exit Part", "exit Thing"}));
    EXPECT_TRUE(ref);  // detached is not freed
    EXPECT_EQ(thing->detach(), nullptr);  // no parent, nothing to take

    // Back in the tree it enters again but is not started a second time.
    log.clear();
    layer.add_child(std::move(owned));
    EXPECT_EQ(log, (Log{"enter Thing", "enter Part"}));

    // Handed to the tree, a detached node goes at the frame's end.
    tree.free_detached(thing->detach());
    EXPECT_TRUE(ref);
    frame();
    EXPECT_FALSE(ref);
}

TEST_F(NodeTree, JoinsAndFreesThatCauseMoreAreProcessedUntilNoneAreLeft) {
    Node& layer = *tree.root().add(std::make_unique<Node>("Layer"));
    // Each link starts the next from its start hook: a chain five deep.
    std::function<std::unique_ptr<Probe>(int)> link = [&](int depth) {
        auto p = probe("Link" + std::to_string(depth));
        if (depth < 5) p->on_ready = [&, depth](Probe& self) { tree.add_deferred(self, link(depth + 1)); };
        return p;
    };
    // Freeing A frees B from A's exit hook; freeing B joins C from B's.
    auto* a = layer.add(probe("A"));
    auto* b = layer.add(probe("B"));
    a->on_exit = [&, b](Probe&) { b->queue_free(); };
    b->on_exit = [&](Probe&) {
        auto c = probe("C");
        c->on_ready = [](Probe& self) { self.queue_free(); };  // and C frees itself at once
        tree.add_deferred(layer, std::move(c));
    };
    during_frame([&] {
        tree.add_deferred(layer, link(1));
        a->queue_free();
    });

    frame();
    const Node* n = layer.find_child_named("Link1");
    for (int depth = 2; depth <= 5; ++depth) {
        ASSERT_NE(n, nullptr);
        ASSERT_EQ(n->child_count(), 1u);
        n = n->child(0);
        EXPECT_EQ(n->name(), "Link" + std::to_string(depth));
    }
    EXPECT_EQ(n->child_count(), 0u);
    EXPECT_EQ(names_under(layer), (std::vector<std::string>{"Link1"}));
    EXPECT_TRUE(logged("ready C"));
    EXPECT_TRUE(logged("exit C"));
}

TEST_F(NodeTree, AFrameThatKeepsJoiningWithoutEndStopsWithOneError) {
    Node& layer = *tree.root().add(std::make_unique<Node>("Layer"));
    std::vector<std::string> errors;
    tree.set_error_handler([&](std::string line) { errors.push_back(std::move(line)); });
    // Every link, once started, asks for one more.
    std::function<std::unique_ptr<Probe>()> link = [&] {
        auto p = probe("Link");
        p->on_ready = [&](Probe&) { tree.add_deferred(layer, link()); };
        return p;
    };
    during_frame([&] { tree.add_deferred(layer, link()); });
    frame();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("kept joining"), std::string::npos) << errors[0];
    EXPECT_EQ(layer.child_count(), static_cast<std::size_t>(SceneTree::kMaxSettleRounds));
    frame();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(layer.child_count(), static_cast<std::size_t>(SceneTree::kMaxSettleRounds));
}

TEST_F(NodeTree, FlushAppliesWaitingJoinsOutsideAFrame) {
    NodeRef<Node> ref;
    {
        auto p = probe("Early");
        ref = p.get();
        tree.add_deferred(tree.root(), std::move(p));
    }
    EXPECT_FALSE(ref->is_inside_tree());
    tree.flush();
    EXPECT_TRUE(ref->is_inside_tree());
    EXPECT_TRUE(logged("ready Early"));
}

// --- weak references -------------------------------------------------------

TEST_F(NodeTree, AReferenceReadsNullOnceItsNodeIsFreedHoweverThatHappens) {
    struct Case {
        const char* how;
        std::function<void(SceneTree&, Node& target)> free;
    };
    const Case cases[] = {
        {"queued in the tree", [](SceneTree& t, Node& n) { n.queue_free(); t.run_frame(1.0 / 60, 1); }},
        {"detached and dropped", [](SceneTree&, Node& n) { n.detach().reset(); }},
        {"parent freed", [](SceneTree& t, Node& n) { n.parent()->queue_free(); t.run_frame(1.0 / 60, 1); }},
        {"detached and handed to the tree", [](SceneTree& t, Node& n) { t.free_detached(n.detach()); t.flush(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Node& holder = *tree.root().add(std::make_unique<Node>("Holder"));
        NodeRef<Node> ref = holder.add(std::make_unique<Node>("Target"));
        ASSERT_TRUE(ref);
        c.free(tree, *ref.get());
        EXPECT_FALSE(ref);
        EXPECT_EQ(ref.get(), nullptr);
        if (Node* h = tree.root().find_child_named("Holder")) h->detach();
    }

    // Outside a tree a queued free is immediate.
    Node holder("Holder");
    NodeRef<Node> ref = holder.add(std::make_unique<Node>("Target"));
    ref->queue_free();
    EXPECT_FALSE(ref);
    EXPECT_EQ(holder.child_count(), 0u);
}

TEST_F(NodeTree, AStaleReferenceStaysNullWhenItsSlotIsReused) {
    auto first = std::make_unique<Node>("First");
    NodeRef<Node> stale = first.get();
    const NodeId old_id = first->id();
    first.reset();
    // New nodes take the freed slot; the old handle must not see them.
    std::vector<std::unique_ptr<Node>> fresh;
    for (int i = 0; i < 8; ++i) fresh.push_back(std::make_unique<Node>("Fresh"));
    bool slot_reused = false;
    for (const auto& n : fresh) {
        EXPECT_FALSE(n->id() == old_id);
        slot_reused = slot_reused || n->id().index == old_id.index;
        EXPECT_FALSE(NodeRef<Node>(n.get()) == stale);
    }
    EXPECT_TRUE(slot_reused);
    EXPECT_FALSE(stale);
    EXPECT_FALSE(NodeRef<Node>());
}

// --- signals ---------------------------------------------------------------

TEST(Signals, AConnectionDropsWhenItsReceiverIsFreedEvenIfItsSlotIsReused) {
    Signal<int> hit;
    std::vector<std::string> calls;
    auto a = std::make_unique<Node>("A");
    auto b = std::make_unique<Node>("B");
    hit.connect(a->id(), [&](int v) { calls.push_back("A" + std::to_string(v)); });
    hit.connect(b->id(), [&](int v) { calls.push_back("B" + std::to_string(v)); });
    hit.connect(NodeId{}, [&](int v) { calls.push_back("service" + std::to_string(v)); });
    hit.emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B1", "service1"}));
    EXPECT_EQ(hit.connection_count(), 3u);

    a.reset();
    auto reuse = std::make_unique<Node>("Reuse");  // may take A's slot
    calls.clear();
    hit.emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"B2", "service2"}));
    EXPECT_EQ(hit.connection_count(), 2u);

    hit.disconnect(b->id());
    calls.clear();
    hit.emit(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"service3"}));
}

TEST(Signals, EmittingIsSafeWhileHandlersFreeNodesConnectMoreOrEmitAgain) {
    Signal<> ping;
    std::vector<std::string> calls;
    // Outside a tree a free is immediate: the freed receivers are next in line.
    Node parent("Parent");
    Node* a = parent.add(std::make_unique<Node>("A"));
    Node* b = parent.add(std::make_unique<Node>("B"));
    Node* c = parent.add(std::make_unique<Node>("C"));
    int depth = 0;
    ping.connect(a->id(), [&, a, b] {
        calls.push_back("A");
        b->queue_free();
        a->queue_free();  // frees its own receiver mid-call
        // Enough new connections to make the container grow under the loop.
        for (int i = 0; i < 200; ++i) ping.connect(NodeId{}, [&] { calls.push_back("late"); });
    });
    ping.connect(b->id(), [&] { calls.push_back("B"); });
    ping.connect(c->id(), [&] {
        calls.push_back("C");
        if (depth++ == 0) ping.emit();  // a handler that emits again
    });

    ping.emit();
    // A ran; B was gone when its turn came; C ran and emitted again, which
    // reached C and the connections made before it.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "A");
    EXPECT_EQ(calls[1], "C");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "C"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late"), 200);  // only the nested emit saw them
    EXPECT_EQ(parent.child_count(), 1u);
    EXPECT_EQ(ping.connection_count(), 201u);

    calls.clear();
    ping.emit();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late"), 200);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "C"), 1);
}

TEST(Signals, AHandlerThatDisconnectsALaterReceiverStopsItThisTime) {
    Signal<> ping;
    Node a("A"), b("B");
    int b_calls = 0;
    ping.connect(a.id(), [&] { ping.disconnect(b.id()); });
    ping.connect(b.id(), [&] { ++b_calls; });
    ping.emit();
    ping.emit();
    EXPECT_EQ(b_calls, 0);
    EXPECT_EQ(ping.connection_count(), 1u);
}

}  // namespace
