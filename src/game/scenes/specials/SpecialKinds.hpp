/*
 * Constant rows give every tool object its boxes, and the UFO its emitter and timer, which Special
 * looks up by name at run time. Each row passes through special(), which fills in the shared
 * fields.
 */
#pragma once
// The 12 tool objects: a body, the ActionArea where they act, and the UFO's
// beam and action timer.

#include "game/globals/KindInfo.hpp"

namespace sprout::game {

inline constexpr AreaRow kSpecialAreas[] = {{"MyArea", Box::body}, {"ActionArea", Box::reach}};
inline constexpr engine::Rect kDrop{-8, -8, 16, 16};

// The lifetime also times the beam: _action() starts ActionTimer with these 1.2 seconds, not with
// the timer row's 3.0.
inline constexpr EmitterRow kBeam{.name = "Effect",
                                  .image = "Spark",
                                  .settings = {.amount = 30,
                                               .lifetime = 1.2,
                                               .emission_extent = {26, 4},
                                               .direction_deg = 90,
                                               .spread_deg = 8,
                                               .speed_min = 120,
                                               .speed_max = 200,
                                               .alpha_start = 0.9,
                                               .alpha_end = 0.0,
                                               .color = {0.6, 1.0, 0.7, 1.0}},
                                  .at = {0, 12}};
inline constexpr TimerRow kUfoTimers[] = {{"ActionTimer", 3.0}};

inline constexpr std::string_view kSpecialClips[] = {"Idle"};

// Overwrites family, areas and clips, so values a row sets for them are lost.
constexpr KindInfo special(KindInfo row) {
    row.family = Family::Special;
    row.areas = kSpecialAreas;
    row.clips = kSpecialClips;
    return row;
}

// Special ignores what enters a plain drop's ActionArea; its reactions come through MyArea.
constexpr KindInfo drop(std::string_view name) { return special({.name = name, .body = kDrop, .reach = kDrop}); }

// The bomb's reach extends 80 units each way, its body 8. The UFO's beam starts where its body
// ends, -14 + 28 = 14, and runs down to 494.
inline constexpr KindInfo kSpecialKinds[] = {
    drop("Special_Water"),
    drop("Special_Soil"),
    drop("Special_Sand"),
    drop("Special_Meadow"),
    drop("Special_Snow"),
    drop("Special_Brick"),
    drop("Special_SpeedUp"),
    drop("Special_Hunger"),
    special({.name = "Special_Bomb", .body = kDrop, .reach = {-80, -80, 160, 160}}),
    special({.name = "Special_UFO",
             .body = {-32, -14, 64, 28},
             .reach = {-36, 14, 72, 480},
             .emitter = &kBeam,
             .timers = kUfoTimers}),
    drop("Special_Virus"),
    drop("Special_ZombieVirus"),
};

}  // namespace sprout::game
