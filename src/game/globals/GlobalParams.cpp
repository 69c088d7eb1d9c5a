#include "game/globals/GlobalParams.hpp"

#include <array>

#include "game/globals/NameTest.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

namespace {

constexpr std::array kCreatures{
    CreatureRow{"Creature_Bee", 80, 10, 100, 2, 2, 3},
    CreatureRow{"Creature_Butterfly", 60, 5, 100, 1, 4, 3},
    CreatureRow{"Creature_Camel", 280, 180, 100, 16, 3, 8},
    CreatureRow{"Creature_Cat", 190, 40, 100, 8, 2, 11},
    CreatureRow{"Creature_Cheetah", 290, 160, 100, 28, 1, 22},
    CreatureRow{"Creature_Deer", 270, 160, 100, 14, 2, 14},
    CreatureRow{"Creature_DevilRabbit", 250, 390, 60, 38, 1, 21},
    CreatureRow{"Creature_Fox", 230, 90, 100, 12, 1, 12},
    CreatureRow{"Creature_Human_1", 450, 140, 100, 12, 1, 11},
    CreatureRow{"Creature_Human_2", 470, 180, 100, 16, 1, 11},
    CreatureRow{"Creature_Human_3", 490, 260, 100, 28, 1, 12},
    CreatureRow{"Creature_Human_Archer", 480, 160, 100, 32, 6, 11},
    CreatureRow{"Creature_Human_Knight", 460, 380, 100, 46, 1, 15},
    CreatureRow{"Creature_Human_Lady", 500, 100, 100, 8, 2, 10},
    CreatureRow{"Creature_Human_Nun", 480, 100, 100, 7, 3, 10},
    CreatureRow{"Creature_Human_Guru", 280, 140, 100, 36, 2, 11},
    CreatureRow{"Creature_Ogre", 500, 480, 70, 54, 1, 11},
    CreatureRow{"Creature_Pigeon", 130, 22, 100, 4, 2, 7},
    CreatureRow{"Creature_Rabbit", 140, 20, 100, 3, 3, 7},
    CreatureRow{"Creature_Samurai", 420, 170, 100, 58, 1, 11},
    CreatureRow{"Creature_Snake", 130, 25, 100, 9, 2, 7},
    CreatureRow{"Creature_Squirrel", 110, 18, 100, 3, 1, 12},
    CreatureRow{"Creature_TRex", 540, 1100, 60, 120, 2, 13},
    CreatureRow{"Creature_Wolf", 240, 130, 100, 24, 1, 13},
    CreatureRow{"Creature_Zombie_1", 400, 120, 48, 12, 2, 11},
    CreatureRow{"Creature_Zombie_Dog", 360, 100, 48, 22, 1, 13},
    CreatureRow{"Creature_Zombie_Monster", 390, 3300, 48, 150, 2, 11},
};

constexpr std::array kPlants{
    PlantRow{"Nature_Cactus", 460, 30},
    PlantRow{"Nature_Flower", 320, 12},
    PlantRow{"Nature_Grass", 280, 8},
    PlantRow{"Nature_Tree", 520, 300},
};

constexpr double kNone = -1.0;
constexpr std::array kBuildings{
    BuildingRow{"Building_Bonfire", 200, 0, kNone},
    BuildingRow{"Building_UnderConstruction", 280, 0, kNone},
    BuildingRow{"Building_House_1", 600, 0, 5},
    BuildingRow{"Building_House_2", 800, 0, 4},
    BuildingRow{"Building_House_3", 1200, 0, 4},
    BuildingRow{"Building_Windmill", 780, 0, kNone},
    BuildingRow{"Building_Cafe_1", 720, 0, 6},
    BuildingRow{"Building_Church_1", 740, 0, 6},
    BuildingRow{"Building_Statue_Rabbit", 1400, 0, kNone},
    BuildingRow{"Building_Tower", 2500, 0, 4},
    BuildingRow{"Building_HighTower", 2200, 0, kNone},
    BuildingRow{"Building_FerrisWheel", 1600, 0, kNone},
    BuildingRow{"Building_Barricade_1", 300, 0, kNone},
    BuildingRow{"Building_Barricade_2", 350, 0, kNone},
    BuildingRow{"Building_Barricade_3", 480, 0, kNone},
};

}  // namespace

std::span<const CreatureRow> GlobalParams::creature_rows() { return kCreatures; }
std::span<const PlantRow> GlobalParams::plant_rows() { return kPlants; }
std::span<const BuildingRow> GlobalParams::building_rows() { return kBuildings; }

void GlobalParams::set_params(Thing& thing) const {
    const std::string& name = thing.name();
    for (const auto& row : kCreatures) {
        if (!name_has(name, row.name)) continue;
        thing.params = Params{{"lifespan", row.lifespan}, {"hp", row.hp},         {"stamina", row.stamina},
                              {"attack", row.attack},     {"attack_span", row.attack_span}, {"speed", row.speed}};
    }
    for (const auto& row : kPlants) {
        if (!name_has(name, row.name)) continue;
        thing.params = Params{{"lifespan", row.lifespan}, {"hp", row.hp}};
    }
    for (const auto& row : kBuildings) {
        if (!name_has(name, row.name)) continue;
        thing.params = Params{{"hp", row.hp}, {"point", row.point}};
        if (row.out_span >= 0) thing.params.set("out_span", row.out_span);
    }
}

void GlobalParams::set_max_params(Thing& thing) const {
    const std::string& name = thing.name();
    for (const auto& row : kCreatures) {
        if (!name_has(name, row.name)) continue;
        thing.max_hp = row.hp;
        thing.max_stamina = row.stamina;
    }
    for (const auto& row : kPlants) {
        if (name_has(name, row.name)) thing.max_hp = row.hp;
    }
    for (const auto& row : kBuildings) {
        if (name_has(name, row.name)) thing.max_hp = row.hp;
    }
}

}  // namespace sprout::game
