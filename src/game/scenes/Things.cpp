#include "game/scenes/Things.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/globals/KindInfo.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/natures/Nature.hpp"

namespace sprout::game {

namespace {

// The layer table: every matching row applies; kind names make one match.
struct LayerRow {
    std::string_view part;
    Layer layer;
};
constexpr LayerRow kLayerTable[] = {
    {"Creature", Layer::Creatures},
    {"Nature", Layer::Natures},
    {"Building_Bonfire", Layer::Buildings_Front},
    {"Building_UnderConstruction", Layer::Buildings_Behind},
    {"Building_House", Layer::Buildings_Behind},
    {"Building_Windmill", Layer::Buildings_Behind},
    {"Building_Cafe", Layer::Buildings_Behind},
    {"Building_Church", Layer::Buildings_Behind},
    {"Building_Statue", Layer::Buildings_Behind},
    {"Building_Tower", Layer::Buildings_Behind},
    {"Building_HighTower", Layer::Buildings_Behind},
    {"Building_FerrisWheel", Layer::Buildings_Behind},
    {"Building_Barricade", Layer::Buildings_Front},
};

bool is_resolvable(const KindInfo& kind, bool new_mode) {
    switch (kind.family) {
        case Family::Creature:
        case Family::Nature:
        case Family::Building: return true;
        case Family::Special:
        case Family::Effect: return new_mode;
        case Family::Cloud:
        case Family::Missile: return false;
    }
    return false;
}

// The resolution order: creatures, plants, buildings, then (new mode)
// tool objects with the UFO first, then effects.
const std::vector<const KindInfo*>& resolution_order() {
    static const std::vector<const KindInfo*> order = [] {
        std::vector<const KindInfo*> out;
        for (Family family : {Family::Creature, Family::Nature, Family::Building}) {
            for (const KindInfo& k : GlobalScene::kinds()) {
                if (k.family == family) out.push_back(&k);
            }
        }
        out.push_back(GlobalScene::find("Special_UFO"));
        for (const KindInfo& k : GlobalScene::kinds()) {
            if (k.family == Family::Special && k.name != "Special_UFO") out.push_back(&k);
        }
        for (const KindInfo& k : GlobalScene::kinds()) {
            if (k.family == Family::Effect) out.push_back(&k);
        }
        return out;
    }();
    return order;
}

bool is_stats_family(std::string_view name) {
    return name_has(name, "Creature") || name_has(name, "Nature") || name_has(name, "Building");
}

// A saved record's params: numbers only, in the record's order.
Params params_from(const Json& saved) {
    Params params;
    for (const auto& [key, value] : saved.items()) {
        if (value.is_number()) params.set(key, value.get<double>());
    }
    return params;
}

bool finite_number(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

}  // namespace

Things::Things(Game& game) : Node("Things"), game_(&game) {
    for (std::size_t i = 0; i < kLayerNames.size(); ++i) {
        layers_[i] = add_child(std::make_unique<engine::Node>(kLayerNames[i]));
    }
    common_timer_ = add(std::make_unique<engine::Timer>("CommonTimer", 3.0));
}

void Things::_ready() {
    random_ = game_->seeds.make_random();
    _load_things();
    common_timer_->timeout.connect(id(), [this] { _on_CommonTimer_timeout(); });
    common_timer_->start(3.0);
    // One listener for the whole world rather than one per thing: thousands
    // of connections, most of them of things gone since, cost a big world's
    // frame milliseconds each time the shade changes.
    game_->world.hud->signal_change_things_modulate.connect(id(), [this] { tint_families(); });
    game_->world.hud->spawn_helper().touch.connect(id(), [this](const engine::InputEvent& e) {
        _on_SpawnHelper_touch(e);
    });
}

const std::vector<engine::Node*>& Things::named(Layer which, Part part) {
    const engine::Node& l = layer(which);
    auto it = std::find_if(found_.begin(), found_.end(), [&](const Found& f) {
        return f.layer == which && f.part == part;
    });
    if (it == found_.end()) {
        found_.push_back({which, part, 0, {}});
        it = std::prev(found_.end());
    } else if (it->edits == l.child_edits()) {
        return it->nodes;
    }
    it->edits = l.child_edits();
    it->nodes.clear();
    const std::string_view text = kPartText[static_cast<std::size_t>(part)];
    for (const auto& child : l.children()) {
        const Thing* thing = as_thing(child.get());
        if (thing ? thing->is(part) : name_has(child->name(), text)) it->nodes.push_back(child.get());
    }
    return it->nodes;
}

void Things::reseed() { random_.seed(engine::mix_seed(game_->seeds.next(), random_.state())); }

// A saved name resolves to the last kind in the resolution order whose name
// it contains, and only creatures, plants and buildings are rebuilt. A kind's
// name begins with its family's word, so it can only occur where that word
// does: each family's kinds are compared just there, instead of every kind
// being searched for through the whole name.
const KindInfo* Things::resolve_saved(std::string_view saved_name) {
    struct FamilyKinds {
        std::string_view word;
        std::vector<const KindInfo*> kinds;  // in the resolution order
    };
    static const std::array<FamilyKinds, 3> families = [] {
        std::array<FamilyKinds, 3> out{{{"Creature_", {}}, {"Nature_", {}}, {"Building_", {}}}};
        for (const KindInfo* k : resolution_order()) {
            if (!is_resolvable(*k, false)) continue;
            for (FamilyKinds& f : out) {
                if (k->name.starts_with(f.word)) f.kinds.push_back(k);
            }
        }
        return out;
    }();
    const KindInfo* chosen = nullptr;
    for (const FamilyKinds& f : families) {
        std::size_t best = 0;  // one past the latest kind found
        for (std::size_t at = saved_name.find(f.word); at != std::string_view::npos;
             at = saved_name.find(f.word, at + 1)) {
            const std::string_view rest = saved_name.substr(at);
            for (std::size_t i = f.kinds.size(); i > best; --i) {
                if (rest.starts_with(f.kinds[i - 1]->name)) {
                    best = i;
                    break;
                }
            }
        }
        if (best > 0) chosen = f.kinds[best - 1];
    }
    return chosen;
}

const KindInfo* Things::resolve_new(std::string_view kind_name) {
    const KindInfo* chosen = nullptr;
    for (const KindInfo* k : resolution_order()) {
        if (is_resolvable(*k, true) && kind_name == k->name) chosen = k;
    }
    return chosen;
}

std::vector<std::string_view> Things::new_kind_names() {
    std::vector<std::string_view> names;
    for (const KindInfo* k : resolution_order()) {
        if (is_resolvable(*k, true)) names.push_back(k->name);
    }
    return names;
}

engine::Node* Things::layer_for_saved(std::string_view saved_name) {
    engine::Node* target = nullptr;
    for (const LayerRow& row : kLayerTable) {
        if (name_has(saved_name, row.part)) target = &layer(row.layer);
    }
    return target;
}

engine::Node* Things::layer_for_new(std::string_view kind_name) {
    if (name_has(kind_name, "Effect")) return this;
    if (name_has(kind_name, "Special")) return &layer(Layer::Specials_Front);
    return layer_for_saved(kind_name);
}

void Things::spawn_new(std::string_view kind_name, std::optional<engine::Vec2> point) {
    const KindInfo* kind = resolve_new(kind_name);
    if (!kind) return;
    engine::Node* target = layer_for_new(kind->name);
    if (!target) return;
    std::unique_ptr<Thing> thing = game_->scene.instance(*game_, *kind);
    thing->set_name(game_->utils.create_unique_name(thing->name()));
    const std::string& name = thing->name();
    if (!name_has(name, "Special_UFO") && point) thing->position = *point;
    if (engine::Sprite* sprite = thing->sprite(); sprite && !name_has(name, "Effect")) {
        sprite->flip_h = name_has(name, "Building") ? false : _set_random_flip();
    }
    if (!name_has(name, "Effect")) thing->isLoad = false;
    if (is_stats_family(name)) {
        game_->params.set_params(*thing);
        game_->params.set_max_params(*thing);
    }
    game_->tree.add_deferred(*target, std::move(thing));
}

void Things::spawn_saved(const Json& record) {
    if (!record.is_object()) return;
    const auto name = record.find("name");
    const auto x = record.find("pos_x");
    const auto y = record.find("pos_y");
    const auto flip = record.find("flip_h");
    const auto params = record.find("params");
    if (name == record.end() || !name->is_string()) return;
    if (x == record.end() || !finite_number(*x) || y == record.end() || !finite_number(*y)) return;
    if (flip == record.end() || !flip->is_boolean()) return;
    if (params == record.end() || !params->is_object()) return;

    const std::string saved_name = name->get<std::string>();
    const KindInfo* kind = resolve_saved(saved_name);
    if (!kind) return;
    engine::Node* target = layer_for_saved(saved_name);
    if (!target) return;
    std::unique_ptr<Thing> thing = game_->scene.instance(*game_, *kind);
    thing->set_name(saved_name);
    thing->position = {x->get<double>(), y->get<double>()};
    if (engine::Sprite* sprite = thing->sprite()) sprite->flip_h = flip->get<bool>();
    thing->isLoad = true;
    if (is_stats_family(saved_name)) {
        thing->params = params_from(*params);
        game_->params.set_max_params(*thing);
    }
    game_->tree.add_deferred(*target, std::move(thing));
}

bool Things::_set_random_flip() {
    reseed();
    return random_.randi_range(0, 1) == 0;
}

void Things::_spawn_random_drop(std::string_view kind_name, double x, double y) {
    reseed();
    const double rx = random_.randf_range(x - 50.0, x + 50.0);
    const double ry = random_.randf_range(y - 20.0, y + 20.0);
    spawn(kind_name, {rx, ry});
}

void Things::_load_things() {
    for (const char* key : {"buildings_behind", "creatures", "natures", "buildings_front"}) {
        for (const Json& record : game_->data.list(key)) spawn_saved(record);
    }
}

void Things::tint_families() {
    for (const Layer family : {Layer::Buildings_Behind, Layer::Creatures, Layer::Natures, Layer::Buildings_Front}) {
        for (Thing& thing : of<Thing>(family)) thing._on_HUD_signal_change_things_modulate();
    }
}

// Only the plants whose check would act are checked: what one of them does
// (die, or turn: a join and a free) changes no tile and no other plant, so
// a check that would do nothing at the start would still do nothing at its
// turn. A check may turn a plant into another kind; walk a snapshot.
template <class Asked>
void Things::check_plants(Asked&& asked) {
    std::vector<engine::NodeRef<Nature>> plants;
    for (Nature& plant : of<Nature>(Layer::Natures)) {
        if (asked(plant) && plant.env_would_change()) plants.emplace_back(&plant);
    }
    checked_tiles_ = game_->world.ground->tile_map().content_version();
    for (const auto& plant : plants) {
        if (Nature* p = plant.get()) p->_check_env();
    }
}

void Things::all_check_env() {
    check_plants([](const Nature&) { return true; });
}

// Every plant was checked against the tiles as they were at the last walk
// or, joining later, when it joined (plants never move). If no tile has
// changed since the last walk but this drop's column, a plant elsewhere
// would still do nothing, so only the plants on that column are asked: the
// same plants act, in the same order. After any other change of tiles (a
// script's tile, a reset) every plant is asked.
void Things::check_env_after_drop(int col, std::uint64_t tiles_before) {
    const engine::TileMap& map = game_->world.ground->tile_map();
    if (tiles_before != checked_tiles_) {
        all_check_env();
        return;
    }
    check_plants([&](const Nature& plant) { return map.world_to_map({plant.position.x, GROUND_POS}).col == col; });
}

}  // namespace sprout::game
