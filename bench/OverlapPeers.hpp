#pragma once
// The overlap scenarios and the two passes that run over them: ours (the
// engine's OverlapWorld, areas in a scene tree shaped like the game's) and
// the peer, Box2D's b2BroadPhase with a pair set and exact-box tests kept
// the way b2ContactManager keeps them (AddPair looks the pair up in the
// proxy's contact list, Collide drops contacts whose fat boxes part and
// tests the rest exactly). Both give their pair set as sorted index pairs,
// so the check and the benchmark use the very same code.

#include <box2d/b2_broad_phase.h>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Overlap.hpp"
#include "engine/SceneTree.hpp"

namespace sprout::bench {

using PairSet = std::vector<std::pair<int, int>>;  // i < j, sorted

struct OverlapScenario {
    std::string name;
    std::vector<engine::Rect> boxes;  // world units
};

// Sparse strip, dense village, rain column: the table the check and the
// benchmark share.
std::vector<OverlapScenario> overlap_scenarios();

// One root -> layer -> owner -> area chain per box, as a thing's areas sit
// in the game, so that the pass pays for the same global positions.
class OurPass {
public:
    // `track`: keep the pair set from the events (for the check).
    OurPass(const std::vector<engine::Rect>& boxes, bool track);
    void step() { tree_.overlap().step(); }
    void move(std::size_t box, engine::Vec2 by);
    // Pairs both of whose areas have heard the enter and not the leave.
    PairSet pairs() const;
    // Sides that heard an enter the other side did not.
    std::size_t one_sided() const;
    // Every area hears every other: two for each pair.
    std::size_t heard_count() { return tree_.overlap().heard_count(); }
    std::size_t events() const { return events_; }

private:
    // Declared before the tree: what its handlers use outlives it.
    std::unordered_map<const engine::Area*, int> index_;
    std::set<std::pair<int, int>> heard_;  // (listener, other)
    std::size_t events_ = 0;
    engine::SceneTree tree_;
    std::vector<engine::Node*> owners_;
};

// Boxes go to Box2D in metres: one metre is 24 world units, so a human's
// body is 1 m wide, the size Box2D's margins are tuned for.
inline constexpr double kUnitsPerMetre = 24.0;

class Box2dPass {
public:
    explicit Box2dPass(const std::vector<engine::Rect>& boxes);
    // One step as a world runs it: every box that moved is handed to
    // MoveProxy with its current box, then UpdatePairs, then the contacts
    // are collided.
    void step();
    // The same, but every proxy is touched, so UpdatePairs queries them all:
    // what Box2D does when every box has moved past its margin.
    void step_requery_all();
    void move(std::size_t box, engine::Vec2 by);
    PairSet pairs() const;
    std::size_t contact_count() const { return live_contacts_; }
    std::size_t events() const { return events_; }

    // b2BroadPhase's pair callback.
    void AddPair(void* a, void* b);

private:
    struct Contact {
        int a = -1, b = -1;
        bool touching = false;
        bool live = false;
    };
    b2AABB aabb_of(int i) const;
    void move_proxies();
    void collide();
    void destroy(int contact);

    b2BroadPhase broad_;
    std::vector<engine::Rect> boxes_;
    std::vector<engine::Vec2> moved_by_;
    std::vector<std::size_t> moved_;  // boxes with a move since the last step
    std::vector<int> proxies_;
    std::vector<std::vector<int>> edges_;  // per box: its contacts
    std::vector<Contact> contacts_;
    std::vector<int> free_;
    std::size_t live_contacts_ = 0;
    std::size_t events_ = 0;
};

}  // namespace sprout::bench
