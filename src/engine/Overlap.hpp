#pragma once
// Overlap areas: axis-aligned boxes relative to their owner node, with an
// on/off switch, a category and the categories they listen for. An area
// hears another while it listens for the other's category and their boxes
// overlap; enter and leave events are the changes.
//
// The pass keeps each area's box of this step and of the step before, and
// both ends of every box along x in one sorted list (the world is a long
// horizontal strip). Each step an insertion sort brings the list back in
// order: from step to step boxes move little, and a left end passing a
// right end is a pair that begins or stops overlapping along x. A box that
// joined or moved up or down is looked at with what it overlaps along x.
// Whether a pair overlapped follows from the boxes of the step before, so
// no pairs are kept, and the cost follows the boxes that moved and the
// pairs they passed. Boxes wider than kWide (the ground) are looked at on
// their own rather than widen every look back along the list.
// A look goes through lanes, not the whole list: the boxes of the same
// category and listen bits, in order of their left ends. A box looks only
// in the lanes it hears or that hear it, so in a crowd that hardly hears
// itself a look costs what is heard, not everything alongside.
//
// Events are delivered after the pass: leaves, then enters, each by the
// pair's join orders (the earlier-joined side first), so runs are
// deterministic. Areas of the same owner see each other too. An area that
// is switched off or leaves the tree leaves what it hears and what hears
// it; those leaves wait for the next delivery (after the next pass, or at
// the frame's end before anything freed is destroyed). No handler runs for
// an area that has left the tree.

#include <cstdint>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Node.hpp"
#include "engine/NodeId.hpp"
#include "engine/SlabPool.hpp"
#include "engine/Signal.hpp"

namespace sprout::engine {

class OverlapWorld;

class Area : public Node {
public:
    SPROUT_POOLED(Area)
    // By default an area is of every category and listens for every one.
    static constexpr std::uint32_t kAll = ~std::uint32_t{0};
    Area(std::string name, Rect box);

    // Relative to this area's global position.
    Rect box() const;
    void set_box(Rect b);
    Rect world_box() const { return box().moved(global_position()); }

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // The thing behind an area is its parent.
    Node* owner() const { return parent(); }

    std::uint32_t category() const;
    // In the world, it leaves and joins again at the next pass as an area
    // of the new category.
    void set_category(std::uint32_t bits);
    std::uint32_t listen() const;
    // A category it starts to listen for is heard as already entered where
    // it overlaps now (an enter still to come in this step's delivery comes);
    // one it stops listening for goes silently.
    void set_listen(std::uint32_t bits);

    // Handlers receive the other area; it is valid for the call only.
    Signal<Area&> area_entered;
    Signal<Area&> area_exited;

protected:
    void _enter_tree() override;
    void _exit_tree() override;

private:
    friend class OverlapWorld;
    OverlapWorld& world() const;
    // Its own while outside the world; inside, the pass holds them.
    Rect box_;
    bool enabled_ = true;
    std::uint32_t category_ = kAll;
    std::uint32_t listen_ = kAll;
    std::int32_t proxy_ = -1;  // its index in OverlapWorld, -1 outside the world
};

class OverlapWorld {
public:
    static constexpr double kWide = 256.0;

    void add(Area& area);
    // Leaves for all it hears and all that hear it, at the next delivery.
    void remove(Area& area);
    // The pass: refresh the boxes, find the pairs whose overlap changed, then
    // deliver its events with the leaves queued since the last delivery.
    void step();
    // Delivers the queued leaves now (the frame's end, before destroying).
    void deliver();

    std::size_t area_count() const { return area_count_; }
    // How many (sensor, other) overlaps there are.
    std::size_t heard_count() const { return heard_count_; }
    // Enter and leave events raised so far.
    std::uint64_t event_count() const { return event_count_; }
    // Whether `sensor` hears `other` now (by the boxes of the last pass).
    bool hears(const Area& sensor, const Area& other) const;
    // Either hears the other.
    bool overlapping(const Area& a, const Area& b) const { return hears(a, b) || hears(b, a); }
    // Every area in the world with the world box the last pass saw.
    template <class Visit>
    void each_box(Visit&& visit) const {
        for (const End& e : ends_) {
            if (!e.right && area_[idx(e.proxy)]) visit(*area_[idx(e.proxy)], box_[idx(e.proxy)]);
        }
    }

private:
    friend class Area;
    // One end of a box along x. At one place a right end comes first:
    // boxes that touch do not overlap.
    struct End {
        double at;
        double far;  // a lane's: the box's right end (the sorted list reads only `at`)
        std::int32_t proxy;
        bool right;
    };
    static bool precedes(const End& a, const End& b) { return a.at < b.at || (a.at == b.at && a.right && !b.right); }
    static bool by_left(const End& a, const End& b) { return a.at < b.at; }
    struct Event {
        std::uint64_t lo, hi;  // the pair's join orders
        NodeId sensor, other;  // read again when delivered: either may be gone
        bool sensor_is_hi;
        bool enter;
        bool done;  // delivered or cancelled
        bool operator<(const Event& o) const {
            if (enter != o.enter) return !enter;
            if (lo != o.lo) return lo < o.lo;
            if (hi != o.hi) return hi < o.hi;
            return sensor_is_hi < o.sensor_is_hi;
        }
    };

    static std::size_t idx(std::int32_t p) { return static_cast<std::size_t>(p); }
    std::int32_t new_proxy(Area& area);
    bool joined(std::int32_t p) const { return joined_at_[idx(p)] != 0; }
    const Rect& before(std::int32_t p) const { return moved_at_[idx(p)] == step_ ? was_[idx(p)] : box_[idx(p)]; }
    bool fresh(std::int32_t p) const { return joined_at_[idx(p)] == step_; }
    void set_category(Area& area, std::uint32_t bits);
    void set_listen(Area& area, std::uint32_t bits);

    bool compact();
    void refresh();
    void join_waiting();
    void sort();
    void measure();
    // The left ends of the boxes of these bits, in order, and the widest
    // of those not wide.
    struct Lane {
        std::vector<End> ends;
        double reach;
        std::uint32_t category, listen;
    };
    Lane& lane(std::uint32_t category, std::uint32_t listen);
    template <class Visit>
    void around(Rect box, std::uint32_t listen, std::uint32_t category, Visit&& visit) const;
    void pair(std::int32_t p, std::int32_t q);
    void queue(std::vector<Event>& into, std::int32_t sensor, std::int32_t other, bool enter);
    Event event(std::int32_t sensor, std::int32_t other, bool enter) const;
    Event* pending(const Event& key);
    void emit(const Event& e) const;

    // Per proxy; an index is given out again only once nothing refers to it.
    std::vector<Area*> area_;  // null once removed
    std::vector<Rect> local_;  // the area's own box
    std::vector<Rect> box_;    // its world box at the last pass
    std::vector<Rect> was_;    // at the pass before, where moved_at_ says so
    std::vector<std::uint32_t> category_, listen_;
    std::vector<std::uint64_t> order_;  // join order: sorts pairs deterministically
    std::vector<std::uint64_t> moved_at_, joined_at_;  // steps; 0: not joined
    std::vector<std::int32_t> free_, released_;
    std::vector<std::int32_t> waiting_;   // added since the last pass
    std::vector<std::int32_t> changing_;  // moved or joined this pass

    std::vector<End> ends_;  // both ends of every joined area, in order
    std::vector<std::uint8_t> wide_at_;  // per proxy: wider than kWide
    std::vector<std::int32_t> wide_;     // those, in the order of their left ends
    std::vector<Lane> lanes_;
    bool remeasure_ = false;             // a box joined, left or changed its width

    std::vector<Event> events_;      // this delivery's, sorted while delivered
    std::vector<Event> departures_;  // leaves queued for the next delivery
    bool delivering_ = false;
    bool delivering_pass_ = false;  // this step's events, not only leaves
    std::size_t cursor_ = 0;

    std::size_t area_count_ = 0;
    std::size_t heard_count_ = 0;
    std::uint64_t event_count_ = 0;
    std::uint64_t step_ = 1;
    std::uint64_t next_order_ = 1;
};

}  // namespace sprout::engine
