#include "game/scenes/AreaBits.hpp"

#include <string_view>

#include "game/scenes/creatures/Creature.hpp"

namespace sprout::game {

namespace {

using namespace area_bits;

// One row per area role: its category, and what it listens for (a
// creature's body is the exception, see body_listen).
struct AreaRole {
    std::string_view name;
    std::uint32_t category;
    std::uint32_t listen;
};
constexpr AreaRole kRoles[] = {
    // A reach collects bodies, never a tool object's.
    {"AttackArea", kReach, kCreatureBody | kNatureBody | kBuildingBody},
    {"GateArea", kGate, 0},
    // The bomb's blast and the UFO's beam: bodies, any area of a plant or a
    // building, and the ground the bomb explodes on.
    {"ActionArea", kAction, kCreatureBody | kNatureBody | kBuildingBody | kGate | kGround},
    // An arrow stops at a creature or a tool object.
    {"ArrowArea", kArrow, kCreatureBody | kSpecialBody},
};

struct FamilyBody {
    Family family;
    std::uint32_t category;
};
constexpr FamilyBody kBodies[] = {
    {Family::Creature, kCreatureBody},
    {Family::Nature, kNatureBody},
    {Family::Building, kBuildingBody},
    {Family::Special, kSpecialBody},
};

std::uint32_t body_category(const Thing& thing) {
    for (const FamilyBody& row : kBodies) {
        if (row.family == thing.family()) return row.category;
    }
    return 0;
}

// A falling tool object's body: the ground it lands on, the creatures it acts
// on, and a bonfire's areas that water puts out.
constexpr std::uint32_t kSpecialBodyListen = kGround | kCreatureBody | kBuildingBody | kGate;

}  // namespace

std::uint32_t body_listen(const Creature& creature) {
    std::uint32_t bits = 0;
    // Doors, the buildings zombies batter, and those who spur humans on.
    if (creature.is_human()) bits |= kBuildingBody | kGate | kSpursHumans;
    if (creature.is_zombie()) bits |= kBuildingBody;  // barricades
    if (creature.isVirus()) bits |= kCreatureBody | kReach;
    return bits;
}

void apply_area_bits(Thing& thing) {
    const auto* creature = dynamic_cast<const Creature*>(&thing);
    const std::uint32_t spurs = creature && creature->spurs_humans() ? kSpursHumans : 0;
    for (const auto& child : thing.children()) {
        auto* area = dynamic_cast<engine::Area*>(child.get());
        if (!area) continue;
        if (area->name() == "MyArea") {
            area->set_category(body_category(thing) | spurs);
            const std::uint32_t others = thing.family() == Family::Special ? kSpecialBodyListen : 0;
            area->set_listen(creature ? body_listen(*creature) : others);
            continue;
        }
        for (const AreaRole& role : kRoles) {
            if (area->name() != role.name) continue;
            area->set_category(role.category | spurs);
            area->set_listen(role.listen);
        }
    }
}

}  // namespace sprout::game
