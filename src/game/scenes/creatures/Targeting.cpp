/*
 * Decides which things a creature may attack, using one table of name parts. targeting_allows
 * tests a single pair when something comes into reach, and targeting_hearing turns the same rows
 * into filters for what a reach listens to, so a changed row alters both together. A kind without
 * a row, such as the bee, collects no targets.
 */
#include "game/scenes/creatures/Targeting.hpp"

#include <array>
#include <optional>
#include <vector>

#include "game/scenes/AreaBits.hpp"

namespace sprout::game {

namespace {

// One group an attacker collects: names containing `part` but neither
// exception. No part marks the zombie's buildings.
struct Prey {
    std::optional<Part> part;
    std::optional<Part> except1 = {};
    std::optional<Part> except2 = {};
};

// The attacker is a name part too, so the Creature_Human row also covers archers, knights and
// nuns. The fox fills all five slots; a longer list needs a larger array.
struct TargetRow {
    Part attacker;
    std::array<std::optional<Prey>, 5> prey;  // unused slots are empty
};

constexpr Prey kZombieBuildings{};

constexpr TargetRow kTargeting[] = {
    {Part::Creature_Camel, {{Prey{Part::Nature_Grass}, Prey{Part::Nature_Cactus}}}},
    {Part::Creature_Cat, {{Prey{Part::Creature_Butterfly}, Prey{Part::Creature_Rabbit}, Prey{Part::Creature_Pigeon}}}},
    {Part::Creature_Cheetah, {{Prey{Part::Creature, Part::Creature_Cheetah}}}},
    {Part::Creature_Deer, {{Prey{Part::Nature_Grass}}}},
    {Part::Creature_DevilRabbit, {{Prey{Part::Nature}}}},
    {Part::Creature_Fox,
     {{Prey{Part::Creature_Cat}, Prey{Part::Creature_Rabbit}, Prey{Part::Creature_Pigeon}, Prey{Part::Creature_Snake},
       Prey{Part::Creature_Squirrel}}}},
    {Part::Creature_Human,
     {{Prey{Part::Creature, Part::Creature_Human, Part::Creature_Samurai}, Prey{Part::Nature},
       Prey{Part::Building_UnderConstruction}}}},
    {Part::Creature_Ogre, {{Prey{Part::Creature, Part::Creature_Ogre}}}},
    {Part::Creature_Rabbit, {{Prey{Part::Nature_Grass}}}},
    {Part::Creature_Samurai, {{Prey{Part::Creature_Ogre}, Prey{Part::Creature_Zombie}}}},
    {Part::Creature_Snake,
     {{Prey{Part::Creature_Cat}, Prey{Part::Creature_Pigeon}, Prey{Part::Creature_Rabbit},
       Prey{Part::Creature_Squirrel}}}},
    {Part::Creature_Squirrel, {{Prey{Part::Nature_Grass}}}},
    {Part::Creature_TRex, {{Prey{Part::Creature, Part::Creature_TRex}}}},
    {Part::Creature_Wolf, {{Prey{Part::Creature, Part::Creature_Wolf}}}},
    {Part::Creature_Zombie, {{Prey{Part::Creature, Part::Creature_Zombie}, kZombieBuildings}}},
};

// With the first prey of the human row, a wolf passes, another human fails on except1 and a
// samurai on except2.
bool matches(const Prey& prey, const PartSet& owner) {
    if (!prey.part) return in_zombie_building_list(owner);
    if (!owner.has(*prey.part)) return false;
    if (prey.except1 && owner.has(*prey.except1)) return false;
    return !prey.except2 || !owner.has(*prey.except2);
}

}  // namespace

bool in_zombie_building_list(const PartSet& owner) {
    for (Part part : kZombieBuildingList) {
        if (owner.has(part)) return true;
    }
    return false;
}

// Goes on after a row that fits the attacker but not the owner, so a name bearing two attacker
// parts would get the prey of both rows.
bool targeting_allows(const PartSet& attacker, const PartSet& owner) {
    for (const TargetRow& row : kTargeting) {
        if (!attacker.has(row.attacker)) continue;
        for (const std::optional<Prey>& prey : row.prey) {
            if (prey && matches(*prey, owner)) return true;
        }
    }
    return false;
}

// A reach collects the body of every prey of its row. A tool object never
// bears a prey's name, so the reach's refusal of tool objects needs no bit.
std::span<const Hearing> targeting_hearing() {
    // Built on the first call and kept for the rest of the run, because the returned span points
    // into this vector.
    static const std::vector<Hearing> rows = [] {
        std::vector<Hearing> out;
        for (const TargetRow& row : kTargeting) {
            for (const std::optional<Prey>& prey : row.prey) {
                if (!prey) continue;
                Heard body{.roles = roles_of(Role::body)};
                if (prey->part) {
                    body.has = prey->part;
                    // Carries over the same exceptions that matches() applies. The wolf row
                    // becomes one entry that wants Creature and refuses Creature_Wolf.
                    body.lacks = {prey->except1, prey->except2, std::nullopt};
                } else {
                    body.one_of = kZombieBuildingList;
                }
                out.push_back({{Family::Creature, Role::reach, row.attacker}, body});
            }
        }
        return out;
    }();
    return rows;
}

}  // namespace sprout::game
