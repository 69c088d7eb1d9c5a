#pragma once
// The 9 plant kinds: their bodies and the parts every plant has, and the
// starting stats of each group.

#include "game/globals/KindInfo.hpp"

namespace sprout::game {

inline constexpr AreaRow kNatureAreas[] = {{"MyArea", Box::body}};
inline constexpr TimerRow kNatureTimers[] = {{"AnimalOutTimer", 5.0}, {"LifespanTimer", 1.0}, {"DeathTimer", 2.0}};

inline constexpr std::string_view kNatureClips[] = {"Idle", "Spawn", "Damage", "Death"};

constexpr KindInfo nature(KindInfo row) {
    row.family = Family::Nature;
    row.areas = kNatureAreas;
    row.timers = kNatureTimers;
    row.clips = kNatureClips;
    return row;
}

inline constexpr KindInfo kNatureKinds[] = {
    nature({.name = "Nature_Grass_1", .body = {-8, -12, 16, 12}}),
    nature({.name = "Nature_Flower_Red", .body = {-6, -18, 12, 18}}),
    nature({.name = "Nature_Flower_Yellow", .body = {-6, -18, 12, 18}}),
    nature({.name = "Nature_Flower_Purple", .body = {-6, -18, 12, 18}}),
    nature({.name = "Nature_Tree_1", .body = {-24, -72, 48, 72}}),
    nature({.name = "Nature_Tree_Conifer", .body = {-20, -80, 40, 80}}),
    nature({.name = "Nature_Tree_Dead", .body = {-20, -64, 40, 64}}),
    nature({.name = "Nature_Tree_Palm", .body = {-22, -76, 44, 76}}),
    nature({.name = "Nature_Cactus_1", .body = {-10, -30, 20, 30}}),
};

// A new plant's record comes from every row whose name its name contains.
struct PlantStats {
    std::string_view name;
    double lifespan, hp;
};
inline constexpr PlantStats kPlantStats[] = {
    {"Nature_Cactus", 460, 30},
    {"Nature_Flower", 320, 12},
    {"Nature_Grass", 280, 8},
    {"Nature_Tree", 520, 300},
};

}  // namespace sprout::game
