/*
 * Makes fixed sets of boxes and runs two overlap passes over them, the engine's own and one built
 * on Box2D's broad phase, in a form that lets their pairs and event counts be compared. Both take
 * the boxes at construction and name them by index from then on. The engine pass learns of
 * overlaps from the enter and exit signals of its areas. The Box2D pass keeps a contact list:
 * moved proxies are handed over first, then new pairs become contacts, then each contact is tested
 * and the changes counted.
 */
#include "OverlapPeers.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "BenchWorld.hpp"
#include "engine/Random.hpp"
#include "game/GlobalScene.hpp"

namespace sprout::bench {

std::vector<OverlapScenario> overlap_scenarios() {
    std::vector<OverlapScenario> out;

    // A few neighbours each: small things standing on the ground line.
    OverlapScenario sparse{"sparse_strip", {}};
    engine::Random r(11);
    for (int i = 0; i < 300; ++i) {
        const double w = r.randf_range(12.0, 32.0), h = r.randf_range(10.0, 40.0);
        // The top is 448 less the height, so the box stands on the ground line: a height of 30
        // starts at 418.
        sparse.boxes.push_back({r.randf_range(-500.0, 1600.0), 448.0 - h, w, h});
    }
    out.push_back(std::move(sparse));

    // The bodies and reaches of a grown village of 1,000 things.
    OverlapScenario village{"dense_village", {}};
    for (const Placement& p : village_layout({.things = 1000})) {
        const game::KindInfo* kind = game::GlobalScene::find(p.kind);
        village.boxes.push_back(kind->body.moved(p.at));
        // A thing with a reach gives two boxes, so the set can hold more boxes than things.
        if (kind->reach.w > 0.0) village.boxes.push_back(kind->reach.moved(p.at));
    }
    out.push_back(std::move(village));

    // Drops falling one above the other: every box shares the x range of
    // every other, the worst case of a sweep on x.
    OverlapScenario rain{"rain_column", {}};
    engine::Random d(13);
    // Ten units apart and 16 high, a drop overlaps only its direct neighbours: the first spans 432
    // to 448, the second 422 to 438, the third 412 to 428.
    for (int i = 0; i < 1000; ++i) rain.boxes.push_back({d.randf_range(-16.0, 0.0), 432.0 - i * 10.0, 16.0, 16.0});
    out.push_back(std::move(rain));
    return out;
}

// --- ours -------------------------------------------------------------------

OurPass::OurPass(const std::vector<engine::Rect>& boxes, bool track) {
    auto things = std::make_unique<engine::Node>("Things");
    auto layer = std::make_unique<engine::Node>("Layer");
    // Taken before the move below empties the pointer; the tree owns the node afterwards.
    engine::Node* layer_node = layer.get();
    things->add_child(std::move(layer));
    tree_.root().add_child(std::move(things));
    owners_.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const engine::Rect& b = boxes[i];
        auto owner = std::make_unique<engine::Node>("Owner");
        // The owner carries the box's corner and the area starts at its origin, so moving the
        // owner moves the box.
        owner->position = {b.x, b.y};
        auto* area = owner->add(std::make_unique<engine::Area>("MyArea", engine::Rect{0.0, 0.0, b.w, b.h}));
        const int me = static_cast<int>(i);
        // With tracking, each enter and exit also updates the set of who hears whom; without it
        // the handlers only count, which keeps the cost of the set out of the pass.
        if (track) {
            index_[area] = me;
            // The handlers hold this object's address, so it must stay where it was built while
            // the areas live.
            area->area_entered.connect(area->id(), [this, me](engine::Area& other) {
                ++events_;
                heard_.insert({me, index_.at(&other)});
            });
            area->area_exited.connect(area->id(), [this, me](engine::Area& other) {
                ++events_;
                heard_.erase({me, index_.at(&other)});
            });
        } else {
            area->area_entered.connect(area->id(), [this](engine::Area&) { ++events_; });
            area->area_exited.connect(area->id(), [this](engine::Area&) { ++events_; });
        }
        // A plain pointer in box order, so that a box's index finds its owner; the node itself
        // goes to the layer.
        owners_.push_back(owner.get());
        layer_node->add_child(std::move(owner));
    }
}

void OurPass::move(std::size_t box, engine::Vec2 by) { owners_[box]->position += by; }

// An overlap heard from both sides is held as (2, 5) and (5, 2) and comes out once, as (2, 5). One
// heard from a single side is left out here and counted by one_sided(). Without tracking there is
// nothing to report.
PairSet OurPass::pairs() const {
    PairSet out;
    for (const auto& [listener, other] : heard_) {
        if (listener < other && heard_.contains({other, listener})) out.emplace_back(listener, other);
    }
    return out;
}

std::size_t OurPass::one_sided() const {
    std::size_t n = 0;
    for (const auto& [listener, other] : heard_) n += heard_.contains({other, listener}) ? 0 : 1;
    return n;
}

// --- Box2D ------------------------------------------------------------------

namespace {
// One is added so that box 0 does not become a null pointer; index_of takes it off again.
void* user_data(int i) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(i) + 1); }
int index_of(void* p) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(p) - 1); }
}  // namespace

Box2dPass::Box2dPass(const std::vector<engine::Rect>& boxes)
    : boxes_(boxes), moved_by_(boxes.size()), edges_(boxes.size()) {
    proxies_.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Created in box order, so proxy and box share an index. A new proxy counts as moved, so
        // the first step finds the pairs of the starting layout.
        proxies_.push_back(broad_.CreateProxy(aabb_of(static_cast<int>(i)), user_data(static_cast<int>(i))));
    }
}

// Scaled to metres and narrowed to float for the broad phase only; whether two boxes touch is
// decided in collide() on the unscaled ones.
b2AABB Box2dPass::aabb_of(int i) const {
    const engine::Rect& b = boxes_[static_cast<std::size_t>(i)];
    b2AABB box;
    box.lowerBound.Set(static_cast<float>(b.left() / kUnitsPerMetre), static_cast<float>(b.top() / kUnitsPerMetre));
    box.upperBound.Set(static_cast<float>(b.right() / kUnitsPerMetre),
                       static_cast<float>(b.bottom() / kUnitsPerMetre));
    return box;
}

void Box2dPass::move(std::size_t box, engine::Vec2 by) {
    if (by == engine::Vec2{}) return;
    boxes_[box] = boxes_[box].moved(by);
    // A zero sum means the box is not yet waiting, so moves of 3 and then 4 before a step list it
    // once and hand over 7.
    if (moved_by_[box] == engine::Vec2{}) moved_.push_back(box);
    moved_by_[box] = moved_by_[box] + by;
}

// As a world does it: only the bodies that moved hand their boxes over.
void Box2dPass::move_proxies() {
    for (const std::size_t i : moved_) {
        const b2Vec2 d(static_cast<float>(moved_by_[i].x / kUnitsPerMetre),
                       static_cast<float>(moved_by_[i].y / kUnitsPerMetre));
        // The box is already at its new place; the displacement lets Box2D stretch the proxy's
        // fattened box ahead of the motion.
        broad_.MoveProxy(proxies_[i], aabb_of(static_cast<int>(i)), d);
        moved_by_[i] = {};
    }
    moved_.clear();
}

void Box2dPass::step() {
    move_proxies();
    broad_.UpdatePairs(this);
    collide();
}

// Touching every proxy makes the broad phase query them all again, even those that never left
// their fattened boxes. Pairs that already have a contact are dropped in AddPair, so the contacts
// are not doubled.
void Box2dPass::step_requery_all() {
    move_proxies();
    for (std::size_t i = 0; i < boxes_.size(); ++i) broad_.TouchProxy(proxies_[i]);
    broad_.UpdatePairs(this);
    collide();
}

// Called back by UpdatePairs for proxies whose fattened boxes overlap, which may be a pair already
// known.
void Box2dPass::AddPair(void* pa, void* pb) {
    const int a = index_of(pa), b = index_of(pb);
    if (a == b) return;
    // Does a contact already exist? The shorter list is as good as the other.
    const auto& list = edges_[static_cast<std::size_t>(b)];
    // A contact's id is in the lists of both its boxes, so searching one of them is enough.
    for (int c : list) {
        const Contact& k = contacts_[static_cast<std::size_t>(c)];
        if (k.a == a || k.b == a) return;
    }
    int id = 0;
    // Ids of destroyed contacts are used again before the array grows.
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<int>(contacts_.size());
        contacts_.emplace_back();
    }
    // Starts as not touching, so collide() counts the enter in the same step if the real boxes
    // overlap.
    contacts_[static_cast<std::size_t>(id)] = {a, b, false, true};
    edges_[static_cast<std::size_t>(a)].push_back(id);
    edges_[static_cast<std::size_t>(b)].push_back(id);
    ++live_contacts_;
}

void Box2dPass::destroy(int id) {
    Contact& k = contacts_[static_cast<std::size_t>(id)];
    if (k.touching) ++events_;  // EndContact
    for (int side : {k.a, k.b}) {
        auto& list = edges_[static_cast<std::size_t>(side)];
        // The last id takes the place of the removed one: taking 4 from 4, 7, 9 leaves 9, 7. The
        // order of a list carries no meaning.
        const auto it = std::find(list.begin(), list.end(), id);
        *it = list.back();
        list.pop_back();
    }
    // The entry stays in the array, so the ids of the other contacts hold and collide() can go on
    // with its loop.
    k.live = false;
    free_.push_back(id);
    --live_contacts_;
}

void Box2dPass::collide() {
    for (std::size_t id = 0; id < contacts_.size(); ++id) {
        Contact& k = contacts_[id];
        if (!k.live) continue;
        // Once even the fattened boxes are apart the contact goes; destroy() counts the leave if
        // it was still touching.
        if (!broad_.TestOverlap(proxies_[static_cast<std::size_t>(k.a)], proxies_[static_cast<std::size_t>(k.b)])) {
            destroy(static_cast<int>(id));
            continue;
        }
        // A contact can live while the real boxes are apart, so only a change in this exact test
        // counts as an event.
        const bool touching = boxes_[static_cast<std::size_t>(k.a)].overlaps(boxes_[static_cast<std::size_t>(k.b)]);
        if (touching != k.touching) ++events_;  // BeginContact or EndContact
        k.touching = touching;
    }
}

PairSet Box2dPass::pairs() const {
    PairSet out;
    for (const Contact& k : contacts_) {
        // Lower index first and sorted below, so the result does not depend on the order in which
        // contacts were made or ids reused.
        if (k.live && k.touching) out.emplace_back(std::min(k.a, k.b), std::max(k.a, k.b));
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace sprout::bench
