/*
 * Copies base figures from the three stats tables onto a thing, choosing rows by the thing's name
 * alone. set_params fills the params record and set_max_params the upper limits; neither reads
 * what the other wrote, so they can run in either order. A name that matches no row leaves the
 * thing as it was.
 */
#include "game/globals/GlobalParams.hpp"

#include "game/globals/NameTest.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/buildings/BuildingKinds.hpp"
#include "game/scenes/creatures/CreatureKinds.hpp"
#include "game/scenes/natures/NatureKinds.hpp"

namespace sprout::game {

void GlobalParams::set_params(Thing& thing) const {
    const std::string& name = thing.name();
    for (const auto& row : kCreatureStats) {
        if (!name_has(name, row.name)) continue;
        // The loop goes on after a match and each match replaces the whole record, so the last
        // matching row wins and nothing from earlier ones is merged in.
        thing.params = Params{{"lifespan", row.lifespan}, {"hp", row.hp},         {"stamina", row.stamina},
                              {"attack", row.attack},     {"attack_span", row.attack_span}, {"speed", row.speed}};
    }
    for (const auto& row : kPlantStats) {
        if (!name_has(name, row.name)) continue;
        thing.params = Params{{"lifespan", row.lifespan}, {"hp", row.hp}};
    }
    for (const auto& row : kBuildingStats) {
        if (!name_has(name, row.name)) continue;
        thing.params = Params{{"hp", row.hp}, {"point", row.point}};
        // Added after the record is assigned, since the assignment would drop it. Without an
        // out_span in the row, the key is absent rather than zero.
        if (row.out_span != kNoOutSpan) thing.params.set("out_span", row.out_span);
    }
}

void GlobalParams::set_max_params(Thing& thing) const {
    const std::string& name = thing.name();
    for (const auto& row : kCreatureStats) {
        if (!name_has(name, row.name)) continue;
        thing.max_hp = row.hp;
        thing.max_stamina = row.stamina;
    }
    for (const auto& row : kPlantStats) {
        if (name_has(name, row.name)) thing.max_hp = row.hp;
    }
    for (const auto& row : kBuildingStats) {
        if (name_has(name, row.name)) thing.max_hp = row.hp;
    }
}

}  // namespace sprout::game
