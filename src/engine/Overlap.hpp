#pragma once
// Overlap areas: axis-aligned boxes relative to their owner node, with an
// on/off switch. Each fixed step the pass builds this step's pair set with a
// sort-and-sweep on x (the world is a long horizontal strip), merges it with
// the last step's sorted set (in both = stays, only old = leave, only new =
// enter) and delivers the events in pair order, so runs are deterministic.
// Areas of the same owner see each other too.
//
// An area that leaves the world (freed, detached) or is switched off raises
// leave events for all its pairs at once, while names can still be read.

#include <cstdint>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Node.hpp"
#include "engine/Signal.hpp"

namespace sprout::engine {

class Area : public Node {
public:
    // box: relative to this area's global position.
    Area(std::string name, Rect box);

    Rect box;
    Rect world_box() const { return box.moved(global_position()); }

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
    bool enabled_ = true;
    std::uint64_t order_ = 0;   // join order: sorts pairs deterministically
    std::int32_t slot_ = -1;    // index in OverlapWorld::areas_, -1 when out
};

class OverlapWorld {
public:
    void add(Area& area);
    void remove(Area& area);  // leave events for every pair of the area, now
    // The pass: compare with the last step, deliver leave then enter events.
    void step();

    std::size_t area_count() const { return areas_.size(); }
    std::size_t pair_count() const { return pairs_.size(); }
    bool overlapping(const Area& a, const Area& b) const;

private:
    struct Pair {
        std::uint64_t lo, hi;  // join orders, lo < hi
        Area* a;               // the area with order lo
        Area* b;
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool operator==(const Pair& o) const { return lo == o.lo && hi == o.hi; }
    };
    struct Entry {
        double min_x, max_x;
        Area* area;
    };
    static Pair make_pair(Area* a, Area* b);
    void find_pairs();
    bool contains(const Pair& p) const;

    std::vector<Area*> areas_;
    std::vector<Entry> sweep_;
    std::vector<Pair> pairs_;      // sorted; the live set
    std::vector<Pair> next_;       // scratch
    std::vector<Pair> entered_;    // scratch
    std::vector<Pair> exited_;     // scratch
    std::uint64_t next_order_ = 1;
};

}  // namespace sprout::engine
