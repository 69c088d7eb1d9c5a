// Overlap areas: enter and leave events for boxes that meet and part, for
// things that join, leave or switch off, in an order that never varies.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Overlap.hpp"
#include "engine/Random.hpp"
#include "engine/SceneTree.hpp"

namespace {

using namespace sprout::engine;
using Log = std::vector<std::string>;

class Overlaps : public ::testing::Test {
protected:
    // A thing at `pos` with one area named like it. Events are logged as
    // "A+B" (A's area sees B's enter) and "A-B" (B's leave).
    Area& thing(const std::string& name, Vec2 pos, Rect box = {0, 0, 10, 10}) {
        auto owner = std::make_unique<Node>(name);
        owner->position = pos;
        Area& area = *owner->add(std::make_unique<Area>(name, box));
        watch(area);
        tree.root().add_child(std::move(owner));
        return area;
    }
    void watch(Area& a) {
        a.area_entered.connect(a.id(), [this, &a](Area& o) { log.push_back(a.name() + "+" + o.name()); });
        a.area_exited.connect(a.id(), [this, &a](Area& o) { log.push_back(a.name() + "-" + o.name()); });
    }
    void step() { tree.run_frame(1.0 / 60.0, 1); }
    Log take() { return std::exchange(log, {}); }

    Log log;
    SceneTree tree;
};

TEST_F(Overlaps, BoxesThatMeetEnterAndBoxesThatPartLeave) {
    Area& a = thing("A", {0, 0});
    Area& b = thing("B", {20, 0});
    step();
    EXPECT_EQ(take(), Log{});

    b.owner()->position = {5, 3};
    step();
    EXPECT_EQ(take(), (Log{"A+B", "B+A"}));
    EXPECT_TRUE(tree.overlap().overlapping(a, b));
    EXPECT_TRUE(tree.overlap().overlapping(b, a));

    b.owner()->position = {-4, -9};  // still overlapping: no new event
    step();
    EXPECT_EQ(take(), Log{});

    b.owner()->position = {-30, 0};
    step();
    EXPECT_EQ(take(), (Log{"A-B", "B-A"}));
    EXPECT_FALSE(tree.overlap().overlapping(a, b));
    EXPECT_EQ(tree.overlap().heard_count(), 0u);
}

TEST_F(Overlaps, TouchingEdgesAndCornersDoNotOverlap) {
    struct Case {
        Vec2 b_pos;
        bool overlap;
    };
    // A is the box 0..10 x 0..10; B is the same size at b_pos.
    const Case cases[] = {
        {{10, 0}, false},     {{-10, 0}, false},  {{0, 10}, false},     {{0, -10}, false},
        {{10, 10}, false},    {{-10, -10}, false}, {{9.999, 0}, true},  {{-9.999, 9.999}, true},
        {{0, 0}, true},       {{10.001, 0}, false}, {{-5, 9.5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b_pos.x << "," << c.b_pos.y);
        EXPECT_EQ((Rect{0, 0, 10, 10}.overlaps(Rect{c.b_pos.x, c.b_pos.y, 10, 10})), c.overlap);
        int enters = 0;
        SceneTree t;
        auto* a = t.root().add(std::make_unique<Area>("A", Rect{0, 0, 10, 10}));
        auto* b = t.root().add(std::make_unique<Area>("B", Rect{0, 0, 10, 10}));
        b->position = c.b_pos;
        a->area_entered.connect(a->id(), [&](Area&) { ++enters; });
        t.run_frame(1.0 / 60.0, 1);
        EXPECT_EQ(enters, c.overlap ? 1 : 0);
    }
}

TEST_F(Overlaps, AThingThatJoinsAlreadyOverlappingGetsAnEnter) {
    thing("A", {0, 0});
    step();
    // Spawned during a frame on top of A: it joins at the frame's end and
    // the next step announces the overlap.
    auto owner = std::make_unique<Node>("B");
    owner->position = {100, 100};
    Area& b = *owner->add(std::make_unique<Area>("B", Rect{-100, -100, 10, 10}));
    watch(b);
    tree.add_deferred(tree.root(), std::move(owner));
    step();
    EXPECT_EQ(take(), Log{});
    step();
    EXPECT_EQ(take(), (Log{"A+B", "B+A"}));
}

// The freed side hears nothing more: it has left the tree.
TEST_F(Overlaps, FreeingAnOwnerRaisesLeavesWhileBothNamesCanStillBeRead) {
    Area& a = thing("A", {0, 0});
    Area& b = thing("B", {5, 0});
    thing("C", {100, 0});
    step();
    take();
    std::vector<std::string> seen_by_a;
    a.area_exited.connect(a.id(), [&](Area& other) {
        ASSERT_NE(other.owner(), nullptr);
        seen_by_a.push_back(other.owner()->name());
        EXPECT_TRUE(other.owner()->is_queued_for_deletion());
    });
    b.area_exited.connect(b.id(), [&](Area&) { ADD_FAILURE() << "a freed area's handler ran"; });

    b.owner()->queue_free();
    step();
    EXPECT_EQ(take(), (Log{"A-B"}));
    EXPECT_EQ(seen_by_a, (std::vector<std::string>{"B"}));
    EXPECT_EQ(tree.overlap().heard_count(), 0u);
    EXPECT_EQ(tree.overlap().area_count(), 2u);
    step();
    EXPECT_EQ(take(), Log{});
}

// A leave handler that frees more: those leave in the same frame's end,
// and everything freed is still readable while the survivors hear of it.
TEST_F(Overlaps, ThingsFreedByALeaveHandlerLeaveAtTheSameFramesEnd) {
    Area& a = thing("A", {0, 0});
    Area& b = thing("B", {5, 0});
    Area& c = thing("C", {2, 0});
    step();
    take();
    a.area_exited.connect(a.id(), [&](Area& other) {
        EXPECT_EQ(other.owner()->name(), other.name());
        if (other.name() == "B") c.owner()->queue_free();
    });
    b.owner()->queue_free();
    step();
    EXPECT_EQ(take(), (Log{"A-B", "C-B", "A-C"}));
    EXPECT_EQ(tree.overlap().area_count(), 1u);
    EXPECT_EQ(tree.overlap().heard_count(), 0u);
}

// Thrown some 1e307 units in one step, or to no number at all: it leaves
// what it met, overlaps nothing out there, and meets again when back.
TEST_F(Overlaps, ABoxThrownPastTheEndOfTheNumbersLeavesAndComesBack) {
    Area& a = thing("A", {0, 0});
    Area& b = thing("B", {5, 0});
    Area& c = thing("C", {2, 0}, {0, 0, 500, 10});  // wide: looked at on its own
    step();
    take();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Vec2 throws[] = {{-2.67e307, 0}, {5, 0}, {2.67e307, 0}, {5, 0}, {nan, 0}, {5, 0}, {5, nan}, {5, 0}};
    for (const Vec2& to : throws) {
        SCOPED_TRACE(testing::Message() << to.x << "," << to.y);
        const bool home = to.x == 5 && to.y == 0;
        b.owner()->position = to;
        step();
        EXPECT_EQ(take(), home ? (Log{"A+B", "B+A", "B+C", "C+B"}) : (Log{"A-B", "B-A", "B-C", "C-B"}));
        EXPECT_EQ(tree.overlap().hears(a, b), home);
        EXPECT_EQ(tree.overlap().hears(c, b), home);
        EXPECT_EQ(tree.overlap().heard_count(), home ? 6u : 2u);
    }
    b.owner()->position = {nan, nan};
    step();
    b.owner()->queue_free();
    step();
    EXPECT_EQ(take(), (Log{"A-B", "B-A", "B-C", "C-B"}));
    EXPECT_EQ(tree.overlap().heard_count(), 2u);
}

TEST_F(Overlaps, DetachingAnOwnerRaisesLeavesAtTheNextDeliveryAndRejoiningEntersAgain) {
    thing("A", {0, 0});
    Area& b = thing("B", {5, 0});
    step();
    take();
    auto owned = b.owner()->detach();
    EXPECT_EQ(take(), Log{});
    EXPECT_FALSE(tree.overlap().hears(*tree.root().child(0)->find_child_of_type<Area>(), b));
    step();
    EXPECT_EQ(take(), (Log{"A-B"}));  // B, out of the tree, hears nothing
    step();
    EXPECT_EQ(take(), Log{});
    tree.root().add_child(std::move(owned));
    step();
    EXPECT_EQ(take(), (Log{"A+B", "B+A"}));
}

TEST_F(Overlaps, SwitchingAnAreaOffRaisesLeavesAndOnAgainEnters) {
    Area& a = thing("A", {0, 0});
    Area& b = thing("B", {5, 0});
    step();
    take();
    b.set_enabled(false);
    EXPECT_EQ(take(), Log{});  // after the pass
    EXPECT_FALSE(tree.overlap().overlapping(a, b));
    b.set_enabled(false);  // already off: nothing more
    b.owner()->position = {6, 0};
    step();
    EXPECT_EQ(take(), (Log{"A-B", "B-A"}));
    step();
    EXPECT_EQ(take(), Log{});
    EXPECT_FALSE(tree.overlap().overlapping(a, b));

    b.set_enabled(true);
    EXPECT_EQ(take(), Log{});  // enters are found by the next step
    step();
    EXPECT_EQ(take(), (Log{"A+B", "B+A"}));

    // An area switched on while out of the tree stays quiet until it joins.
    auto owned = b.owner()->detach();
    take();
    static_cast<Area*>(owned->child(0))->set_enabled(false);
    static_cast<Area*>(owned->child(0))->set_enabled(true);
    EXPECT_EQ(take(), Log{});
    tree.root().add_child(std::move(owned));
    step();
    // Back in the tree by the delivery, B hears its leave too.
    EXPECT_EQ(take(), (Log{"A-B", "B-A", "A+B", "B+A"}));
}

TEST_F(Overlaps, AreasOfTheSameOwnerSeeEachOther) {
    auto owner = std::make_unique<Node>("Human");
    Area& body = *owner->add(std::make_unique<Area>("MyArea", Rect{-8, -16, 16, 16}));
    Area& reach = *owner->add(std::make_unique<Area>("ActionArea", Rect{0, -8, 30, 4}));
    watch(body);
    watch(reach);
    tree.root().add_child(std::move(owner));
    step();
    EXPECT_EQ(take(), (Log{"MyArea+ActionArea", "ActionArea+MyArea"}));
}

TEST_F(Overlaps, EventsFollowJoinOrderWhereverTheBoxesAre) {
    // The same three things in every x arrangement: the events come in the
    // same order, leaves of a step before its enters.
    const std::vector<std::vector<double>> layouts = {{0, 3, 6}, {6, 3, 0}, {3, 0, 6}, {6, 0, 3}};
    for (const auto& xs : layouts) {
        SCOPED_TRACE(testing::Message() << xs[0] << " " << xs[1] << " " << xs[2]);
        Log events;
        SceneTree t;
        std::vector<Area*> areas;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            auto* area = t.root().add(std::make_unique<Area>(name, Rect{0, 0, 10, 10}));
            area->position = {xs[i], 0};
            area->area_entered.connect(area->id(), [&events, area](Area& o) { events.push_back(area->name() + "+" + o.name()); });
            area->area_exited.connect(area->id(), [&events, area](Area& o) { events.push_back(area->name() + "-" + o.name()); });
            areas.push_back(area);
        }
        t.run_frame(1.0 / 60.0, 1);
        EXPECT_EQ(events, (Log{"A+B", "B+A", "A+C", "C+A", "B+C", "C+B"}));

        // C leaves A and B while D arrives on A.
        events.clear();
        areas[2]->position = {500, 0};
        auto* d = t.root().add(std::make_unique<Area>("D", Rect{0, 0, 10, 10}));
        d->position = {xs[0], 0};
        t.run_frame(1.0 / 60.0, 1);
        EXPECT_EQ(events, (Log{"A-C", "C-A", "B-C", "C-B", "A+D", "B+D"}));
    }
}

TEST_F(Overlaps, OnlyASideThatListensHearsAndAPairNeitherListensForIsNone) {
    Area& a = thing("A", {0, 0});
    Area& b = thing("B", {5, 0});
    Area& c = thing("C", {2, 0});
    a.set_category(1);
    a.set_listen(2);  // hears B only
    b.set_category(2);
    b.set_listen(0);
    c.set_category(4);
    c.set_listen(0);
    step();
    EXPECT_EQ(take(), Log{"A+B"});
    EXPECT_TRUE(tree.overlap().hears(a, b));
    EXPECT_FALSE(tree.overlap().hears(b, a));
    EXPECT_FALSE(tree.overlap().overlapping(b, c));
    EXPECT_EQ(tree.overlap().heard_count(), 1u);

    a.set_listen(2 | 4);  // C already overlaps: taken as entered, no event
    step();
    EXPECT_EQ(take(), Log{});
    EXPECT_TRUE(tree.overlap().hears(a, c));
    c.owner()->position = {300, 0};
    step();
    EXPECT_EQ(take(), Log{"A-C"});

    b.set_category(4);  // B leaves and joins again as another area
    EXPECT_EQ(take(), Log{});
    step();
    EXPECT_EQ(take(), (Log{"A-B", "A+B"}));

    a.set_listen(0);  // goes silently
    b.owner()->queue_free();
    step();
    EXPECT_EQ(take(), Log{});
    EXPECT_EQ(tree.overlap().heard_count(), 0u);
}

// A listen bit switched on with some state (an infection that spreads on
// enter) gives exactly the events of a handler that hears everything and
// acts only while the state holds, also when it is switched on in the
// middle of a step's delivery.
TEST(OverlapListen, AListenSwitchedOnWithStateHearsWhatAFilteringHandlerActsOn) {
    constexpr std::uint32_t kBody = 1, kOther = 2;
    struct Run {
        std::vector<Area*> areas;
        std::vector<bool> sick;
        Log log;
        SceneTree tree;  // last: gone before what its handlers use
    };
    auto build = [](Run& run, bool by_listen) {
        Random rng(0x1157);
        auto roll = [&rng](int lo, int hi) { return static_cast<double>(rng.randi_range(lo, hi)); };
        for (int i = 0; i < 40; ++i) {  // area i is named "Ai"; every third is no body
            auto owner = std::make_unique<Node>("T" + std::to_string(i));
            owner->position = {roll(-120, 120), 0};
            auto* area = owner->add(std::make_unique<Area>("A" + std::to_string(i), Rect{0, roll(-4, 4), roll(4, 20), 8}));
            const std::uint32_t category = i % 3 == 0 ? kOther : kBody;
            const std::size_t me = run.areas.size();
            run.areas.push_back(area);
            run.sick.push_back(i == 0);
            if (by_listen) {
                area->set_category(category);
                area->set_listen(run.sick[me] ? kBody : 0);
            }
            // The filtering run hears everything and keeps to sick areas
            // hearing bodies, as the listening run's bits do.
            area->area_entered.connect(area->id(), [&run, me, by_listen](Area& o) {
                const std::size_t other = static_cast<std::size_t>(std::stoi(o.name().substr(1)));
                const bool body = other % 3 != 0;
                if (!by_listen && !(run.sick[me] && body)) return;
                run.log.push_back(run.areas[me]->name() + "+" + o.name());
                if (run.sick[other]) return;
                run.sick[other] = true;
                if (by_listen) run.areas[other]->set_listen(kBody);
            });
            area->area_exited.connect(area->id(), [&run, me, by_listen](Area& o) {
                const std::size_t other = static_cast<std::size_t>(std::stoi(o.name().substr(1)));
                if (!by_listen && !(run.sick[me] && other % 3 != 0)) return;
                run.log.push_back(run.areas[me]->name() + "-" + o.name());
            });
            run.tree.root().add_child(std::move(owner));
        }
    };
    Run filtered, listening;
    build(filtered, false);
    build(listening, true);
    Random moves(0x2b);
    for (int s = 0; s < 300; ++s) {
        for (std::size_t i = 0; i < filtered.areas.size(); ++i) {
            const double dx = static_cast<double>(moves.randi_range(-4, 4));
            for (Run* run : {&filtered, &listening}) run->areas[i]->owner()->position.x += dx;
        }
        filtered.tree.run_frame(1.0 / 60.0, 1);
        listening.tree.run_frame(1.0 / 60.0, 1);
        ASSERT_EQ(listening.log, filtered.log) << "step " << s;
    }
    EXPECT_GT(std::count(filtered.sick.begin(), filtered.sick.end(), true), 10) << "the infection should spread";
}

// Enter and leave must pair up for every area even when a handler changes
// the world in the middle of a step's delivery.
class Ledger {
public:
    void watch(Area& a) {
        a.area_entered.connect(a.id(), [this, &a](Area& o) {
            EXPECT_TRUE(open_.insert({a.name(), o.name()}).second) << a.name() << " entered " << o.name() << " twice";
        });
        a.area_exited.connect(a.id(), [this, &a](Area& o) {
            EXPECT_EQ(open_.erase({a.name(), o.name()}), 1u) << a.name() << " left " << o.name() << " without entering";
        });
    }
    const std::set<std::pair<std::string, std::string>>& open() const { return open_; }

private:
    std::set<std::pair<std::string, std::string>> open_;
};

TEST(OverlapDelivery, AHandlerThatTakesAreasOutMidStepKeepsEveryAreasEventsPaired) {
    using Open = std::set<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        // Runs in the first enter A hears (A with B); may park a detached node.
        std::function<void(Area& a, Area& c, std::unique_ptr<Node>& parked)> act;
        Open after;
    };
    const Open ab{{"A", "B"}, {"B", "A"}};
    const Open bc{{"B", "C"}, {"C", "B"}};
    const Case cases[] = {
        {"C switched off", [](Area&, Area& c, auto&) { c.set_enabled(false); }, ab},
        {"C's thing detached", [](Area&, Area& c, auto& parked) { parked = c.owner()->detach(); }, ab},
        // C hears its enters before the frame's end, and no leave once freed.
        {"C's thing queued for freeing", [](Area&, Area& c, auto&) { c.owner()->queue_free(); },
         {{"A", "B"}, {"B", "A"}, {"C", "A"}, {"C", "B"}}},
        {"A switched off", [](Area& a, Area&, auto&) { a.set_enabled(false); }, bc},
        // Out of the tree, A hears nothing more: its own leave never comes.
        {"A's own thing detached", [](Area& a, Area&, auto& parked) { parked = a.owner()->detach(); },
         {{"A", "B"}, {"B", "C"}, {"C", "B"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ledger ledger;  // outlives the tree and its handlers
        std::unique_ptr<Node> parked;
        SceneTree tree;
        std::vector<Area*> areas;
        for (const char* name : {"A", "B", "C"}) {
            auto owner = std::make_unique<Node>(name);
            owner->position = {2.0 * static_cast<double>(areas.size()), 0};
            areas.push_back(owner->add(std::make_unique<Area>(name, Rect{0, 0, 10, 10})));
            ledger.watch(*areas.back());
            tree.root().add_child(std::move(owner));
        }
        Area& a = *areas[0];
        Area& area_c = *areas[2];
        bool done = false;
        a.area_entered.connect(a.id(), [&](Area&) {
            if (!std::exchange(done, true)) c.act(a, area_c, parked);
        });
        tree.run_frame(1.0 / 60.0, 1);
        tree.run_frame(1.0 / 60.0, 1);
        EXPECT_EQ(ledger.open(), c.after);
    }
}

// How things move in a run: sideways, any way, changing size now and then
// (up to boxes as wide as an archer's reach or the ground, wider than
// kWide); drifting by fractions of a unit, so ends pass each other rarely;
// bobbing a quarter unit up and down every step while some walk, so boxes
// move up and down without passing any end; gathering on one spot and
// spreading out again; switching categories and listens.
struct Motion {
    const char* name;
    double dx;            // largest step sideways
    int dy;               // largest step up or down
    bool resize;          // areas change width (now and then far wider) and height
    double fraction = 1;  // steps are whole units times this
    bool bob = false;
    bool gather = false;
    bool switching = false;
};

class OverlapPass : public ::testing::TestWithParam<Motion> {};

// Every ordered pair is checked against the boxes each step: who hears whom,
// how many, and the events so far. A pair missed by the pass (or one it
// keeps too long) fails at the step it happens.
TEST_P(OverlapPass, TheLivePairsMatchBruteForceOverManyMovingSteps) {
    const Motion motion = GetParam();
    Random rng(0x5eed);
    auto roll = [&rng](int lo, int hi) { return static_cast<double>(rng.randi_range(lo, hi)); };
    std::vector<Node*> owners;
    std::vector<Area*> areas;
    std::map<const Area*, std::size_t> index;
    std::set<std::pair<std::size_t, std::size_t>> told;  // (area, other) per the events
    std::vector<std::unique_ptr<Node>> aside;
    SceneTree tree;  // after what its handlers use: gone before it
    constexpr std::uint32_t kBits[] = {1, 2, 4, 1 | 2, Area::kAll};
    auto pick = [&] { return kBits[rng.randi_range(0, 4)]; };
    for (int i = 0; i < 50; ++i) {
        auto owner = std::make_unique<Node>("T" + std::to_string(i));
        owner->position = {roll(-150, 150), roll(-15, 15)};
        const int count = static_cast<int>(rng.randi_range(1, 3));
        for (int k = 0; k < count; ++k) {
            // Whole-number boxes: edges often touch exactly.
            auto* area = owner->add(std::make_unique<Area>("Area", Rect{roll(-12, 4), roll(-12, 4), roll(1, 24), roll(1, 16)}));
            if (rng.randi_range(0, 3) == 0) area->position = {roll(-5, 5), roll(-5, 5)};
            if (motion.switching) {
                area->set_category(pick());
                area->set_listen(rng.randi_range(0, 3) == 0 ? 0 : pick());
            }
            index[area] = areas.size();
            areas.push_back(area);
            area->area_entered.connect(area->id(), [&, area](Area& o) {
                ASSERT_TRUE(told.insert({index.at(area), index.at(&o)}).second);
            });
            area->area_exited.connect(area->id(), [&, area](Area& o) {
                ASSERT_EQ(told.erase({index.at(area), index.at(&o)}), 1u);
            });
        }
        owners.push_back(tree.root().add_child(std::move(owner)));
    }

    const int dx = static_cast<int>(motion.dx / motion.fraction);
    for (int s = 0; s < 400; ++s) {
        const bool gathering = (s / 50) % 2 == 0;
        for (std::size_t k = 0; k < owners.size(); ++k) {
            Node* o = owners[k];
            if (motion.bob) o->position.y += (s + static_cast<int>(k)) % 2 == 0 ? 0.25 : -0.25;
            if (motion.gather) {
                const double toward = o->position.x > 0 ? -3.0 : 3.0;
                o->position.x += (gathering ? toward : -toward) + roll(-2, 2);
                continue;
            }
            if (rng.randi_range(0, 1) == 0) {
                o->position += Vec2{roll(-dx, dx) * motion.fraction, roll(-motion.dy, motion.dy) * motion.fraction};
            }
        }
        // Listens switch first, with no leaves waiting: what it starts to
        // hear counts as entered, what it stops hearing goes silently.
        for (Area* a : areas) {
            if (!motion.switching || rng.randi_range(0, 40) != 0) continue;
            a->set_listen(rng.randi_range(0, 3) == 0 ? 0 : pick());
            const std::size_t me = index.at(a);
            for (std::size_t j = 0; j < areas.size(); ++j) {
                if (tree.overlap().hears(*a, *areas[j])) {
                    told.insert({me, j});
                } else {
                    told.erase({me, j});
                }
            }
        }
        for (Area* a : areas) {
            if (rng.randi_range(0, 29) == 0) a->set_enabled(!a->enabled());
            if (motion.resize && rng.randi_range(0, 5) == 0) a->set_box({a->box().x, a->box().y, roll(0, 24), a->box().h});
            if (motion.resize && rng.randi_range(0, 40) == 0) a->set_box({a->box().x, a->box().y, a->box().w, roll(1, 16)});
            // Now and then a box as wide as an archer's reach or the ground.
            if (motion.resize && rng.randi_range(0, 300) == 0) a->set_box({a->box().x, a->box().y, roll(150, 1200), a->box().h});
            if (motion.switching && rng.randi_range(0, 60) == 0) a->set_category(pick());
        }
        if (s % 20 == 10) {
            Node* o = owners[static_cast<std::size_t>(rng.randi_range(0, static_cast<std::int64_t>(owners.size()) - 1))];
            if (o->parent()) {
                // Out of the tree its areas hear nothing more, their leaves neither.
                for (const auto& child : o->children()) {
                    const std::size_t me = index.at(static_cast<Area*>(child.get()));
                    std::erase_if(told, [me](const auto& pair) { return pair.first == me; });
                }
                aside.push_back(o->detach());
            }
        }
        if (s % 20 == 0 && !aside.empty()) {
            tree.root().add_child(std::move(aside.front()));
            aside.erase(aside.begin());
        }
        tree.run_frame(1.0 / 60.0, 1);

        std::set<std::pair<std::size_t, std::size_t>> want;
        std::size_t heard = 0;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = 0; j < areas.size(); ++j) {
                if (i == j) continue;
                const Area& p = *areas[i];
                const Area& q = *areas[j];
                const bool live = p.enabled() && q.enabled() && p.is_inside_tree() && q.is_inside_tree() &&
                                  (p.listen() & q.category()) != 0 && p.world_box().overlaps(q.world_box());
                ASSERT_EQ(tree.overlap().hears(p, q), live) << "step " << s << " areas " << i << " " << j;
                if (live) {
                    want.insert({i, j});
                    ++heard;
                }
            }
        }
        ASSERT_EQ(tree.overlap().heard_count(), heard) << "step " << s;
        ASSERT_EQ(told, want) << "step " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Motions, OverlapPass,
    ::testing::Values(Motion{"Sideways", 6, 0, false}, Motion{"AnyWay", 6, 3, false},
                      Motion{"SidewaysResizing", 6, 0, true}, Motion{"AnyWayResizing", 6, 3, true},
                      Motion{"Drifting", 1, 1, false, 0.125}, Motion{"DriftingResizing", 1, 1, true, 0.125},
                      Motion{"Bobbing", 1, 0, false, 0.25, true},
                      Motion{"Gathering", 0, 0, false, 1, false, true, false},
                      Motion{"GatheringResizing", 0, 0, true, 1, false, true, false},
                      Motion{"Switching", 6, 3, false, 1, false, false, true},
                      Motion{"SwitchingDrifting", 1, 1, true, 0.125, true, false, true},
                      Motion{"SwitchingGathering", 0, 0, true, 1, true, true, true}),
    [](const ::testing::TestParamInfo<Motion>& p) { return p.param.name; });

}  // namespace
