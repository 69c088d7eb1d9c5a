#include "engine/Overlap.hpp"

#include <algorithm>

#include "engine/SceneTree.hpp"

namespace sprout::engine {

Area::Area(std::string name, Rect box_in) : Node(std::move(name)), box_(box_in) {}

void Area::set_box(Rect b) {
    box_ = b;
    if (slot_ >= 0) tree()->overlap().box_changed(*this);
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

void Area::_enter_tree() {
    if (enabled_) tree()->overlap().add(*this);
}

void Area::_exit_tree() {
    if (in_world_) tree()->overlap().remove(*this);
}

Area::Link* Area::find_link(std::uint64_t other) {
    const auto it = std::lower_bound(links_.begin(), links_.end(), other,
                                     [](const Link& l, std::uint64_t o) { return l.order < o; });
    return it != links_.end() && it->order == other && it->area ? &*it : nullptr;
}

void OverlapWorld::add(Area& area) {
    if (area.in_world_) return;
    area.in_world_ = true;
    area.order_ = next_order_++;
    area.slot_ = -1;
    area.waiting_ = static_cast<std::int32_t>(added_.size());
    added_.push_back(&area);
}

void OverlapWorld::link(Area& a, Area& b) {
    for (auto [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        const auto it = std::lower_bound(from->links_.begin(), from->links_.end(), to->order_,
                                         [](const Area::Link& l, std::uint64_t o) { return l.order < o; });
        if (it != from->links_.end() && it->order == to->order_) {
            it->area = to;  // the gap the pair left when it last ended
            --from->gaps_;
            continue;
        }
        from->links_.insert(it, {to->order_, to});
    }
    ++pair_count_;
}

void OverlapWorld::end_link(Area& from, Area& to) {
    from.find_link(to.order_)->area = nullptr;
    if (++from.gaps_ <= 8 + from.links_.size() / 4) return;
    std::erase_if(from.links_, [](const Area::Link& l) { return l.area == nullptr; });
    from.gaps_ = 0;
}

void OverlapWorld::unlink(Area& a, Area& b) {
    end_link(b, a);
    end_link(a, b);
    --pair_count_;
}

void OverlapWorld::remove(Area& area) {
    if (!area.in_world_) return;
    area.in_world_ = false;
    if (area.slot_ >= 0) {
        const auto slot = static_cast<std::size_t>(area.slot_);
        areas_[slot] = areas_.back();
        boxes_[slot] = boxes_.back();
        worlds_[slot] = worlds_.back();
        Area* moved = areas_[slot];
        moved->slot_ = static_cast<std::int32_t>(slot);
        for (const std::int32_t end : moved->ends_) ends_[static_cast<std::size_t>(end)].slot = moved->slot_;
        areas_.pop_back();
        boxes_.pop_back();
        worlds_.pop_back();
        for (std::int32_t& end : area.ends_) {
            ends_[static_cast<std::size_t>(end)].area = nullptr;
            end = -1;
        }
        dead_ends_ += 2;
    } else {
        // Join order within a step does not matter: the ends are sorted.
        const auto at = static_cast<std::size_t>(area.waiting_);
        added_[at] = added_.back();
        added_[at]->waiting_ = static_cast<std::int32_t>(at);
        added_.pop_back();
        area.waiting_ = -1;
    }
    area.slot_ = -1;
    leave_class(area);
    area.width_class_ = 0;

    // A leave goes only to a side that heard the enter: a pair that entered
    // this step may not have told both sides yet (step clears a, then b, of
    // its entered_ record as it tells them).
    // Leave handlers may remove more areas: each depth has its own list,
    // kept for the next removal at that depth.
    if (endings_.size() <= removing_) endings_.emplace_back();
    std::vector<Ending>& ending = endings_[removing_];
    ending.clear();
    for (Pair& p : exited_) {
        if (p.a == &area || p.b == &area) {
            ending.push_back({p, true, true});
            p.a = p.b = nullptr;
        }
    }
    for (const Area::Link& l : area.links_) {
        if (!l.area) continue;
        const Pair p = make_pair(&area, l.area);
        const auto it = std::lower_bound(entered_.begin(), entered_.end(), p);
        if (it == entered_.end() || !(*it == p)) {
            ending.push_back({p, true, true});
        } else if (!it->a) {
            ending.push_back({p, true, !it->b});
        }
    }
    // Events of this step that are still waiting must not reach a gone area.
    for (Pair& p : entered_) {
        if (p.lo == area.order_ || p.hi == area.order_) p.a = p.b = nullptr;
    }
    for (const Area::Link& l : area.links_) {
        if (l.area) end_link(*l.area, area);
    }
    pair_count_ -= area.links_.size() - area.gaps_;
    area.links_.clear();
    area.gaps_ = 0;
    std::sort(ending.begin(), ending.end(), [](const Ending& l, const Ending& r) { return l.p < r.p; });
    ++removing_;
    for (const Ending& e : ending) {
        if (e.tell_a) e.p.a->area_exited.emit(*e.p.b);
        if (e.tell_b) e.p.b->area_exited.emit(*e.p.a);
    }
    --removing_;
}

OverlapWorld::Pair OverlapWorld::make_pair(Area* a, Area* b) {
    if (a->order_ > b->order_) std::swap(a, b);
    return {a->order_, b->order_, a, b};
}

// Both sides hold the pair: look in the shorter list (never the ground's,
// which holds a pair with everything).
bool OverlapWorld::linked(Area& a, Area& b) {
    return a.links_.size() <= b.links_.size() ? a.find_link(b.order_) != nullptr : b.find_link(a.order_) != nullptr;
}

bool OverlapWorld::contains(const Pair& p) const { return linked(*p.a, *p.b); }

bool OverlapWorld::overlapping(const Area& a, const Area& b) const {
    if (!a.in_world_ || !b.in_world_) return false;
    return linked(const_cast<Area&>(a), const_cast<Area&>(b));
}

void OverlapWorld::compact() {
    if (dead_ends_ <= 64 + ends_.size() / 8) return;
    std::erase_if(ends_, [](const End& e) { return e.area == nullptr; });
    for (std::size_t i = 0; i < ends_.size(); ++i) ends_[i].area->ends_[ends_[i].left ? 0 : 1] = static_cast<std::int32_t>(i);
    dead_ends_ = 0;
}

void OverlapWorld::box_changed(const Area& area) { boxes_[static_cast<std::size_t>(area.slot_)] = area.box_; }

void OverlapWorld::place_ends(Area& area, const Rect& world) {
    End& l = ends_[static_cast<std::size_t>(area.ends_[0])];
    l.x = world.left();
    l.right = world.right();
    l.top = world.y;
    l.bottom = world.bottom();
    ends_[static_cast<std::size_t>(area.ends_[1])].x = world.right();
    note_width(area, world);
}

void OverlapWorld::leave_class(Area& area) {
    const std::uint8_t c = area.width_class_;
    if (c == 1 || c == 2) std::erase(wider_[c - 1u].areas, &area);
    if (c == 3) std::erase(huge_, &area);
}

void OverlapWorld::note_width(Area& area, const Rect& world) {
    std::uint8_t fits = 3;
    if (world.w <= kNarrow) fits = 0;
    else if (world.w <= wider_[0].limit) fits = 1;
    else if (world.w <= wider_[1].limit) fits = 2;
    const std::uint8_t c = std::max(area.width_class_, fits);
    if (c != area.width_class_) {
        leave_class(area);
        area.width_class_ = c;
        if (c == 3) huge_.push_back(&area);
        else wider_[c - 1u].areas.push_back(&area);
        if (area.ends_[0] >= 0) ends_[static_cast<std::size_t>(area.ends_[0])].narrow = false;
    }
    if (c == 0) widest_ = std::max(widest_, world.w);
    if (c == 1 || c == 2) wider_[c - 1u].widest = std::max(wider_[c - 1u].widest, world.w);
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

// A box that kept its height and its place up and down can only begin or
// end a pair on x; any other change is tested in full.
bool OverlapWorld::refresh_boxes() {
    bool any = !added_.empty();
    chain_top_ = nullptr;
    chain_.clear();
    const std::size_t n = areas_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The areas and their owners lie all over the heap: ask for them early.
        if (i + 8 < n) __builtin_prefetch(areas_[i + 8]);
        if (i + 4 < n) __builtin_prefetch(areas_[i + 4]->parent());
        Area* area = areas_[i];
        const Rect now = boxes_[i].moved(global_position_of(*area));
        Rect& was = worlds_[i];
        if (now == was) continue;
        any = true;
        const bool in_full = now.y != was.y || now.h != was.h;
        was = now;
        place_ends(*area, now);
        if (!in_full) continue;
        area->full_step_ = step_;
        full_.push_back(area);
    }
    return any;
}

// Two ends that trade places on x are the only pairs whose overlap on x can
// have changed; a left end passing a right end is what matters.
void OverlapWorld::restore_order() {
    for (std::size_t i = 1; i < ends_.size(); ++i) {
        if (!before(ends_[i], ends_[i - 1])) continue;
        const End e = ends_[i];
        std::size_t j = i;
        for (; j > 0 && before(e, ends_[j - 1]); --j) {
            const End& f = ends_[j - 1];
            if (e.area && f.area && e.left != f.left && e.area != f.area && !full(*e.area) && !full(*f.area)) {
                crossings_.emplace_back(e.area, f.area);
            }
            ends_[j] = f;
            if (f.area) f.area->ends_[f.left ? 0 : 1] = static_cast<std::int32_t>(j);
        }
        ends_[j] = e;
        if (e.area) e.area->ends_[e.left ? 0 : 1] = static_cast<std::int32_t>(j);
    }
}

void OverlapWorld::join_added() {
    if (added_.empty()) return;
    const auto middle = static_cast<std::ptrdiff_t>(ends_.size());
    for (Area* a : added_) {
        a->waiting_ = -1;
        const Rect world = a->world_box();
        a->full_step_ = step_;
        a->slot_ = static_cast<std::int32_t>(areas_.size());
        areas_.push_back(a);
        boxes_.push_back(a->box_);
        worlds_.push_back(world);
        full_.push_back(a);
        note_width(*a, world);
        const bool narrow = a->width_class_ == 0;
        ends_.push_back({world.left(), world.right(), world.y, world.bottom(), a->order_, a, a->slot_, true, narrow});
        ends_.push_back({world.right(), 0.0, 0.0, 0.0, a->order_, a, a->slot_, false, narrow});
    }
    added_.clear();
    std::sort(ends_.begin() + middle, ends_.end(), before);
    std::inplace_merge(ends_.begin(), ends_.begin() + middle, ends_.end(), before);
    for (std::size_t i = 0; i < ends_.size(); ++i) {
        if (Area* a = ends_[i].area) a->ends_[ends_[i].left ? 0 : 1] = static_cast<std::int32_t>(i);
    }
}

// They move a little a step, so this is about one pass each.
void OverlapWorld::sort_wider() {
    for (WidthClass& wc : wider_) {
        auto& list = wc.areas;
        for (std::size_t i = 1; i < list.size(); ++i) {
            Area* a = list[i];
            const double x = world_of(*a).left();
            std::size_t j = i;
            for (; j > 0 && x < world_of(*list[j - 1]).left(); --j) list[j] = list[j - 1];
            list[j] = a;
        }
    }
}

// Every narrow box whose left end lies within the widest narrow box's width
// before this one's right end, and whose right end lies after this one's
// left end; the wider classes likewise from their own lists; and the huge.
void OverlapWorld::query(Area& area) {
    const Rect& box = world_of(area);
    const double from = box.left() - widest_;
    auto it = std::lower_bound(ends_.begin(), ends_.end(), from, [](const End& e, double x) { return e.x < x; });
    for (; it != ends_.end() && it->x < box.right(); ++it) {
        if (!it->left || !it->narrow || !(box.x < it->right) || !it->area || it->area == &area) continue;
        // Rect::overlaps, with the other box as its end holds it.
        if (box.y < it->bottom && it->top < box.bottom()) found_.push_back({it->order, it->area});
    }
    for (const WidthClass& wc : wider_) {
        const auto& list = wc.areas;
        auto m = std::lower_bound(list.begin(), list.end(), box.left() - wc.widest,
                                  [this](const Area* a, double x) { return world_of(*a).left() < x; });
        for (; m != list.end() && world_of(**m).left() < box.right(); ++m) {
            if (*m != &area && box.overlaps(world_of(**m))) found_.push_back({(*m)->order_, *m});
        }
    }
    for (Area* other : huge_) {
        if (other != &area && box.overlaps(world_of(*other))) found_.push_back({other->order_, other});
    }
    settle(area);
}

// The pairs of a fully tested area are exactly what its query found: the
// found ones it lacks begin, the ones it has but did not find end. (The
// query is symmetric, so when both areas are tested in full, the first
// settles the pair and the second agrees.)
void OverlapWorld::settle(Area& area) {
    std::sort(found_.begin(), found_.end(), [](const Area::Link& l, const Area::Link& r) { return l.order < r.order; });
    began_.clear();
    ended_.clear();
    const auto& links = area.links_;
    std::size_t i = 0, j = 0;
    while (i < links.size() || j < found_.size()) {
        if (i < links.size() && !links[i].area) {
            ++i;
        } else if (j == found_.size() || (i < links.size() && links[i].order < found_[j].order)) {
            ended_.push_back(links[i++].area);
        } else if (i == links.size() || found_[j].order < links[i].order) {
            began_.push_back(found_[j++].area);
        } else {
            ++i;
            ++j;
        }
    }
    found_.clear();
    for (Area* other : ended_) {
        exited_.push_back(make_pair(&area, other));
        unlink(area, *other);
    }
    for (Area* other : began_) {
        link(area, *other);
        entered_.push_back(make_pair(&area, other));
    }
}

void OverlapWorld::test_crossings() {
    for (const auto& [a, b] : crossings_) {
        const bool now = world_of(*a).overlaps(world_of(*b));
        const bool was = linked(*a, *b);
        if (now == was) continue;
        if (now) {
            link(*a, *b);
            entered_.push_back(make_pair(a, b));
        } else {
            unlink(*a, *b);
            exited_.push_back(make_pair(a, b));
        }
    }
}

void OverlapWorld::step() {
    ++step_;
    full_.clear();
    crossings_.clear();
    compact();
    if (!refresh_boxes()) return;
    restore_order();
    join_added();
    if (!full_.empty()) sort_wider();
    for (Area* area : full_) query(*area);
    test_crossings();
    deliver();
}
// Handlers may switch areas off or take things out of the world; each
// event is checked against the live set just before it is delivered.
void OverlapWorld::deliver() {
    std::sort(entered_.begin(), entered_.end());
    std::sort(exited_.begin(), exited_.end());
    for (std::size_t i = 0; i < exited_.size(); ++i) {
        const Pair p = exited_[i];
        if (!p.a) continue;
        exited_[i].a = exited_[i].b = nullptr;
        p.a->area_exited.emit(*p.b);
        p.b->area_exited.emit(*p.a);
    }
    for (std::size_t i = 0; i < entered_.size(); ++i) {
        const Pair p = entered_[i];
        if (!p.a || !contains(p)) continue;
        entered_[i].a = nullptr;
        p.a->area_entered.emit(*p.b);
        if (!entered_[i].b || !contains(p)) continue;
        entered_[i].b = nullptr;
        p.b->area_entered.emit(*p.a);
    }
    entered_.clear();
    exited_.clear();
}

}  // namespace sprout::engine
