#include "engine/Overlap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/SceneTree.hpp"

namespace sprout::engine {

Area::Area(std::string name, Rect box_in) : Node(std::move(name)), box_(box_in) {}

void Area::set_box(Rect b) {
    box_ = b;
    if (proxy_ >= 0) tree()->overlap().local_[static_cast<std::size_t>(proxy_)] = b;
}

void Area::set_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!is_inside_tree()) return;
    if (on) {
        tree()->overlap().add(*this);
    } else {
        tree()->overlap().remove(*this);
    }
}

void Area::set_category(std::uint32_t bits) {
    if (bits == category_) return;
    category_ = bits;
    if (proxy_ >= 0) tree()->overlap().set_category(*this, bits);
}

void Area::set_listen(std::uint32_t bits) {
    if (bits == listen_) return;
    listen_ = bits;
    if (proxy_ >= 0) tree()->overlap().set_listen(*this, bits);
}

void Area::_enter_tree() {
    if (enabled_) tree()->overlap().add(*this);
}

void Area::_exit_tree() {
    if (proxy_ >= 0) tree()->overlap().remove(*this);
}

// Rect::overlaps without its branches.
static bool meets(const Rect& a, const Rect& b) {
    return (a.x < b.x + b.w) & (b.x < a.x + a.w) & (a.y < b.y + b.h) & (b.y < a.y + a.h);
}

// Far out things share the end buckets rather than stretch the layout.
std::int32_t OverlapWorld::bucket_of(double x) {
    constexpr double kFar = 1 << 16;
    return static_cast<std::int32_t>(std::clamp(std::floor(x / kBucketWidth), -kFar, kFar));
}

// Boxes of one category lie together in a bucket, so a look skips the
// categories it does not listen for without reading their boxes. Past
// kGroups categories the last group takes the rest.
std::uint32_t OverlapWorld::group_of(std::uint32_t category) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        if (groups_[g] == category) return static_cast<std::uint32_t>(g);
    }
    if (groups_.size() < kGroups) {
        groups_.push_back(category);
        group_any_.push_back(category);
        return static_cast<std::uint32_t>(groups_.size() - 1);
    }
    group_any_.back() |= category;
    return kGroups - 1;
}

// A counting sort of every fat box into its bucket and group: a pass over
// the areas, cheaper than keeping each bucket's list up to date as boxes
// cross. Only a step that replaced a fat box needs it.
void OverlapWorld::lay_out() {
    std::int32_t lo = INT32_MAX, hi = INT32_MIN;
    for (const std::int32_t p : live_) {
        if (first_[idx(p)] == kWaiting) continue;
        lo = std::min(lo, first_[idx(p)]);
        hi = std::max(hi, last_[idx(p)]);
    }
    cells_.clear();
    if (lo > hi) {
        start_.assign(1, 0);
        base_ = 0;
        return;
    }
    const auto n = static_cast<std::size_t>(hi - lo + 1);
    groups_in_layout_ = groups_.size();
    const std::size_t g = groups_in_layout_;
    start_.assign(n * g + 1, 0);
    auto at = [&](std::int32_t b, std::size_t i) { return static_cast<std::size_t>(b - lo) * g + group_[i]; };
    for (const std::int32_t p : live_) {
        const std::size_t i = idx(p);
        if (first_[i] == kWaiting) continue;
        for (std::int32_t b = first_[i]; b <= last_[i]; ++b) ++start_[at(b, i) + 1];
    }
    for (std::size_t c = 0; c < n * g; ++c) start_[c + 1] += start_[c];
    cells_.resize(start_[n * g]);
    fill_.assign(start_.begin(), start_.end() - 1);
    for (const std::int32_t p : live_) {
        const std::size_t i = idx(p);
        if (first_[i] == kWaiting) continue;
        const Entry e{fat_[i], category_[i], listen_[i], p, first_[i]};
        for (std::int32_t b = first_[i]; b <= last_[i]; ++b) cells_[fill_[at(b, i)]++] = e;
    }
    base_ = lo;
    buckets_ = n;
    // How many boxes a box shares its buckets with, on the whole: past a few
    // hundred, near lists cost more than reading the buckets.
    double cells = 0.0, shared = 0.0;
    for (std::size_t b = 0; b < n; ++b) {
        const auto k = static_cast<double>(start_[(b + 1) * g] - start_[b * g]);
        cells += k;
        shared += k * k;
    }
    const double crowd = cells > 0.0 ? shared / cells : 0.0;
    if (crowd > crowded_at_) crowded_ = true;
    if (crowd < crowded_at_ / 2.0) crowded_ = false;
}

std::int32_t OverlapWorld::new_proxy(Area& area) {
    std::int32_t p;
    if (!free_.empty()) {
        p = free_.back();
        free_.pop_back();
    } else {
        p = static_cast<std::int32_t>(area_.size());
        area_.emplace_back();
        local_.emplace_back();
        world_.emplace_back();
        category_.emplace_back();
        listen_.emplace_back();
        moved_.emplace_back();
        joined_.emplace_back();
        before_.emplace_back();
        fat_.emplace_back();
        fitted_.emplace_back();
        found_at_.emplace_back();
        order_.emplace_back();
        first_.emplace_back();
        last_.emplace_back();
        evented_.emplace_back();
        mark_.emplace_back();
        group_.emplace_back();
        sensor_.emplace_back();
        live_at_.emplace_back();
        near_.resize(area_.size());
    }
    const std::size_t i = idx(p);
    area_[i] = &area;
    local_[i] = area.box_;
    category_[i] = area.category_;
    group_[i] = group_of(area.category_);
    listen_[i] = area.listen_;
    count_listens(area.listen_, 1);
    order_[i] = next_order_++;
    first_[i] = last_[i] = kWaiting;
    moved_[i] = joined_[i] = evented_[i] = found_at_[i] = 0;
    sensor_[i] = -1;
    live_at_[i] = static_cast<std::int32_t>(live_.size());
    live_.push_back(p);
    return p;
}

void OverlapWorld::become_sensor(std::int32_t p) {
    if (sensor_[idx(p)] >= 0) return;
    std::int32_t s;
    if (!free_sensors_.empty()) {
        s = free_sensors_.back();
        free_sensors_.pop_back();
    } else {
        s = static_cast<std::int32_t>(heard_.size());
        heard_.emplace_back();
        sensor_proxy_.emplace_back();
    }
    sensor_proxy_[static_cast<std::size_t>(s)] = p;
    sensor_[idx(p)] = s;
}

void OverlapWorld::stop_sensing(std::int32_t p) {
    const std::int32_t s = sensor_[idx(p)];
    if (s < 0) return;
    Heard& list = heard_[static_cast<std::size_t>(s)];
    heard_count_ -= list.size();
    list.clear();
    sensor_proxy_[static_cast<std::size_t>(s)] = -1;
    free_sensors_.push_back(s);
    sensor_[idx(p)] = -1;
}

const OverlapWorld::Heard* OverlapWorld::sensed(std::int32_t p) const {
    const std::int32_t s = sensor_[idx(p)];
    return s < 0 ? nullptr : &heard_[static_cast<std::size_t>(s)];
}

void OverlapWorld::add(Area& area) {
    if (area.proxy_ >= 0) return;
    const std::int32_t p = new_proxy(area);
    area.proxy_ = p;
    if (area.listen_) become_sensor(p);
    waiting_.push_back(p);
    ++area_count_;
}

OverlapWorld::Event OverlapWorld::event(std::int32_t sensor, std::int32_t other, bool enter) const {
    const std::uint64_t s = order_[idx(sensor)], o = order_[idx(other)];
    return {std::min(s, o), std::max(s, o), area_[idx(sensor)], area_[idx(other)], s > o, enter, false};
}

void OverlapWorld::queue(std::int32_t sensor, std::int32_t other, bool enter) {
    events_.push_back(event(sensor, other, enter));
    evented_[idx(sensor)] = evented_[idx(other)] = step_;
    ++event_count_;
}

// This step's event with the same key, while they are delivered.
OverlapWorld::Event* OverlapWorld::pending(const Event& key) {
    if (!delivering_) return nullptr;
    const auto it = std::lower_bound(events_.begin(), events_.end(), key);
    if (it == events_.end() || key < *it) return nullptr;
    return &*it;
}

void OverlapWorld::remove(Area& area) {
    const std::int32_t p = area.proxy_;
    if (p < 0) return;
    area.proxy_ = -1;
    --area_count_;
    auto release = [this, p] {
        stop_sensing(p);
        near_.forget(p);
        count_listens(listen_[idx(p)], -1);
        area_[idx(p)] = nullptr;
        const std::int32_t at = live_at_[idx(p)];
        live_[static_cast<std::size_t>(at)] = live_.back();
        live_at_[idx(live_.back())] = at;
        live_.pop_back();
        free_.push_back(p);
    };
    if (!joined(p)) {
        std::erase(waiting_, p);
        release();
        return;
    }

    // Leave handlers may remove more areas: each depth has its own list,
    // kept for the next removal at that depth.
    if (endings_.size() <= removing_) endings_.emplace_back();
    std::vector<Event>& ending = endings_[removing_];
    ending.clear();
    // A leave goes only to a side that heard the enter: an enter of this
    // step may still be on its way.
    auto tell = [&](std::int32_t sensor, std::int32_t other) {
        const Event leave = event(sensor, other, false);
        Event enter = leave;
        enter.enter = true;
        const Event* coming = pending(enter);
        if (!coming || coming->done) ending.push_back(leave);
    };
    if (const Heard* mine = sensed(p)) {
        for (const std::int32_t q : *mine) tell(p, q);
    }
    // Whatever hears it shares a bucket with it.
    const std::int32_t f = first_[idx(p)], l = last_[idx(p)];
    for (std::int32_t b = f; b <= l; ++b) {
        const auto at = static_cast<std::size_t>(b - base_) * groups_in_layout_;
        for (std::uint32_t c = start_[at]; c < start_[at + groups_in_layout_]; ++c) {
            const std::int32_t q = cells_[c].proxy;
            if (q == p || !joined(q) || sensor_[idx(q)] < 0 || b != std::max(f, cells_[c].first)) continue;
            Heard& list = heard_of(q);
            const auto it = std::find(list.begin(), list.end(), p);
            if (it == list.end()) continue;
            tell(q, p);
            *it = list.back();
            list.pop_back();
            --heard_count_;
        }
    }
    // Leaves of this step still to come are told now; nothing else of this
    // step may reach it.
    if (delivering_ && evented_[idx(p)] == step_) {
        for (Event& e : events_) {
            if (!e.sensor || e.done || (e.sensor != &area && e.other != &area)) continue;
            if (!e.enter) ending.push_back(e);
            e.sensor = nullptr;
        }
    }
    release();
    std::sort(ending.begin(), ending.end());
    ++removing_;
    for (const Event& e : ending) e.sensor->area_exited.emit(*e.other);
    --removing_;
}

bool OverlapWorld::hears(const Area& sensor, const Area& other) const {
    if (sensor.proxy_ < 0 || other.proxy_ < 0) return false;
    const Heard* list = sensed(sensor.proxy_);
    return list && std::find(list->begin(), list->end(), other.proxy_) != list->end();
}

void OverlapWorld::set_category(Area& area, std::uint32_t bits) {
    const std::int32_t p = area.proxy_;
    if (joined(p)) {
        // Heard as another area: it leaves now and joins at the next pass.
        remove(area);
        add(area);
        return;
    }
    category_[idx(p)] = bits;
    group_[idx(p)] = group_of(bits);
}

bool OverlapWorld::entered_this_step(std::int32_t a, std::int32_t b) const {
    if (joined_[idx(a)] == step_ || joined_[idx(b)] == step_) return true;
    const Rect& was_a = moved_[idx(a)] == step_ ? before_[idx(a)] : world_[idx(a)];
    const Rect& was_b = moved_[idx(b)] == step_ ? before_[idx(b)] : world_[idx(b)];
    return !was_a.overlaps(was_b);
}

// What it overlaps now in the categories it starts to listen for counts as
// entered, except an enter of this step that the delivery has yet to reach.
void OverlapWorld::hear_now(std::int32_t p, std::uint32_t added) {
    found_.clear();
    look(p, added, found_);
    Heard& list = heard_of(p);
    const std::uint64_t held = ++token_;
    for (const std::int32_t q : list) mark_[idx(q)] = held;
    std::erase_if(found_, [&](std::int32_t q) { return mark_[idx(q)] == held; });
    list.insert(list.end(), found_.begin(), found_.end());
    heard_count_ += found_.size();
    if (!delivering_) return;
    for (const std::int32_t q : found_) {
        if (!entered_this_step(p, q)) continue;
        const Event e = event(p, q, true);
        if (!(events_[cursor_] < e)) continue;
        events_.insert(std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(cursor_) + 1, events_.end(), e), e);
        evented_[idx(p)] = evented_[idx(q)] = step_;
        ++event_count_;
    }
}

void OverlapWorld::set_listen(Area& area, std::uint32_t bits) {
    const std::int32_t p = area.proxy_;
    const std::uint32_t was = listen_[idx(p)];
    listen_[idx(p)] = bits;
    count_listens(was, -1);
    count_listens(bits, 1);
    if (was & ~bits) {
        if (sensor_[idx(p)] >= 0) {
            Heard& list = heard_of(p);
            const std::size_t before = list.size();
            std::erase_if(list, [&](std::int32_t q) { return (category_[idx(q)] & bits) == 0; });
            heard_count_ -= before - list.size();
        }
        if (delivering_ && evented_[idx(p)] == step_) {
            for (Event& e : events_) {
                if (e.sensor == &area && !e.done && (e.other->category_ & bits) == 0) e.sensor = nullptr;
            }
        }
        if (!bits) stop_sensing(p);
    }
    const std::uint32_t added = bits & ~was;
    if (!added) return;
    become_sensor(p);
    if (!joined(p)) return;
    hear_now(p, added);
    asked_.push_back(p);  // its near list lacks what it hears now
}

// Node::global_position, with the positions above the owner remembered
// while consecutive areas share them: the same sums in the same order, with
// fewer loads down the parent chain. Adding a zero changes nothing but the
// sign of a zero, which no comparison sees, so zeros are left out.
inline Vec2 OverlapWorld::global_position_of(const Area& area) {
    const Node* owner = area.parent();
    if (!owner) return area.position;
    const Node* above = owner->parent();
    if (above != chain_top_) {
        chain_top_ = above;
        chain_.clear();
        for (const Node* n = above; n; n = n->parent()) {
            if (n->position.x != 0.0 || n->position.y != 0.0) chain_.push_back(n->position);
        }
    }
    Vec2 p = area.position;
    p += owner->position;
    for (const Vec2& v : chain_) p += v;
    return p;
}

// Every box from its owner's position; a changed one is looked at this
// step, and one that left its fat box gets a new one.
bool OverlapWorld::refresh() {
    bool any = false;
    chain_top_ = nullptr;
    chain_.clear();
    const std::size_t n = live_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::int32_t p = live_[k];
        const std::size_t i = idx(p);
        // The areas and their owners lie all over the heap: ask for them early.
        if (k + 8 < n) __builtin_prefetch(area_[idx(live_[k + 8])]);
        if (first_[i] == kWaiting) continue;
        const Rect now = local_[i].moved(global_position_of(*area_[i]));
        if (now == world_[i]) continue;
        any = true;
        before_[i] = world_[i];
        moved_[i] = step_;
        changing_.push_back(p);
        world_[i] = now;
        if (loose(i)) refits_.push_back(p);
    }
    return any;
}

void OverlapWorld::join_waiting() {
    for (const std::int32_t p : waiting_) {
        const std::size_t i = idx(p);
        world_[i] = area_[i]->world_box();
        before_[i] = world_[i];
        joined_[i] = step_;
        changing_.push_back(p);
        refits_.push_back(p);
    }
    waiting_.clear();
}

// Every box in its buckets of a category it listens for that overlaps its
// own; a box in several of them is taken in the first they share. The tests
// are combined without branches: most of them fail, unpredictably. The
// buckets hold fat boxes, which hold the boxes.
void OverlapWorld::look(std::int32_t p, std::uint32_t listen, Heard& into) const {
    const Rect box = world_[idx(p)];
    const double right = box.right(), bottom = box.bottom();
    const std::int32_t f = first_[idx(p)], l = last_[idx(p)];
    for (std::int32_t b = f; b <= l; ++b) {
        for (std::size_t g = 0; g < groups_in_layout_; ++g) {
            if (!(group_any_[g] & listen)) continue;
            const std::size_t at = static_cast<std::size_t>(b - base_) * groups_in_layout_ + g;
            const Entry* e = cells_.data() + start_[at];
            const Entry* end = cells_.data() + start_[at + 1];
            std::size_t n = into.size();
            into.resize(n + static_cast<std::size_t>(end - e));
            std::int32_t* out = into.data();
            for (; e != end; ++e) {
                const Rect& o = world_[idx(e->proxy)];
                const bool hit = ((e->category & listen) != 0) & (e->proxy != p) & (b == std::max(f, e->first)) &
                                 (box.x < o.x + o.w) & (o.x < right) & (box.y < o.y + o.h) & (o.y < bottom);
                out[n] = e->proxy;
                n += hit;
            }
            into.resize(n);
        }
    }
    // An area removed since the layout is still in it.
    std::erase_if(into, [this](std::int32_t q) { return !joined(q); });
}

// Only a pair with a box that changed can begin or end. Boxes that left
// their fat boxes (or joined, or listen for more) get new ones and find
// their neighbours first; then each changed box walks its near list: a
// sensor that moved or joined checks what it hears and what it does not,
// and a still sensor near a changed box checks that one. Whether a pair
// overlapped before is a test of last step's boxes: a sensor's list is
// always exactly what it listens for and overlapped at the last pass.
void OverlapWorld::step() {
    ++step_;
    changing_.clear();
    refits_.clear();
    const bool moved = refresh();
    const std::uint64_t listed = ++token_;
    for (const std::int32_t p : refits_) mark_[idx(p)] = listed;
    for (const std::int32_t p : asked_) {
        if (!joined(p) || mark_[idx(p)] == listed) continue;
        mark_[idx(p)] = listed;
        refits_.push_back(p);
    }
    asked_.clear();
    if (!moved && waiting_.empty() && refits_.empty()) return;
    join_waiting();
    listened_ = heard_categories();
    if (crowded_ || scanning_) {
        if (scan()) return;
    }
    if (!refits_.empty()) {
        for (const std::int32_t p : refits_) refit(p);
        lay_out();
        for (const std::int32_t p : refits_) find_near(p);
    }
    for (const std::int32_t p : changing_) sense_moved(p);
    deliver();
}

// Where boxes crowd, a changed box reads its buckets every step: each
// changed box's fat box is the box, laid out afresh. Leaving the crowd
// gives every area a fat box and a near list again.
bool OverlapWorld::scan() {
    if (!crowded_) {
        scanning_ = false;
        refits_.clear();
        for (const std::int32_t p : live_) {
            if (joined(p) || joined_[idx(p)] == step_) refits_.push_back(p);
        }
        return false;
    }
    auto tighten = [this](std::int32_t p) {
        const std::size_t i = idx(p);
        fat_[i] = world_[i];
        first_[i] = bucket_of(fat_[i].left());
        last_[i] = bucket_of(fat_[i].right());
    };
    if (!scanning_) {
        scanning_ = true;
        for (const std::int32_t p : live_) {
            if (!joined(p) && joined_[idx(p)] != step_) continue;
            near_.restart(p);
            tighten(p);
        }
    }
    for (const std::int32_t p : changing_) tighten(p);
    lay_out();
    for (const std::int32_t p : changing_) {
        if (sensor_[idx(p)] >= 0) scan_sense(p);
        scan_tell(p);
    }
    deliver();
    return true;
}

const Rect& OverlapWorld::before(std::int32_t p) const {
    return moved_[idx(p)] == step_ ? before_[idx(p)] : world_[idx(p)];
}

// Out of its fat box, or shrunk well inside it.
bool OverlapWorld::loose(std::size_t i) const {
    const Rect& f = fat_[i];
    const Rect& b = world_[i];
    const bool inside = f.x <= b.x && b.x + b.w <= f.x + f.w && f.y <= b.y && b.y + b.h <= f.y + f.h;
    return !inside || b.w + 2.0 * kMarginX < fitted_[i].x || b.h + 2.0 * kMarginY < fitted_[i].y;
}

// A fat box around the box and, for a box that moved, the one it left: a
// still sensor that heard it there finds it near for the leave. It reaches
// ahead as far as a few more such steps would go, so a walker looks again
// only every few steps however fast it walks; after a jump it is made
// tight at the next pass. The edges are compared as the overlap tests
// compare them (x + w), so rounding may not leave either box sticking out.
void OverlapWorld::refit(std::int32_t p) {
    const std::size_t i = idx(p);
    const Rect& b = world_[i];
    const Rect& was = joined_[i] == step_ ? b : before(p);
    double dx = b.x - was.x, dy = b.y - was.y;
    if (std::abs(dx) > kBucketWidth || std::abs(dy) > kBucketWidth) {
        asked_.push_back(p);
        dx = dy = 0.0;
    }
    const double left = std::min(b.x, was.x) - kMarginX + std::min(dx, 0.0) * kAhead;
    const double top = std::min(b.y, was.y) - kMarginY + std::min(dy, 0.0) * kAhead;
    const double right = std::max(b.x + b.w, was.x + was.w), bottom = std::max(b.y + b.h, was.y + was.h);
    Rect f{left, top, right + kMarginX + std::max(dx, 0.0) * kAhead - left,
           bottom + kMarginY + std::max(dy, 0.0) * kAhead - top};
    for (int k = 0; k < 8 && f.x + f.w < right; ++k) f.w += kMarginX;
    for (int k = 0; k < 8 && f.y + f.h < bottom; ++k) f.h += kMarginY;
    fat_[i] = f;
    fitted_[i] = {b.w, b.h};
    first_[i] = bucket_of(f.left());
    last_[i] = bucket_of(f.right());
    near_.restart(p);
}

// Links it with every area whose fat box meets its own where either listens
// for the other. Of two that both look this step, the first links the pair.
void OverlapWorld::find_near(std::int32_t p) {
    const std::size_t i = idx(p);
    const std::uint32_t listen = listen_[i], category = category_[i];
    if (!listen && !(category & listened_)) return;  // nobody either way
    found_at_[i] = step_;
    const Rect f = fat_[i];
    const std::int32_t first = first_[i], last = last_[i];
    for (std::int32_t b = first; b <= last; ++b) {
        const auto at = static_cast<std::size_t>(b - base_) * groups_in_layout_;
        for (std::uint32_t c = start_[at]; c < start_[at + groups_in_layout_]; ++c) {
            const Entry& e = cells_[c];
            const std::int32_t q = e.proxy;
            if (!((listen & e.category) | (e.listen & category)) || q == p || b != std::max(first, e.first) ||
                !f.overlaps(e.box) || found_at_[idx(q)] == step_ || !joined(q)) {
                continue;
            }
            near_.link(p, q);
        }
    }
}

void OverlapWorld::sense_moved(std::int32_t p) {
    const std::size_t i = idx(p);
    const Rect box = world_[i];
    const std::uint32_t listen = listen_[i], category = category_[i];
    if (sensor_[i] < 0 && !(category & listened_)) return;  // nobody listens for it: its moves tell no one
    const bool fresh = joined_[i] == step_;
    const Rect was = before(p);
    // What it heard is near too: a pair that overlapped at the last pass
    // is one it heard then, unless the other has just joined. Its leaves
    // are marked here and taken out of its list after.
    const std::uint64_t left = ++token_;
    std::size_t leaves = 0;
    // Every test is made for every neighbour, and the few that tell
    // something branch: the outcomes are too mixed to guess.
    near_.each(p, [&](std::int32_t q) {
        const std::size_t j = idx(q);
        const Rect& other = world_[j];
        const bool q_fresh = joined_[j] == step_, q_moved = moved_[j] == step_;
        const bool now = meets(box, other);
        const bool then = !fresh & meets(was, q_moved ? before_[j] : other);
        const bool hears = (listen & category_[j]) != 0;
        if (hears & then & !q_fresh & !now) {
            queue(p, q, false);
            mark_[j] = left;
            ++leaves;
        }
        // What it hears: a new overlap, not one it heard already.
        if (hears & now & (!then | q_fresh)) {
            queue(p, q, true);
            heard_of(p).push_back(q);
            ++heard_count_;
        }
        // What hears it: a still sensor (a changed one looks itself).
        if (!(((listen_[j] & category) != 0) & !q_fresh & !q_moved & (now != then))) return;
        Heard& heard = heard_of(q);
        if (now) {
            heard.push_back(p);
            ++heard_count_;
        } else {
            const auto it = std::find(heard.begin(), heard.end(), p);
            *it = heard.back();
            heard.pop_back();
            --heard_count_;
        }
        queue(q, p, now);
    });
    if (!leaves) return;
    std::erase_if(heard_of(p), [&](std::int32_t q) { return mark_[idx(q)] == left; });
    heard_count_ -= leaves;
}

// A changed sensor in a crowd: what it hears still, what it hears anew.
void OverlapWorld::scan_sense(std::int32_t p) {
    const std::size_t i = idx(p);
    const Rect box = world_[i];
    Heard& list = heard_of(p);
    for (std::size_t k = 0; k < list.size();) {
        const std::int32_t q = list[k];
        if (box.overlaps(world_[idx(q)])) {
            ++k;
            continue;
        }
        queue(p, q, false);
        list[k] = list.back();
        list.pop_back();
        --heard_count_;
    }
    const bool fresh = joined_[i] == step_;
    const Rect& was = before(p);
    const std::uint32_t listen = listen_[i];
    const std::int32_t f = first_[i], l = last_[i];
    for (std::int32_t b = f; b <= l; ++b) {
        for (std::size_t g = 0; g < groups_in_layout_; ++g) {
            if (!(group_any_[g] & listen)) continue;
            const std::size_t at = static_cast<std::size_t>(b - base_) * groups_in_layout_ + g;
            for (std::uint32_t c = start_[at]; c < start_[at + 1]; ++c) {
                const Entry& e = cells_[c];
                if (!(e.category & listen) || e.proxy == p || b != std::max(f, e.first) || !box.overlaps(e.box)) continue;
                const std::int32_t q = e.proxy;
                if (!joined(q) || (!fresh && joined_[idx(q)] != step_ && was.overlaps(before(q)))) continue;
                queue(p, q, true);
                list.push_back(q);
                ++heard_count_;
            }
        }
    }
}
// A changed box in a crowd, checked by the still sensors around it.
void OverlapWorld::scan_tell(std::int32_t p) {
    const std::size_t i = idx(p);
    // Nobody listens for a reach: its moves tell no one.
    if (!(category_[i] & listened_)) return;
    const Rect now = world_[i];
    const bool fresh = joined_[i] == step_;
    const Rect& was = before(p);
    const std::uint32_t category = category_[i];
    const std::int32_t f = std::min(first_[i], bucket_of(was.left())), l = std::max(last_[i], bucket_of(was.right()));
    for (std::int32_t b = std::max(f, base_); b <= std::min(l, base_ + static_cast<std::int32_t>(buckets_) - 1); ++b) {
        const std::size_t at = static_cast<std::size_t>(b - base_) * groups_in_layout_;
        for (std::uint32_t c = start_[at]; c < start_[at + groups_in_layout_]; ++c) {
            const Entry& e = cells_[c];
            const std::int32_t s = e.proxy;
            if (!(e.listen & category) || s == p || b != std::max(f, e.first) || changed_now(s) || !joined(s)) continue;
            const bool hit = e.box.overlaps(now);
            if (hit == (!fresh && e.box.overlaps(was))) continue;
            Heard& list = heard_of(s);
            if (hit) {
                list.push_back(p);
                ++heard_count_;
            } else {
                const auto it = std::find(list.begin(), list.end(), p);
                *it = list.back();
                list.pop_back();
                --heard_count_;
            }
            queue(s, p, hit);
        }
    }
}

void OverlapWorld::count_listens(std::uint32_t bits, int by) {
    for (std::size_t b = 0; b < listening_.size(); ++b) {
        if (bits & (std::uint32_t{1} << b)) listening_[b] += by;
    }
}

std::uint32_t OverlapWorld::heard_categories() const {
    std::uint32_t bits = 0;
    for (std::size_t b = 0; b < listening_.size(); ++b) {
        if (listening_[b] > 0) bits |= std::uint32_t{1} << b;
    }
    return bits;
}

// Handlers may switch areas off or take things out of the world; removal
// cancels what may no longer reach them. A leave is told to both sides of
// its pair at once, whatever the first side's handler does.
void OverlapWorld::deliver() {
    if (events_.empty()) return;
    std::sort(events_.begin(), events_.end());
    delivering_ = true;
    for (cursor_ = 0; cursor_ < events_.size(); ++cursor_) {
        Event& e = events_[cursor_];
        if (!e.sensor || e.done) continue;
        e.done = true;
        const Event now = e;
        if (now.enter) {
            now.sensor->area_entered.emit(*now.other);
            continue;
        }
        Event twin{};
        if (cursor_ + 1 < events_.size()) {
            Event& next = events_[cursor_ + 1];
            if (!next.enter && next.sensor && !next.done && next.lo == now.lo && next.hi == now.hi) {
                next.done = true;
                twin = next;
            }
        }
        now.sensor->area_exited.emit(*now.other);
        if (twin.sensor) twin.sensor->area_exited.emit(*twin.other);
    }
    events_.clear();
    delivering_ = false;
}

}  // namespace sprout::engine
