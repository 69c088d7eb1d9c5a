#pragma once
// The starting stats of every creature, plant and building, and the two
// operations that give a thing its record and its limits.

#include <span>
#include <string_view>

namespace sprout::game {

class Thing;

struct CreatureRow {
    std::string_view name;
    double lifespan, hp, stamina, attack, attack_span, speed;
};
struct PlantRow {
    std::string_view name;
    double lifespan, hp;
};
struct BuildingRow {
    std::string_view name;
    double hp, point;
    double out_span;  // < 0: the row has none and its records get no "out_span"
};

class GlobalParams {
public:
    // A new record from every row whose name the thing's name contains.
    void set_params(Thing& thing) const;
    // max_hp (and for creatures max_stamina) from the matching rows.
    void set_max_params(Thing& thing) const;

    static std::span<const CreatureRow> creature_rows();
    static std::span<const PlantRow> plant_rows();
    static std::span<const BuildingRow> building_rows();
};

}  // namespace sprout::game
