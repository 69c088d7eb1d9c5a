#include "engine/Overlap.hpp"

#include <algorithm>

#include "engine/SceneTree.hpp"

namespace sprout::engine {

Area::Area(std::string name, Rect box_in) : Node(std::move(name)), box(box_in) {}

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
    if (slot_ >= 0) tree()->overlap().remove(*this);
}

void OverlapWorld::add(Area& area) {
    if (area.slot_ >= 0) return;
    area.order_ = next_order_++;
    area.slot_ = static_cast<std::int32_t>(areas_.size());
    areas_.push_back(&area);
}

void OverlapWorld::remove(Area& area) {
    if (area.slot_ < 0) return;
    // Swap-remove keeps removal O(1); the sweep sorts anyway.
    const auto slot = static_cast<std::size_t>(area.slot_);
    areas_[slot] = areas_.back();
    areas_[slot]->slot_ = static_cast<std::int32_t>(slot);
    areas_.pop_back();
    area.slot_ = -1;

    // A leave goes only to a side that heard the enter: a pair that entered
    // this step may not have told both sides yet (step clears a, then b, of
    // its entered_ record as it tells them).
    struct Ending {
        Pair p;
        bool tell_a, tell_b;
    };
    std::vector<Ending> ending;
    for (Pair& p : exited_) {
        if (p.a == &area || p.b == &area) {
            ending.push_back({p, true, true});
            p.a = p.b = nullptr;
        }
    }
    for (const Pair& p : pairs_) {
        if (p.a != &area && p.b != &area) continue;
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
    std::erase_if(pairs_, [&area](const Pair& p) { return p.a == &area || p.b == &area; });
    std::sort(ending.begin(), ending.end(), [](const Ending& l, const Ending& r) { return l.p < r.p; });
    for (const Ending& e : ending) {
        if (e.tell_a) e.p.a->area_exited.emit(*e.p.b);
        if (e.tell_b) e.p.b->area_exited.emit(*e.p.a);
    }
}

OverlapWorld::Pair OverlapWorld::make_pair(Area* a, Area* b) {
    if (a->order_ > b->order_) std::swap(a, b);
    return {a->order_, b->order_, a, b};
}

bool OverlapWorld::contains(const Pair& p) const {
    return std::binary_search(pairs_.begin(), pairs_.end(), p);
}

bool OverlapWorld::overlapping(const Area& a, const Area& b) const {
    if (a.slot_ < 0 || b.slot_ < 0) return false;
    Pair p{std::min(a.order_, b.order_), std::max(a.order_, b.order_), nullptr, nullptr};
    return contains(p);
}

void OverlapWorld::find_pairs() {
    sweep_.clear();
    for (Area* area : areas_) {
        const Rect box = area->world_box();
        sweep_.push_back({box.left(), box.right(), area});
    }
    std::sort(sweep_.begin(), sweep_.end(), [](const Entry& l, const Entry& r) {
        return l.min_x != r.min_x ? l.min_x < r.min_x : l.area->order_ < r.area->order_;
    });
    next_.clear();
    for (std::size_t i = 0; i < sweep_.size(); ++i) {
        const Rect box_i = sweep_[i].area->world_box();
        for (std::size_t j = i + 1; j < sweep_.size() && sweep_[j].min_x < sweep_[i].max_x; ++j) {
            if (box_i.overlaps(sweep_[j].area->world_box())) next_.push_back(make_pair(sweep_[i].area, sweep_[j].area));
        }
    }
    std::sort(next_.begin(), next_.end());
}

void OverlapWorld::step() {
    find_pairs();
    entered_.clear();
    exited_.clear();
    std::set_difference(next_.begin(), next_.end(), pairs_.begin(), pairs_.end(), std::back_inserter(entered_));
    std::set_difference(pairs_.begin(), pairs_.end(), next_.begin(), next_.end(), std::back_inserter(exited_));
    pairs_.swap(next_);

    // Handlers may switch areas off or take things out of the world; each
    // event is checked against the live set just before it is delivered.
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
