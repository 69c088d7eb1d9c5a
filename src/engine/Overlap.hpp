#pragma once
// Overlap areas: axis-aligned boxes relative to their owner node, with an
// on/off switch, a category and the categories they listen for. An area that
// listens is a sensor and keeps a list of the boxes it listens for and
// overlaps; enter and leave events are the changes to those lists. Each step
// only pairs with a box that changed are looked at. Every area has a fat
// box, its box with a margin, and a list of the areas whose fat boxes meet
// it where either side listens for the other (NearLists): a box that moves
// within its fat box tests only that list; one that leaves it gets a new
// fat box and looks for its neighbours in buckets along x. Where boxes
// crowd in their buckets (a stack of things on one spot), every neighbour
// is near anyway: there the fat boxes are the boxes and a changed box reads
// its buckets every step. A pair where neither side listens costs nothing.
//
// Events are collected during the pass and delivered after it: leaves, then
// enters, each by the pair's join orders (the earlier-joined side first),
// so runs are deterministic. Areas of the same owner see each other too.
//
// An area that leaves the world (freed, detached) or is switched off raises
// leave events for everything it hears and everything that hears it, at
// once, while names can still be read.

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Math.hpp"
#include "engine/NearLists.hpp"
#include "engine/Node.hpp"
#include "engine/SlabPool.hpp"
#include "engine/Signal.hpp"

namespace sprout::engine {

class Area : public Node {
public:
    SPROUT_POOLED(Area)
    // By default an area is of every category and listens for every one.
    static constexpr std::uint32_t kAll = ~std::uint32_t{0};
    Area(std::string name, Rect box);

    // Relative to this area's global position.
    const Rect& box() const { return box_; }
    void set_box(Rect b);
    Rect world_box() const { return box_.moved(global_position()); }

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // The thing behind an area is its parent.
    Node* owner() const { return parent(); }

    std::uint32_t category() const { return category_; }
    // In the world, it leaves (leave events now) and joins again at the next
    // step as an area of the new category.
    void set_category(std::uint32_t bits);
    std::uint32_t listen() const { return listen_; }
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
    Rect box_;
    bool enabled_ = true;
    std::uint32_t category_ = kAll;
    std::uint32_t listen_ = kAll;
    std::int32_t proxy_ = -1;  // its index in OverlapWorld, -1 outside the world
};

class OverlapWorld {
public:
    // Buckets along x: the world is a long horizontal strip.
    static constexpr double kBucketWidth = 64.0;
    // A fat box is this much wider and taller on each side: a walker looks
    // for neighbours every few steps, a bobbing flier never.
    static constexpr double kMarginX = 4.0, kMarginY = 2.0;
    // And reaches this many of its last step's moves ahead.
    static constexpr double kAhead = 8.0;

    void add(Area& area);
    void remove(Area& area);  // leave events for all it hears and all that hear it, now
    // The pass: refresh the boxes, let every sensor that may have seen a
    // change look again, deliver leave then enter events.
    void step();

    std::size_t area_count() const { return area_count_; }
    // How many (sensor, other) overlaps the sensors hold.
    std::size_t heard_count() const { return heard_count_; }
    // Enter and leave events raised so far.
    std::uint64_t event_count() const { return event_count_; }
    // Past how many boxes sharing a box's buckets, on the whole, the pass
    // reads the buckets every step instead of keeping near lists; either
    // way gives the same events (tests lower it to see both).
    void set_crowded_at(double shared) { crowded_at_ = shared; }
    // Whether `sensor` hears `other` now.
    bool hears(const Area& sensor, const Area& other) const;
    // Either hears the other.
    bool overlapping(const Area& a, const Area& b) const { return hears(a, b) || hears(b, a); }
    // Every area in the world with the world box the last pass saw.
    template <class Visit>
    void each_box(Visit&& visit) const {
        for (const std::int32_t p : live_) {
            if (joined(p)) visit(*area_[idx(p)], world_[idx(p)]);
        }
    }

private:
    friend class Area;
    // A fat box in a bucket, with what a look needs to know of it.
    struct Entry {
        Rect box;  // fat
        std::uint32_t category;
        std::uint32_t listen;  // as laid out
        std::int32_t proxy;
        std::int32_t first;  // its first bucket
    };
    struct Event {
        std::uint64_t lo, hi;  // the pair's join orders
        Area* sensor;          // null once cancelled
        Area* other;
        bool sensor_is_hi;
        bool enter;
        bool done;
        bool operator<(const Event& o) const {
            if (enter != o.enter) return !enter;
            if (lo != o.lo) return lo < o.lo;
            if (hi != o.hi) return hi < o.hi;
            return sensor_is_hi < o.sensor_is_hi;
        }
    };
    using Heard = std::vector<std::int32_t>;  // the proxies a sensor hears, in no order
    static constexpr std::int32_t kWaiting = INT32_MIN;  // first bucket of an area not yet joined

    // Proxies: one index per area in the world, its data in flat arrays.
    std::int32_t new_proxy(Area& area);
    static std::size_t idx(std::int32_t p) { return static_cast<std::size_t>(p); }
    bool joined(std::int32_t p) const { return area_[idx(p)] && first_[idx(p)] != kWaiting; }
    static std::int32_t bucket_of(double x);
    std::uint32_t group_of(std::uint32_t category);
    void lay_out();
    bool loose(std::size_t i) const;
    void refit(std::int32_t p);
    void find_near(std::int32_t p);
    void set_category(Area& area, std::uint32_t bits);
    void set_listen(Area& area, std::uint32_t bits);

    Vec2 global_position_of(const Area& area);
    bool refresh();
    void join_waiting();
    void look(std::int32_t p, std::uint32_t listen, Heard& into) const;
    void sense_moved(std::int32_t p);
    bool scan();
    void scan_sense(std::int32_t p);
    void scan_tell(std::int32_t p);
    void count_listens(std::uint32_t bits, int by);
    std::uint32_t heard_categories() const;
    bool changed_now(std::int32_t p) const { return moved_[idx(p)] == step_ || joined_[idx(p)] == step_; }
    const Rect& before(std::int32_t p) const;  // its box at the pass before
    void deliver();
    Event event(std::int32_t sensor, std::int32_t other, bool enter) const;
    void queue(std::int32_t sensor, std::int32_t other, bool enter);
    Event* pending(const Event& key);
    bool entered_this_step(std::int32_t a, std::int32_t b) const;
    void hear_now(std::int32_t p, std::uint32_t added);
    Heard& heard_of(std::int32_t p) { return heard_[static_cast<std::size_t>(sensor_[idx(p)])]; }
    const Heard* sensed(std::int32_t p) const;  // null unless a sensor
    void become_sensor(std::int32_t p);
    void stop_sensing(std::int32_t p);

    std::vector<Area*> area_;      // null for a free index
    std::vector<Rect> local_;      // the area's own box
    std::vector<Rect> world_;      // its world box at the last pass
    std::vector<Rect> before_;     // at the pass before, where moved_ says so
    std::vector<Rect> fat_;        // holds the box and, the pass it was made, before_
    std::vector<Vec2> fitted_;     // the box's size when fat_ was made
    std::vector<std::uint64_t> order_;  // join order: sorts pairs deterministically
    std::vector<std::int32_t> first_, last_;  // bucket range of fat_
    std::vector<std::int32_t> changing_;  // moved or joined this pass
    std::vector<std::int32_t> refits_;    // given a fat box this pass
    std::vector<std::int32_t> asked_;     // listening for more since the last pass
    std::vector<std::uint64_t> found_at_;  // the step it last looked for its neighbours
    NearLists near_;
    std::vector<std::uint32_t> category_, listen_;
    std::vector<std::uint64_t> moved_, joined_, evented_;  // steps
    std::vector<std::uint64_t> mark_;  // see sense
    std::uint64_t token_ = 0;
    std::vector<std::int32_t> sensor_;  // index into heard_, or -1
    std::vector<std::int32_t> free_;
    std::vector<std::int32_t> waiting_;  // added since the last pass
    std::vector<std::int32_t> live_;     // proxies in the world, in no order
    std::vector<std::int32_t> live_at_;  // each proxy's index in live_

    std::vector<Heard> heard_;  // per sensor
    std::vector<std::int32_t> sensor_proxy_;
    std::vector<std::int32_t> free_sensors_;
    std::array<std::int64_t, 32> listening_{};  // per category bit, the areas listening for it
    std::uint32_t listened_ = 0;                // the bits someone listens for, this pass
    Heard found_;

    // The buckets, laid out afresh in one array whenever a fat box changed:
    // group g of bucket b (floor(x / kBucketWidth)) holds the cells from
    // start_[(b - base_) * G + g] to the next start, G the groups laid out.
    // An area removed since is still there, and skipped.
    static constexpr std::size_t kGroups = 16;
    std::vector<std::uint32_t> groups_;     // the category of each group
    std::vector<std::uint32_t> group_any_;  // the categories it holds
    std::vector<std::uint32_t> group_;      // each proxy's
    std::size_t groups_in_layout_ = 0;
    std::vector<Entry> cells_;
    std::vector<std::uint32_t> start_;
    std::vector<std::uint32_t> fill_;
    std::int32_t base_ = 0;
    std::size_t buckets_ = 0;  // laid out
    // Boxes sharing a box's buckets, on the whole, past which it is cheaper
    // to read the buckets every step than to keep near lists (see scan).
    double crowded_at_ = 600.0;
    bool crowded_ = false;   // as the last layout found
    bool scanning_ = false;  // no near lists, and fat boxes are the boxes

    const Node* chain_top_ = nullptr;  // see global_position_of
    std::vector<Vec2> chain_;

    std::vector<Event> events_;  // this step's, sorted while delivered
    bool delivering_ = false;
    std::size_t cursor_ = 0;
    std::deque<std::vector<Event>> endings_;  // by depth of removal (see remove)
    std::size_t removing_ = 0;

    std::size_t area_count_ = 0;
    std::size_t heard_count_ = 0;
    std::uint64_t event_count_ = 0;
    std::uint64_t step_ = 0;
    std::uint64_t next_order_ = 1;
};

}  // namespace sprout::engine
