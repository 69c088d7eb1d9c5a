#pragma once
// Overlap areas: axis-aligned boxes relative to their owner node, with an
// on/off switch. Each area keeps its live pairs in a list sorted by join
// order. Each fixed step the pass looks at which world boxes changed: a pair
// can only begin or end when one of its boxes did. The ends of every box sit
// in one list sorted on x (the world is a long horizontal strip, and things
// move a little a step, so an insertion sort keeps it sorted in about one
// pass); a box that only moved sideways can only begin or end a pair with a
// box whose end it passed, so those crossings are all that is tested. A box
// that moved up or down, changed height or just joined is tested against
// every box that overlaps it on x. Leave events, then enter events, are
// delivered in pair order, so runs are deterministic.
// Areas of the same owner see each other too.
//
// An area that leaves the world (freed, detached) or is switched off raises
// leave events for all its pairs at once, while names can still be read.

#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Node.hpp"
#include "engine/SlabPool.hpp"
#include "engine/Signal.hpp"

namespace sprout::engine {

class Area : public Node {
public:
    SPROUT_POOLED(Area)
    Area(std::string name, Rect box);

    // Relative to this area's global position.
    const Rect& box() const { return box_; }
    void set_box(Rect b);
    Rect world_box() const { return box_.moved(global_position()); }

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // The thing behind an area is its parent.
    Node* owner() const { return parent(); }

    // Handlers receive the other area; it is valid for the call only.
    Signal<Area&> area_entered;
    Signal<Area&> area_exited;

protected:
    void _enter_tree() override;
    void _exit_tree() override;

private:
    friend class OverlapWorld;
    struct Link {
        std::uint64_t order;  // the other area's join order
        Area* area;
    };
    Link* find_link(std::uint64_t other);

    Rect box_;
    bool enabled_ = true;
    bool in_world_ = false;
    // Which list bounds the queries that look for it (see OverlapWorld):
    // 0 the ends list, 1 and 2 the sorted lists of wider boxes, 3 none.
    std::uint8_t width_class_ = 0;
    std::uint64_t full_step_ = 0;  // the step that tests it against every box on its x range
    std::uint64_t order_ = 0;    // join order: sorts pairs deterministically
    std::int32_t slot_ = -1;     // index in OverlapWorld::areas_, -1 while waiting to join
    std::int32_t waiting_ = -1;  // index in OverlapWorld::added_ while waiting
    std::int32_t ends_[2] = {-1, -1};  // its left and right ends in OverlapWorld::ends_
    // Its pairs, sorted by the other's order. An ended pair stays as a gap
    // (no area) until gaps are a good share of the list: the ground pairs
    // with everything, and closing each gap at once moved most of its list.
    std::vector<Link> links_;
    std::uint32_t gaps_ = 0;
};

class OverlapWorld {
public:
    void add(Area& area);
    void remove(Area& area);  // leave events for every pair of the area, now
    // The pass: find what changed since the last step, deliver leave then
    // enter events.
    void step();

    std::size_t area_count() const { return areas_.size() + added_.size(); }
    std::size_t pair_count() const { return pair_count_; }
    bool overlapping(const Area& a, const Area& b) const;

private:
    struct Pair {
        std::uint64_t lo, hi;  // join orders, lo < hi
        Area* a;               // the area with order lo
        Area* b;
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool operator==(const Pair& o) const { return lo == o.lo && hi == o.hi; }
    };
    // One end of a box on x. At equal x a right end sorts before a left end,
    // so a left end lies before another box's right end exactly when the
    // boxes overlap on x (edges that only touch do not).
    // A left end carries what a query needs to know of its box without
    // reading the area or its box: its right end, top and bottom, its slot
    // and whether it is narrow.
    struct End {
        double x;
        double right;
        double top, bottom;
        std::uint64_t order;
        Area* area;    // null once removed, until compacted
        std::int32_t slot;
        bool left;
        bool narrow;
    };
    static bool before(const End& l, const End& r) {
        if (l.x != r.x) return l.x < r.x;
        if (l.left != r.left) return r.left;
        return l.order < r.order;
    }
    struct Ending {
        Pair p;
        bool tell_a, tell_b;
    };
    static Pair make_pair(Area* a, Area* b);
    void compact();
    bool refresh_boxes();
    friend class Area;
    void box_changed(const Area& area);
    const Rect& world_of(const Area& a) const { return worlds_[static_cast<std::size_t>(a.slot_)]; }
    bool full(const Area& a) const { return a.full_step_ == step_; }
    Vec2 global_position_of(const Area& area);
    void place_ends(Area& area, const Rect& world);
    void note_width(Area& area, const Rect& world);
    void restore_order();
    void join_added();
    void sort_wider();
    void leave_class(Area& area);
    void query(Area& area);
    void settle(Area& tested);
    void test_crossings();
    void deliver();
    void link(Area& a, Area& b);
    void unlink(Area& a, Area& b);
    static void end_link(Area& from, Area& to);
    bool contains(const Pair& p) const;
    static bool linked(Area& a, Area& b);

    // The areas in the ends list, and beside them, by the same slot, their
    // boxes and the world boxes their pairs were last found with: the
    // step's refresh reads these arrays and only the areas' positions.
    std::vector<Area*> areas_;
    std::vector<Rect> boxes_;
    std::vector<Rect> worlds_;
    std::vector<Area*> added_;     // joined since the last step
    std::vector<End> ends_;        // sorted by `before` after each step
    std::size_t dead_ends_ = 0;
    // Queries look for a box by its left end, within the widest box's width
    // before their own right end; so boxes are kept in classes by width,
    // each bounded by its widest box so far. Narrow ones (the most) are
    // found in the ends list; wider ones (buildings, an archer's reach) in
    // their own lists, sorted by left end before the queries; the ground and
    // anything else wider than kHuge is tested by every query. A box only
    // ever moves up the classes, so no bound has to shrink.
    static constexpr double kNarrow = 80.0;
    static constexpr double kHuge = 1024.0;
    struct WidthClass {
        double limit;
        double widest = 0.0;
        std::vector<Area*> areas;
    };
    double widest_ = 0.0;  // of the narrow class
    std::array<WidthClass, 2> wider_{{{192.0, 0.0, {}}, {kHuge, 0.0, {}}}};
    std::vector<Area*> huge_;
    const Node* chain_top_ = nullptr;  // see global_position_of
    std::vector<Vec2> chain_;
    std::vector<Area*> full_;      // this step's areas to test in full
    std::vector<Area::Link> found_;    // what one full test found, then sorted
    std::vector<Area*> began_, ended_;  // what it changed
    std::vector<std::pair<Area*, Area*>> crossings_;
    std::size_t pair_count_ = 0;
    std::uint64_t step_ = 0;
    std::vector<Pair> entered_;    // this step's, sorted while delivered
    std::vector<Pair> exited_;
    std::deque<std::vector<Ending>> endings_;  // by depth of removal (see remove)
    std::size_t removing_ = 0;
    std::uint64_t next_order_ = 1;
};

}  // namespace sprout::engine
