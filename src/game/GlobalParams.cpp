#include "game/GlobalParams.hpp"

#include <array>
#include <string_view>

#include "game/GlobalScene.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/buildings/BuildingKinds.hpp"
#include "game/scenes/creatures/CreatureKinds.hpp"
#include "game/scenes/natures/NatureKinds.hpp"

namespace sprout::game {

namespace {

// The last row of each table whose name a name contains: the one its record
// and limits come from.
struct Rows {
    const CreatureStats* creature = nullptr;
    const PlantStats* plant = nullptr;
    const BuildingStats* building = nullptr;
};

template <class Row, std::size_t N>
const Row* last_row_in(std::string_view name, const Row (&rows)[N]) {
    const Row* found = nullptr;
    for (const Row& row : rows) {
        if (name_has(name, row.name)) found = &row;
    }
    return found;
}

Rows rows_in(std::string_view name) {
    return {last_row_in(name, kCreatureStats), last_row_in(name, kPlantStats), last_row_in(name, kBuildingStats)};
}

constexpr std::string_view kClockChars = "0123456789_";

// Whether the clock's part of a new name ("_", digits, "_", digits) could
// finish a row's name that the kind name only begins.
template <class Row, std::size_t N>
bool clock_could_finish(std::string_view kind_name, const Row (&rows)[N]) {
    for (const Row& row : rows) {
        for (std::size_t cut = 1; cut < row.name.size(); ++cut) {
            const std::string_view tail = row.name.substr(cut);
            if (tail.front() == '_' && tail.find_first_not_of(kClockChars) == std::string_view::npos &&
                kind_name.ends_with(row.name.substr(0, cut))) {
                return true;
            }
        }
    }
    return false;
}

// Each kind's rows, worked out once from its kind name. Null for a kind
// whose new names could hold more rows than its kind name does.
struct KindRows {
    Rows rows;
    bool by_kind = false;
};

const std::vector<KindRows>& kind_rows() {
    static const std::vector<KindRows> table = [] {
        std::vector<KindRows> out;
        for (const KindInfo& kind : GlobalScene::kinds()) {
            const bool finished = clock_could_finish(kind.name, kCreatureStats) ||
                                  clock_could_finish(kind.name, kPlantStats) ||
                                  clock_could_finish(kind.name, kBuildingStats);
            out.push_back({rows_in(kind.name), !finished});
        }
        return out;
    }();
    return table;
}

// A name is its kind name and then only the clock's part: it holds the
// rows its kind name holds, and no more (see clock_could_finish).
Rows rows_for(const Thing& thing) {
    const std::span<const KindInfo> kinds = GlobalScene::kinds();
    const KindInfo* kind = &thing.kind();
    const std::string_view name = thing.name();
    if (kind < kinds.data() || kind >= kinds.data() + kinds.size()) return rows_in(name);
    const KindRows& known = kind_rows()[static_cast<std::size_t>(kind - kinds.data())];
    const bool made_from_kind = name.starts_with(kind->name) &&
                                name.find_first_not_of(kClockChars, kind->name.size()) == std::string_view::npos;
    return known.by_kind && made_from_kind ? known.rows : rows_in(name);
}

Params creature_params(const CreatureStats& row) {
    return {{Stat::lifespan, row.lifespan}, {Stat::hp, row.hp},
            {Stat::stamina, row.stamina},   {Stat::attack, row.attack},
            {Stat::attack_span, row.attack_span}, {Stat::speed, row.speed}};
}

Params plant_params(const PlantStats& row) { return {{Stat::lifespan, row.lifespan}, {Stat::hp, row.hp}}; }

Params building_params(const BuildingStats& row) {
    if (row.out_span == kNoOutSpan) return {{Stat::hp, row.hp}, {Stat::point, row.point}};
    return {{Stat::hp, row.hp}, {Stat::point, row.point}, {Stat::out_span, row.out_span}};
}

}  // namespace

void GlobalParams::set_params(Thing& thing) const {
    const Rows rows = rows_for(thing);
    if (rows.creature) thing.params = creature_params(*rows.creature);
    if (rows.plant) thing.params = plant_params(*rows.plant);
    if (rows.building) thing.params = building_params(*rows.building);
}

void GlobalParams::set_max_params(Thing& thing) const {
    const Rows rows = rows_for(thing);
    if (rows.creature) {
        thing.max_hp = rows.creature->hp;
        thing.max_stamina = rows.creature->stamina;
    }
    if (rows.plant) thing.max_hp = rows.plant->hp;
    if (rows.building) thing.max_hp = rows.building->hp;
}

double GlobalParams::full_lifespan(const Thing& thing) const {
    const Rows rows = rows_for(thing);
    if (rows.plant) return rows.plant->lifespan;
    return rows.creature ? rows.creature->lifespan : 0.0;
}

}  // namespace sprout::game
