#include "game/scenes/creatures/Targeting.hpp"

#include <array>

#include "game/globals/NameTest.hpp"

namespace sprout::game {

namespace {

// One group an attacker collects: names containing `part` but neither exception.
struct Prey {
    std::string_view part;
    std::string_view except1 = {};
    std::string_view except2 = {};
};

struct TargetRow {
    std::string_view attacker;
    std::array<Prey, 5> prey;  // unused slots have an empty part
};

constexpr std::string_view kZombieBuildings = "zombie buildings";

constexpr TargetRow kTargeting[] = {
    {"Creature_Camel", {{{"Nature_Grass"}, {"Nature_Cactus"}}}},
    {"Creature_Cat", {{{"Creature_Butterfly"}, {"Creature_Rabbit"}, {"Creature_Pigeon"}}}},
    {"Creature_Cheetah", {{{"Creature", "Creature_Cheetah"}}}},
    {"Creature_Deer", {{{"Nature_Grass"}}}},
    {"Creature_DevilRabbit", {{{"Nature"}}}},
    {"Creature_Fox",
     {{{"Creature_Cat"}, {"Creature_Rabbit"}, {"Creature_Pigeon"}, {"Creature_Snake"}, {"Creature_Squirrel"}}}},
    {"Creature_Human",
     {{{"Creature", "Creature_Human", "Creature_Samurai"}, {"Nature"}, {"Building_UnderConstruction"}}}},
    {"Creature_Ogre", {{{"Creature", "Creature_Ogre"}}}},
    {"Creature_Rabbit", {{{"Nature_Grass"}}}},
    {"Creature_Samurai", {{{"Creature_Ogre"}, {"Creature_Zombie"}}}},
    {"Creature_Snake", {{{"Creature_Cat"}, {"Creature_Pigeon"}, {"Creature_Rabbit"}, {"Creature_Squirrel"}}}},
    {"Creature_Squirrel", {{{"Nature_Grass"}}}},
    {"Creature_TRex", {{{"Creature", "Creature_TRex"}}}},
    {"Creature_Wolf", {{{"Creature", "Creature_Wolf"}}}},
    {"Creature_Zombie", {{{"Creature", "Creature_Zombie"}, {kZombieBuildings}}}},
};

constexpr std::string_view kZombieBuildingList[] = {
    "Building_House",  "Building_Windmill",  "Building_Cafe",         "Building_Church",   "Building_Statue",
    "Building_Tower",  "Building_HighTower", "Building_FerrisWheel",  "Building_Barricade",
};

bool matches(const Prey& prey, std::string_view owner) {
    if (prey.part == kZombieBuildings) return in_zombie_building_list(owner);
    if (prey.part.empty() || !name_has(owner, prey.part)) return false;
    if (!prey.except1.empty() && name_has(owner, prey.except1)) return false;
    return prey.except2.empty() || !name_has(owner, prey.except2);
}

}  // namespace

bool in_zombie_building_list(std::string_view owner) {
    for (std::string_view part : kZombieBuildingList) {
        if (name_has(owner, part)) return true;
    }
    return false;
}

bool targeting_allows(std::string_view attacker, std::string_view owner) {
    for (const TargetRow& row : kTargeting) {
        if (!name_has(attacker, row.attacker)) continue;
        for (const Prey& prey : row.prey) {
            if (matches(prey, owner)) return true;
        }
    }
    return false;
}

}  // namespace sprout::game
