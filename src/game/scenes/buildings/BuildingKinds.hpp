/*
 * Holds the constant tables that Building's behaviour rests on. A row states only what sets its
 * kind apart, and building() adds the family, clips, areas and, for a door, the timer. Area, timer
 * and emitter names are the link to Building, which looks its children up by them. Starting stats
 * stand in a table of their own, tied to the kinds by name alone, so a new kind needs an entry in
 * both.
 */
#pragma once
// The 19 building kinds: their bodies and doors, who comes out of them, how
// their clips follow one another, and their starting stats.

#include "game/globals/KindInfo.hpp"

namespace sprout::game {

inline constexpr AreaRow kBuildingAreas[] = {{"MyArea", Box::body}};
// Building::gate_x asks for "GateArea" by name and falls back to the building's own x without it.
inline constexpr AreaRow kDoorBuildingAreas[] = {{"MyArea", Box::body}, {"GateArea", Box::reach}};
// Building::_ready finds the timer by this name and starts it with a span made from the "out_span"
// stat.
inline constexpr TimerRow kDoorTimers[] = {{"OutHumanTimer", 4.0}};
// Centred on the building's x, as -10 + 20 / 2 = 0, with its lower edge at the building's y, as
// -28 + 28 = 0. The body boxes below follow the same rule.
inline constexpr engine::Rect kDoor{-10, -28, 20, 28};

// Building::start_flames finds the emitter by the name "Effect", so the two must stay the same.
inline constexpr EmitterRow kFlames{.name = "Effect",
                                    .image = "Spark",
                                    .settings = {.amount = 16,
                                                 .lifetime = 0.9,
                                                 .emission_extent = {5, 2},
                                                 .direction_deg = -90,
                                                 .spread_deg = 14,
                                                 .speed_min = 14,
                                                 .speed_max = 30,
                                                 .scale_start = 1.2,
                                                 .scale_end = 0.3,
                                                 .alpha_start = 1.0,
                                                 .alpha_end = 0.0,
                                                 .color = {1.0, 0.72, 0.25, 1.0}},
                                    .at = {0, -10}};

inline constexpr std::string_view kNun = "Creature_Human_Nun";
inline constexpr std::string_view kHouse1Humans[] = {"Creature_Human_1"};
inline constexpr std::string_view kHouse2Humans[] = {"Creature_Human_2", "Creature_Human_Archer", "Creature_Human_1"};
// Building::_out_human draws each entry with equal chance, so a repeated name weighs more:
// Creature_Human_1 has two chances in five here.
inline constexpr std::string_view kHouse3Humans[] = {"Creature_Human_3", "Creature_Human_2", "Creature_Human_Archer",
                                                     "Creature_Human_1", "Creature_Human_1"};
// The second entry is empty, so half of the draws send nobody.
inline constexpr std::string_view kCafeHumans[] = {"Creature_Human_Lady", {}};
// One Guru to twelve Nuns: a draw gives the Guru one time in thirteen.
inline constexpr std::string_view kChurchHumans[] = {"Creature_Human_Guru", kNun, kNun, kNun, kNun, kNun, kNun,
                                                     kNun,                  kNun, kNun, kNun, kNun, kNun};
inline constexpr std::string_view kTowerHumans[] = {"Creature_Human_Knight", "Creature_Human_Archer",
                                                    "Creature_Human_3"};

// A building with a door has a GateArea on its reach box and sends humans
// out on its OutHumanTimer.
inline constexpr std::string_view kBuildingClips[] = {"Idle", "Spawn", "Damage", "Death"};

// Family, areas and clips are overwritten whatever the row held, while timers are touched only for
// a door. The door test reads the row as given, so a kind's door must be set in the row itself.
constexpr KindInfo building(KindInfo row) {
    row.family = Family::Building;
    row.areas = kBuildingAreas;
    row.clips = kBuildingClips;
    if (row.has_door()) {
        row.areas = kDoorBuildingAreas;
        row.timers = kDoorTimers;
    }
    return row;
}

// The five variants differ in name only and share the "Building_House_3" stats row, which each of
// their names contains.
constexpr KindInfo house_3(std::string_view name) {
    return building({.name = name,
                     .body = {-48, -100, 96, 100},
                     .reach = kDoor,
                     .sends_out = kHouse3Humans,
                     .idle_after_spawn = true,
                     .lit_when_rebuilt = true});
}

// Things::resolve_saved takes the last kind that matches at a spot in a saved name; no name here
// is the beginning of another, so two cannot match there. A new kind's name must also contain a
// part from the layer table in Things.cpp, or spawning finds no layer and drops it.
inline constexpr KindInfo kBuildingKinds[] = {
    building({.name = "Building_Bonfire", .body = {-14, -28, 28, 28}, .emitter = &kFlames}),
    building({.name = "Building_UnderConstruction", .body = {-40, -60, 80, 60}}),
    building({.name = "Building_House_1",
              .body = {-40, -80, 80, 80},
              .reach = kDoor,
              .sends_out = kHouse1Humans,
              .idle_after_spawn = true,
              .lit_when_rebuilt = true}),
    building({.name = "Building_House_2",
              .body = {-44, -88, 88, 88},
              .reach = kDoor,
              .sends_out = kHouse2Humans,
              .idle_after_spawn = true,
              .lit_when_rebuilt = true}),
    house_3("Building_House_3_a"),
    house_3("Building_House_3_b"),
    house_3("Building_House_3_c"),
    house_3("Building_House_3_d"),
    house_3("Building_House_3_e"),
    building({.name = "Building_Windmill",
              .body = {-40, -120, 80, 120},
              .idle_after_spawn = true,
              .idle_after_damage = true,
              .lit_when_rebuilt = true}),
    building({.name = "Building_Cafe_1",
              .body = {-45, -80, 90, 80},
              .reach = kDoor,
              .sends_out = kCafeHumans,
              .idle_after_spawn = true,
              .lit_when_rebuilt = true}),
    building({.name = "Building_Church_1",
              .body = {-45, -120, 90, 120},
              .reach = kDoor,
              .sends_out = kChurchHumans,
              .idle_after_spawn = true,
              .lit_when_rebuilt = true}),
    building({.name = "Building_Statue_Rabbit", .body = {-20, -60, 40, 60}}),
    building({.name = "Building_Tower",
              .body = {-25, -130, 50, 130},
              .reach = kDoor,
              .sends_out = kTowerHumans,
              .idle_after_spawn = true,
              .idle_after_damage = true,
              .lit_when_rebuilt = true}),
    building({.name = "Building_HighTower", .body = {-30, -160, 60, 160}, .lit_when_rebuilt = true}),
    building({.name = "Building_FerrisWheel",
              .body = {-70, -160, 140, 160},
              .idle_after_spawn = true,
              .idle_after_damage = true,
              .lit_when_rebuilt = true}),
    building({.name = "Building_Barricade_1", .body = {-16, -32, 32, 32}}),
    building({.name = "Building_Barricade_2", .body = {-16, -40, 32, 40}}),
    building({.name = "Building_Barricade_3", .body = {-18, -48, 36, 48}}),
};

// A new building's record comes from every row whose name its name contains.
inline constexpr double kNoOutSpan = -1.0;
// "out_span" is the base of the wait between a door's draws, so the kinds with a reach box are the
// ones that have it.
struct BuildingStats {
    std::string_view name;
    double hp, point;
    double out_span;  // kNoOutSpan: its records get no "out_span"
};
// Each kind name contains just one of these names: "Building_HighTower" does not contain
// "Building_Tower", since "High" stands between. A kind called "Building_Barricade_10" would match
// the "Building_Barricade_1" row as well.
inline constexpr BuildingStats kBuildingStats[] = {
    {"Building_Bonfire", 200, 0, kNoOutSpan},
    {"Building_UnderConstruction", 280, 0, kNoOutSpan},
    {"Building_House_1", 600, 0, 5},
    {"Building_House_2", 800, 0, 4},
    {"Building_House_3", 1200, 0, 4},
    {"Building_Windmill", 780, 0, kNoOutSpan},
    {"Building_Cafe_1", 720, 0, 6},
    {"Building_Church_1", 740, 0, 6},
    {"Building_Statue_Rabbit", 1400, 0, kNoOutSpan},
    {"Building_Tower", 2500, 0, 4},
    {"Building_HighTower", 2200, 0, kNoOutSpan},
    {"Building_FerrisWheel", 1600, 0, kNoOutSpan},
    {"Building_Barricade_1", 300, 0, kNoOutSpan},
    {"Building_Barricade_2", 350, 0, kNoOutSpan},
    {"Building_Barricade_3", 480, 0, kNoOutSpan},
};

}  // namespace sprout::game
