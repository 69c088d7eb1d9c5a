#include "engine/Overlap.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/SceneTree.hpp"

namespace sprout::engine {

Area::Area(std::string name, Rect box_in) : Node(std::move(name)), box_(box_in) {}

OverlapWorld& Area::world() const { return tree()->overlap(); }

Rect Area::box() const { return proxy_ >= 0 ? world().local_[static_cast<std::size_t>(proxy_)] : box_; }

void Area::set_box(Rect b) {
    if (proxy_ >= 0) {
        world().local_[static_cast<std::size_t>(proxy_)] = b;
    } else {
        box_ = b;
    }
}

std::uint32_t Area::category() const {
    return proxy_ >= 0 ? world().category_[static_cast<std::size_t>(proxy_)] : category_;
}

std::uint32_t Area::listen() const {
    return proxy_ >= 0 ? world().listen_[static_cast<std::size_t>(proxy_)] : listen_;
}

void Area::set_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!is_inside_tree()) return;
    if (on) {
        world().add(*this);
    } else {
        world().remove(*this);
    }
}

void Area::set_category(std::uint32_t bits) {
    if (proxy_ < 0) {
        category_ = bits;
        return;
    }
    world().set_category(*this, bits);
}

void Area::set_listen(std::uint32_t bits) {
    if (proxy_ < 0) {
        listen_ = bits;
        return;
    }
    world().set_listen(*this, bits);
}

void Area::_enter_tree() {
    if (enabled_) world().add(*this);
}

void Area::_exit_tree() {
    if (proxy_ >= 0) world().remove(*this);
}

namespace {

// A box that is nowhere (a thing thrown past the end of the numbers)
// overlaps nothing, and keeps the order of the ends a total one.
Rect placed(Rect b) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    if (std::isfinite(b.x) && std::isfinite(b.y) && !std::isnan(b.right()) && !std::isnan(b.bottom())) return b;
    return {kInf, kInf, 0.0, 0.0};
}

}  // namespace

std::int32_t OverlapWorld::new_proxy(Area& area) {
    std::int32_t p;
    if (!free_.empty()) {
        p = free_.back();
        free_.pop_back();
    } else {
        p = static_cast<std::int32_t>(area_.size());
        for (auto* v : {&local_, &box_, &was_}) v->emplace_back();
        for (auto* v : {&category_, &listen_}) v->emplace_back();
        for (auto* v : {&order_, &moved_at_, &joined_at_}) v->emplace_back();
        wide_at_.emplace_back();
        area_.emplace_back();
    }
    const std::size_t i = idx(p);
    area_[i] = &area;
    local_[i] = area.box_;
    category_[i] = area.category_;
    listen_[i] = area.listen_;
    order_[i] = next_order_++;
    moved_at_[i] = joined_at_[i] = 0;
    wide_at_[i] = 0;
    return p;
}

void OverlapWorld::add(Area& area) {
    if (area.proxy_ >= 0) return;
    area.proxy_ = new_proxy(area);
    waiting_.push_back(area.proxy_);
    ++area_count_;
}

// The lane of the areas of these bits, made when first needed.
OverlapWorld::Lane& OverlapWorld::lane(std::uint32_t category, std::uint32_t listen) {
    for (Lane& l : lanes_) {
        if (l.category == category && l.listen == listen) return l;
    }
    return lanes_.emplace_back(Lane{{}, 0.0, category, listen});
}

// Every area that may overlap `box` and be of a category in `listen` or
// listen for one in `category`: the wide ones, and in those lanes the
// others whose left end lies from the box's right back to as far as the
// widest of the lane reaches. The margin covers rounding far out.
template <class Visit>
void OverlapWorld::around(Rect box, std::uint32_t listen, std::uint32_t category, Visit&& visit) const {
    for (const std::int32_t q : wide_) visit(q);
    const double left = box.left(), right = box.right();
    for (const Lane& lane : lanes_) {
        if (!(listen & lane.category) && !(category & lane.listen)) continue;
        const double stop = left - lane.reach - 1.0 - std::abs(left) * 1e-9;
        auto it = std::lower_bound(lane.ends.begin(), lane.ends.end(), right,
                                   [](const End& e, double x) { return e.at < x; });
        while (it != lane.ends.begin()) {
            const End& e = *--it;
            if (e.at < stop) break;
            if (e.far > left && !wide_at_[idx(e.proxy)]) visit(e.proxy);
        }
    }
}

OverlapWorld::Event OverlapWorld::event(std::int32_t sensor, std::int32_t other, bool enter) const {
    const std::uint64_t s = order_[idx(sensor)], o = order_[idx(other)];
    return {std::min(s, o), std::max(s, o), area_[idx(sensor)]->id(), area_[idx(other)]->id(), s > o, enter, false};
}

void OverlapWorld::queue(std::vector<Event>& into, std::int32_t sensor, std::int32_t other, bool enter) {
    into.push_back(event(sensor, other, enter));
    ++event_count_;
    if (enter) {
        ++heard_count_;
    } else {
        --heard_count_;
    }
}

// This delivery's event with the same key, not yet delivered.
OverlapWorld::Event* OverlapWorld::pending(const Event& key) {
    if (!delivering_) return nullptr;
    const auto from = events_.begin() + static_cast<std::ptrdiff_t>(cursor_ + 1);
    const auto it = std::lower_bound(from, events_.end(), key);
    if (it == events_.end() || key < *it || it->done) return nullptr;
    return &*it;
}

// At the last pass's boxes: what it hears and what hears it leave. A pair
// whose enter this delivery has yet to bring was never heard: that enter
// is dropped instead.
void OverlapWorld::remove(Area& area) {
    const std::int32_t p = area.proxy_;
    if (p < 0) return;
    const std::size_t i = idx(p);
    area.box_ = local_[i];
    area.category_ = category_[i];
    area.listen_ = listen_[i];
    area.proxy_ = -1;
    --area_count_;
    if (!joined(p)) {
        area_[i] = nullptr;
        released_.push_back(p);  // still waiting until the next pass
        return;
    }
    const Rect mine = box_[i];
    auto leave = [this](std::int32_t s, std::int32_t o) {
        Event enter = event(s, o, true);
        if (Event* coming = pending(enter)) {
            coming->done = true;
            --heard_count_;
            return;
        }
        queue(departures_, s, o, false);
    };
    around(mine, listen_[i], category_[i], [&](std::int32_t q) {
        if (q == p || !area_[idx(q)] || !mine.overlaps(box_[idx(q)])) return;
        if (listen_[i] & category_[idx(q)]) leave(p, q);
        if (listen_[idx(q)] & category_[i]) leave(q, p);
    });
    // Nothing more of this delivery reaches it but the leaves of pairs
    // that ended at this pass.
    if (delivering_) {
        for (std::size_t k = cursor_ + 1; k < events_.size(); ++k) {
            Event& e = events_[k];
            if (e.enter && (e.sensor == area.id() || e.other == area.id())) e.done = true;
        }
    }
    area_[i] = nullptr;
    released_.push_back(p);  // still in the sorted order until the next pass
}

bool OverlapWorld::hears(const Area& sensor, const Area& other) const {
    const std::int32_t s = sensor.proxy_, o = other.proxy_;
    if (s < 0 || o < 0 || s == o || !joined(s) || !joined(o)) return false;
    return (listen_[idx(s)] & category_[idx(o)]) && box_[idx(s)].overlaps(box_[idx(o)]);
}

void OverlapWorld::set_category(Area& area, std::uint32_t bits) {
    const std::size_t i = idx(area.proxy_);
    if (category_[i] == bits) return;
    if (!joined(area.proxy_)) {
        category_[i] = bits;
        return;
    }
    // Heard as another area: it leaves now and joins at the next pass.
    remove(area);
    area.category_ = bits;
    add(area);
}

// The pairs heard change with the bits at once: what it starts to listen
// for and overlaps counts as entered (an enter of this step that the
// delivery has yet to reach is still delivered), what it stops listening
// for goes silently.
void OverlapWorld::set_listen(Area& area, std::uint32_t bits) {
    const std::int32_t p = area.proxy_;
    const std::size_t i = idx(p);
    const std::uint32_t was = listen_[i];
    if (was == bits) return;
    listen_[i] = bits;
    const Rect mine = box_[i];
    if (joined(p)) around(mine, was ^ bits, 0, [&](std::int32_t q) {
        const std::size_t j = idx(q);
        if (q == p || !area_[j] || !mine.overlaps(box_[j])) return;
        const bool then = was & category_[j], now = bits & category_[j];
        if (then == now) return;
        if (then) {
            --heard_count_;
            return;
        }
        ++heard_count_;
        if (!delivering_pass_ || (!fresh(p) && !fresh(q) && before(p).overlaps(before(q)))) return;
        const Event enter = event(p, q, true);
        if (!(events_[cursor_] < enter)) return;
        events_.insert(std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(cursor_) + 1, events_.end(), enter),
                       enter);
        ++event_count_;
    });
    if (joined(p)) {
        std::erase_if(lane(category_[i], was).ends, [p](const End& e) { return e.proxy == p; });
        Lane& into = lane(category_[i], bits);
        const End e{mine.left(), mine.right(), p, false};
        into.ends.insert(std::upper_bound(into.ends.begin(), into.ends.end(), e, by_left), e);
        if (!wide_at_[i]) into.reach = std::max(into.reach, mine.right() - mine.left());
    }
    if (!(was & ~bits)) return;
    auto silence = [&](Event& e) {
        if (e.sensor != area.id() || e.done) return;
        const auto* other = static_cast<const Area*>(NodeRegistry::resolve(e.other));
        if (!other || !(other->category() & bits)) e.done = true;
    };
    for (Event& e : departures_) silence(e);
    if (!delivering_) return;
    for (std::size_t k = cursor_ + 1; k < events_.size(); ++k) silence(events_[k]);
}

// Areas removed since the last pass leave the order (and the waiting list,
// in join_waiting); only then are their indices given out again.
bool OverlapWorld::compact() {
    if (released_.empty()) return false;
    auto gone = [this](const End& e) { return !area_[idx(e.proxy)]; };
    std::erase_if(ends_, gone);
    for (Lane& l : lanes_) std::erase_if(l.ends, gone);
    free_.insert(free_.end(), released_.begin(), released_.end());
    released_.clear();
    return true;
}

// Every box from its owner's position, and its ends moved with it.
void OverlapWorld::refresh() {
    for (std::size_t i = 0; i < area_.size(); ++i) {
        if (!area_[i] || !joined_at_[i]) continue;
        const Rect raw = local_[i].moved(area_[i]->global_position());
        if (raw == box_[i]) continue;
        const Rect now = placed(raw);
        if (now == box_[i]) continue;
        if (now.w != box_[i].w) remeasure_ = true;
        was_[i] = box_[i];
        box_[i] = now;
        moved_at_[i] = step_;
        changing_.push_back(static_cast<std::int32_t>(i));
    }
    if (changing_.empty()) return;
    for (End& e : ends_) {
        const Rect& b = box_[idx(e.proxy)];
        e.at = e.right ? b.right() : b.left();
    }
    for (Lane& l : lanes_) {
        for (End& e : l.ends) {
            e.at = box_[idx(e.proxy)].left();
            e.far = box_[idx(e.proxy)].right();
        }
    }
}

// An insertion sort: the ends were in order at the last pass. A left end
// and a right end of two boxes that pass each other are a pair whose
// overlap along x begins or ends.
void OverlapWorld::sort() {
    for (std::size_t k = 1; k < ends_.size(); ++k) {
        if (!precedes(ends_[k], ends_[k - 1])) continue;
        const End e = ends_[k];
        std::size_t j = k;
        for (; j > 0 && precedes(e, ends_[j - 1]); --j) {
            const End& f = ends_[j - 1];
            if (e.right != f.right && e.proxy != f.proxy) pair(e.proxy, f.proxy);
            ends_[j] = f;
        }
        ends_[j] = e;
    }
    for (Lane& l : lanes_) {
        for (std::size_t k = 1; k < l.ends.size(); ++k) {
            if (!by_left(l.ends[k], l.ends[k - 1])) continue;
            const End e = l.ends[k];
            std::size_t j = k;
            for (; j > 0 && by_left(e, l.ends[j - 1]); --j) l.ends[j] = l.ends[j - 1];
            l.ends[j] = e;
        }
    }
}

void OverlapWorld::join_waiting() {
    if (waiting_.empty()) return;
    const std::size_t from = ends_.size();
    std::vector<std::size_t> lane_from;
    for (const Lane& l : lanes_) lane_from.push_back(l.ends.size());
    for (const std::int32_t p : waiting_) {
        if (!area_[idx(p)]) continue;
        const Rect now = placed(local_[idx(p)].moved(area_[idx(p)]->global_position()));
        box_[idx(p)] = now;
        joined_at_[idx(p)] = step_;
        changing_.push_back(p);
        ends_.push_back({now.left(), now.right(), p, false});
        ends_.push_back({now.right(), now.left(), p, true});
        lane(category_[idx(p)], listen_[idx(p)]).ends.push_back({now.left(), now.right(), p, false});
    }
    waiting_.clear();
    remeasure_ = true;
    auto merge = [](std::vector<End>& ends, std::size_t from_at, auto order) {
        const auto middle = ends.begin() + static_cast<std::ptrdiff_t>(from_at);
        std::sort(middle, ends.end(), order);
        std::inplace_merge(ends.begin(), middle, ends.end(), order);
    };
    merge(ends_, from, precedes);
    lane_from.resize(lanes_.size());  // new lanes are all new ends
    for (std::size_t k = 0; k < lanes_.size(); ++k) merge(lanes_[k].ends, lane_from[k], by_left);
}

// Which boxes are wide, and how far the others reach.
void OverlapWorld::measure() {
    remeasure_ = false;
    wide_.clear();
    for (const End& e : ends_) {
        if (e.right) continue;
        const std::size_t i = idx(e.proxy);
        const double w = box_[i].right() - box_[i].left();
        wide_at_[i] = !(w <= kWide);
        if (wide_at_[i]) wide_.push_back(e.proxy);
    }
    for (Lane& l : lanes_) {
        l.reach = 0.0;
        for (const End& e : l.ends) {
            if (!wide_at_[idx(e.proxy)]) l.reach = std::max(l.reach, e.far - e.at);
        }
    }
}

// Pairs that passed each other along x come from the sort. A box that
// joined, or moved up or down, or changed its height, is looked at with
// everything it overlaps along x now; a pair that overlapped along x only
// before passed in the sort. A pair looked at twice raises its events
// twice: the second goes.
void OverlapWorld::step() {
    ++step_;
    changing_.clear();
    if (compact()) remeasure_ = true;
    refresh();
    if (!changing_.empty()) sort();
    join_waiting();
    if (remeasure_) measure();
    for (const std::int32_t p : changing_) {
        const Rect& now = box_[idx(p)];
        const Rect& then = before(p);
        if (!fresh(p) && now.top() == then.top() && now.bottom() == then.bottom()) continue;
        around(now, listen_[idx(p)], category_[idx(p)], [&](std::int32_t q) {
            if (q != p && box_[idx(q)].left() < now.right() && now.left() < box_[idx(q)].right()) pair(p, q);
        });
    }
    std::sort(events_.begin(), events_.end());
    std::size_t kept = 0;
    for (const Event& e : events_) {
        if (kept == 0 || events_[kept - 1] < e) {
            events_[kept++] = e;
            continue;
        }
        --event_count_;
        if (e.enter) {
            --heard_count_;
        } else {
            ++heard_count_;
        }
    }
    events_.resize(kept);
    delivering_pass_ = true;
    deliver();
    delivering_pass_ = false;
}

void OverlapWorld::pair(std::int32_t p, std::int32_t q) {
    if (!((listen_[idx(p)] & category_[idx(q)]) | (listen_[idx(q)] & category_[idx(p)]))) return;
    const bool now = box_[idx(p)].overlaps(box_[idx(q)]);
    const bool then = !fresh(p) && !fresh(q) && before(p).overlaps(before(q));
    if (now == then) return;
    if (listen_[idx(p)] & category_[idx(q)]) queue(events_, p, q, now);
    if (listen_[idx(q)] & category_[idx(p)]) queue(events_, q, p, now);
}

// Either side may be gone since the event was raised; no handler runs for
// an area out of the tree, nor hears an enter of one.
void OverlapWorld::emit(const Event& e) const {
    auto* sensor = static_cast<Area*>(NodeRegistry::resolve(e.sensor));
    auto* other = static_cast<Area*>(NodeRegistry::resolve(e.other));
    if (!sensor || !other || !sensor->is_inside_tree()) return;
    if (e.enter) {
        if (other->is_inside_tree()) sensor->area_entered.emit(*other);
        return;
    }
    sensor->area_exited.emit(*other);
}

// The leaves queued since the last delivery join the pass's events. A
// leave is told to both sides of its pair at once, whatever the first
// side's handler does; what the handlers change is looked at by the next
// pass, and the leaves they raise wait for the next delivery.
void OverlapWorld::deliver() {
    if (delivering_) return;
    std::sort(departures_.begin(), departures_.end());
    const auto middle = static_cast<std::ptrdiff_t>(events_.size());
    events_.insert(events_.end(), departures_.begin(), departures_.end());
    departures_.clear();
    if (events_.empty()) return;
    std::inplace_merge(events_.begin(), events_.begin() + middle, events_.end());
    delivering_ = true;
    for (cursor_ = 0; cursor_ < events_.size(); ++cursor_) {
        Event& e = events_[cursor_];
        if (e.done) continue;
        e.done = true;
        const Event now = e;
        Event twin{};
        if (!now.enter && cursor_ + 1 < events_.size()) {
            Event& next = events_[cursor_ + 1];
            if (!next.enter && !next.done && next.lo == now.lo && next.hi == now.hi) {
                next.done = true;
                twin = next;
            }
        }
        emit(now);
        if (twin.sensor) emit(twin);
    }
    events_.clear();
    delivering_ = false;
}

}  // namespace sprout::engine
