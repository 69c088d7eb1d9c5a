// The census of held overlaps: of every pair a sensor holds, the share no
// handler ever acts on. Its judge is the handlers themselves: each says when
// it acts on the area it was told of (area_census::act), and every area gets
// a second listener, connected after the game's, that reads and clears that
// mark on every enter and leave. A pair is heard if its enter or its leave
// acted, and counts once however long it is held. Every world ends with its
// things carried apart, so every pair still held is told its leave (a human
// is spurred on only when a lady leaves it). Each world's note ends with a
// digest of its things (names, places, stats) before the end: the same
// digest before and after a change to the bits says the world lived the
// same life.
//
// The goal judges the pairs told both ends. Two kinds cannot be, and are
// counted apart: a pair whose listener left first (a human that grew up or
// died beside a lady), and one an infection took as entered when its listen
// switched on, whose enter was never told.
//
// The worlds: the village the game grows from two humans in five days at
// time scale 16, a player's 300 taps of the human tool on one spot, a
// night village of 1,000 with zombies and archers, a day village of 1,000
// a strip a player filled with 1,000 day creatures, and a village under the
// UFO, bombs, viruses and drops. Untimed; prints
//
//   GOAL census-unheard ratio=R limit=0 ok|FAIL
//
// with R the worst world's share, and a note per world with the pairs no
// handler acted on, most held first.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "BenchWorld.hpp"
#include "engine/TileMap.hpp"
#include "game/scenes/AreaBits.hpp"

namespace sprout::bench {
namespace {

std::uint64_t key_of(engine::NodeId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

std::string label_of(const engine::Area& area) {
    const auto* owner = dynamic_cast<const game::Thing*>(area.owner());
    return std::string(owner ? owner->kind().name : "world") + "." + area.name();
}

class Census {
public:
    explicit Census(BenchWorld& world) : world_(world) {}
    // The world outlives the census: what is left of it stops telling.
    ~Census() {
        world_.game().tree.overlap().each_box([](engine::Area& area, const engine::Rect&) {
            area.area_entered.disconnect(area.id());
            area.area_exited.disconnect(area.id());
        });
    }
    Census(const Census&) = delete;
    Census& operator=(const Census&) = delete;

    void frame() {
        world_.frame();
        wire();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Connects the census's listener to the areas of every thing in the
    // world, before their first pass.
    void wire() {
        const game::Things& things = *world_.game().world.things;
        for (std::size_t i = 0; i < game::kLayerNames.size(); ++i) {
            wire_things(things.layer(static_cast<game::Layer>(i)));
        }
        wire_things(things);
    }
    // Every pair ends: first every thing is carried apart, so each pair ends
    // with both sides still in the world and its leave is heard as in play
    // (freed together, a departing side would hear nothing); then every thing
    // leaves.
    void clear() {
        game::Things& things = *world_.game().world.things;
        double far = 1e7;
        auto carry = [&far](const engine::Node& parent) {
            for (const auto& child : parent.children()) {
                auto* t = dynamic_cast<game::Thing*>(child.get());
                if (!t) continue;
                t->position = {far, -1e7};
                far += 1e4;
            }
        };
        for (std::size_t i = 0; i < game::kLayerNames.size(); ++i) carry(things.layer(static_cast<game::Layer>(i)));
        carry(things);
        world_.frame();
        for (std::size_t i = 0; i < game::kLayerNames.size(); ++i) {
            for (const auto& child : things.layer(static_cast<game::Layer>(i)).children()) child->queue_free();
        }
        for (const auto& child : things.children()) {
            if (dynamic_cast<game::Thing*>(child.get())) child->queue_free();
        }
        world_.frame();
        // What is still held lost its listener before its leave: a human
        // that grew up or died beside a lady. Its leave could be told to
        // nobody, so only its enter judges it.
        for (auto& [key, pair] : held_) settle(pair, false, Ending::listener_left);
        held_.clear();
    }

    // The goal's share: pairs told both their enter and their leave on
    // which no handler acted. A pair that could not be told both is counted
    // apart: its listener left first, or a listen switched on over it (an
    // infection) took it as entered, so its enter was never told.
    double unheard_share() const { return share(unheard_pairs_); }
    double untold_share() const { return share(untold_[0] + untold_[1]); }
    std::uint64_t pairs() const { return pairs_; }
    std::uint64_t unheard_pairs() const { return unheard_pairs_; }
    std::uint64_t taken_as_entered() const { return untold_[static_cast<int>(Ending::taken_as_entered)]; }
    std::uint64_t listener_left() const { return untold_[static_cast<int>(Ending::listener_left)]; }
    // The categories of the areas it listened to.
    const std::set<std::uint32_t>& categories() const { return categories_; }
    // The kinds of pair no handler acted on, most held first.
    std::vector<std::pair<std::uint64_t, std::string>> worst(std::size_t n, bool told) const {
        std::vector<std::pair<std::uint64_t, std::string>> out;
        for (const auto& [label, count] : told ? unheard_by_label_ : untold_by_label_) out.emplace_back(count, label);
        std::sort(out.begin(), out.end(), std::greater<>());
        if (out.size() > n) out.resize(n);
        return out;
    }

private:
    enum class Ending { taken_as_entered, listener_left, told };

    double share(std::uint64_t n) const {
        return pairs_ > 0 ? static_cast<double>(n) / static_cast<double>(pairs_) : 0.0;
    }

    struct Held {
        bool acted;
        bool entered;
        std::string label;
    };

    static bool take_mark() {
        const bool acted = game::area_census::acted;
        game::area_census::acted = false;
        return acted;
    }
    static std::pair<std::uint64_t, std::uint64_t> pair_key(const engine::Area& sensor, const engine::Area& other) {
        return {key_of(sensor.id()), key_of(other.id())};
    }
    struct KeyHash {
        std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& k) const {
            return std::hash<std::uint64_t>{}(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };

    void entered(const engine::Area& sensor, const engine::Area& other) {
        const bool acted = take_mark();
        held_[pair_key(sensor, other)] = {acted, true, label_of(sensor) + " <- " + label_of(other)};
    }
    void exited(const engine::Area& sensor, const engine::Area& other) {
        const bool acted = take_mark();
        const auto it = held_.find(pair_key(sensor, other));
        if (it == held_.end()) {
            // Heard without an enter: a listen switched on over it.
            Held pair{acted, false, label_of(sensor) + " <- " + label_of(other) + " (taken as entered)"};
            settle(pair, false, Ending::taken_as_entered);
            return;
        }
        settle(it->second, acted, Ending::told);
        held_.erase(it);
    }
    void wire_things(const engine::Node& parent) {
        for (const auto& child : parent.children()) {
            if (!dynamic_cast<const game::Thing*>(child.get())) continue;
            for (const auto& part : child->children()) {
                auto* area = dynamic_cast<engine::Area*>(part.get());
                if (!area || !wired_.insert(key_of(area->id())).second) continue;
                categories_.insert(area->category());
                area->area_entered.connect(area->id(), [this, area](engine::Area& other) { entered(*area, other); });
                area->area_exited.connect(area->id(), [this, area](engine::Area& other) { exited(*area, other); });
            }
        }
    }
    void settle(const Held& pair, bool acted_on_leave, Ending ending) {
        ++pairs_;
        if (pair.acted || acted_on_leave) return;
        if (ending != Ending::told) {
            ++untold_[static_cast<int>(ending)];
            ++untold_by_label_[pair.label];
            return;
        }
        ++unheard_pairs_;
        ++unheard_by_label_[pair.label];
    }

    BenchWorld& world_;
    std::unordered_set<std::uint64_t> wired_;
    std::set<std::uint32_t> categories_;
    std::unordered_map<std::pair<std::uint64_t, std::uint64_t>, Held, KeyHash> held_;
    std::uint64_t pairs_ = 0, unheard_pairs_ = 0;
    std::uint64_t untold_[2] = {};
    std::map<std::string, std::uint64_t> unheard_by_label_, untold_by_label_;
};

void grown_village(BenchWorld& w, Census& c) {
    sow_village(w);
    w.game().tree.set_time_scale(16);
    c.frames(5 * kDayFrames);
}

void tapped_humans(BenchWorld& w, Census& c) {
    w.game().tree.set_time_scale(16);
    for (int i = 0; i < 300; ++i) {
        w.game().world.things->spawn("Creature_Human_1", {500.0, 448.0});
        if (i % 20 == 19) c.frame();
    }
    c.frames(600);
}

// As BenchWorld::populate, with the census listening from the first frame.
void village(BenchWorld& w, Census& c, const Village& v) {
    if (v.night) {
        w.game().data.set_datetime(1260.0);
        w.game().world.hud->_set_dateLabel(1260);
    }
    const std::vector<Placement> layout = village_layout(v);
    const std::size_t batch = (layout.size() + kBirthFrames - 1) / kBirthFrames;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        w.game().world.things->spawn(layout[i].kind, layout[i].at);
        if ((i + 1) % batch == 0) c.frame();
    }
    c.frames(600);
}

void filled_strip(BenchWorld& w, Census& c) {
    const Village strip{};
    engine::Random r(11);
    while (static_cast<int>(w.thing_count()) < 1000) {
        for (int i = 0; i < 5; ++i) {
            w.game().world.things->spawn(pick(r, kDayCreatures),
                                         {r.randf_range(strip.x_min(), strip.creature_x_max()), 448.0});
        }
        c.frame();
    }
    c.frames(240);
}

// Every thing's name, place and stats, in tree order.
std::uint64_t world_digest(BenchWorld& w) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view text) {
        for (const char ch : text) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    };
    auto visit = [&](const engine::Node& parent) {
        for (const auto& child : parent.children()) {
            const auto* t = dynamic_cast<const game::Thing*>(child.get());
            if (!t) continue;
            char place[64];
            std::snprintf(place, sizeof place, "%.9g,%.9g;", t->position.x, t->position.y);
            mix(t->name());
            mix(place);
            for (const auto& [key, value] : t->params.entries()) {
                std::snprintf(place, sizeof place, "=%.9g;", value);
                mix(key);
                mix(place);
            }
        }
    };
    const game::Things& things = *w.game().world.things;
    for (std::size_t i = 0; i < game::kLayerNames.size(); ++i) visit(things.layer(static_cast<game::Layer>(i)));
    visit(things);
    return h;
}

// A day village under a player's tools: the UFO, and every half second a
// bomb, a virus, a zombie virus, a speed-up and water over a creature or a
// bonfire picked at random.
void tools_over_village(BenchWorld& w, Census& c) {
    village(w, c, Village{.things = 600});
    game::Things& things = *w.game().world.things;
    engine::Random r(5);
    auto above = [&](game::Layer layer, std::string_view part) -> std::optional<engine::Vec2> {
        std::vector<const game::Thing*> found;
        for (const auto& child : things.layer(layer).children()) {
            const auto* t = dynamic_cast<const game::Thing*>(child.get());
            if (t && t->is(part)) found.push_back(t);
        }
        if (found.empty()) return std::nullopt;
        const auto pick = r.randi_range(0, static_cast<std::int64_t>(found.size()) - 1);
        return engine::Vec2{found[static_cast<std::size_t>(pick)]->position.x, 300.0};
    };
    things.spawn_new("Special_UFO");
    const struct {
        const char* tool;
        game::Layer layer;
        const char* over;
    } kTools[] = {
        {"Special_Bomb", game::Layer::Creatures, "Creature"},
        {"Special_Virus", game::Layer::Creatures, "Creature"},
        {"Special_ZombieVirus", game::Layer::Creatures, "Creature_Human"},
        {"Special_SpeedUp", game::Layer::Creatures, "Creature"},
        {"Special_Water", game::Layer::Buildings_Front, "Building_Bonfire"},
        {"Special_Water", game::Layer::Buildings_Behind, "Building_Bonfire"},
    };
    for (int round = 0; round < 40; ++round) {
        for (const auto& t : kTools) {
            if (const auto at = above(t.layer, t.over)) things.spawn(t.tool, *at);
        }
        c.frames(30);
    }
    c.frames(300);
}

struct CensusWorld {
    const char* name;
    std::function<void(BenchWorld&, Census&)> grow;
};

unsigned long long count(std::uint64_t n) { return static_cast<unsigned long long>(n); }

void census(benchmark::State& state) {
    const CensusWorld worlds[] = {
        {"grown village", grown_village},
        {"300 tapped humans", tapped_humans},
        {"night village 1000", [](BenchWorld& w, Census& c) { village(w, c, Village{.things = 1000, .night = true}); }},
        {"day village 1000", [](BenchWorld& w, Census& c) { village(w, c, Village{.things = 1000}); }},
        {"strip of 1000 creatures", filled_strip},
        {"tools over a village of 600", tools_over_village},
    };
    double worst = 0.0, worst_untold = 0.0;
    std::set<std::uint32_t> categories;
    for (auto _ : state) {
        for (const CensusWorld& cw : worlds) {
            BenchWorld w;
            w.start();
            Census c(w);
            c.wire();
            cw.grow(w, c);
            const std::size_t things = w.thing_count();
            const std::uint64_t digest = world_digest(w);
            c.clear();
            worst = std::max(worst, c.unheard_share());
            worst_untold = std::max(worst_untold, c.untold_share());
            categories.insert(c.categories().begin(), c.categories().end());
            std::printf("# census %s: %zu things, %llu pairs held, %llu told both ends and unheard (%.4f); untold"
                        " and unheard: %llu taken as entered when a listen switched on, %llu whose listener left"
                        " first (%.4f); world digest %016llx\n",
                        cw.name, things, count(c.pairs()), count(c.unheard_pairs()), c.unheard_share(),
                        count(c.taken_as_entered()), count(c.listener_left()), c.untold_share(),
                        static_cast<unsigned long long>(digest));
            for (const bool told : {true, false}) {
                for (const auto& [n, label] : c.worst(6, told)) {
                    std::printf("#   %s %s: %llu\n", told ? "unheard" : "untold", label.c_str(), count(n));
                }
            }
        }
    }
    std::uint32_t bits = 0;
    for (const std::uint32_t c : categories) bits |= c;
    // For the overlap pass, which groups its buckets by category.
    std::printf("# census: %d category bits in use, %zu distinct categories among the worlds' areas\n",
                std::popcount(bits), categories.size());
    std::printf("# census: at most %.4f of a world's pairs could not be told both ends (no goal: a listener dies,"
                " an infection takes what it touches as entered)\n", worst_untold);
    state.counters["unheard"] = worst;
    std::printf("GOAL census-unheard ratio=%.4g limit=0 %s\n", worst, worst <= 0.0 ? "ok" : "FAIL");
    std::fflush(stdout);
}
BENCHMARK(census)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace sprout::bench
