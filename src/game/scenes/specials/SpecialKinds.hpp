#pragma once
// The 12 tool objects: a body, the ActionArea where they act, and the UFO's
// beam and action timer.

#include "game/globals/KindInfo.hpp"

namespace sprout::game {

inline constexpr AreaRow kSpecialAreas[] = {{"MyArea", Box::body}, {"ActionArea", Box::reach}};
inline constexpr engine::Rect kDrop{-8, -8, 16, 16};

// The beam's motes rise from the ground line (188 below the saucer) to its
// hull in about one lifetime, which is also how long the beam shines: long
// enough for a lifted creature to reach the hull.
inline constexpr EmitterRow kBeam{.name = "Effect",
                                  .image = "Special_UFO_Mote",
                                  .settings = {.amount = 42,
                                               .lifetime = 3.0,
                                               .one_shot = true,
                                               .emission_extent = {28, 3},
                                               .direction_deg = -90,
                                               .spread_deg = 2,
                                               .speed_min = 56,
                                               .speed_max = 66,
                                               .scale_start = 1.0,
                                               .scale_end = 0.5,
                                               .alpha_start = 0.95,
                                               .alpha_end = 0.15,
                                               .color = {0.75, 1.0, 0.85, 1.0}},
                                  .at = {0, 186}};
// The cone of light hung from the hull while the beam shines.
inline constexpr std::string_view kBeamLightSprite = "Special_UFO_Beam";
inline constexpr engine::Vec2 kBeamLightAt{0, 14};
inline constexpr TimerRow kUfoTimers[] = {{"ActionTimer", 3.0}};

// What the bomb kills on its way down: 28 either side of it, narrower
// than the narrowest house's half (40), so a bomb on a house kills it and
// whoever stands at its door (a body within 22 of its middle) but never the
// next house along; and from its bottom edge, where it meets the ground, 64
// up: more than a step of its fall from the top of the widest view (y -240)
// at scale 16 (about 55) plus the lowest creature (10), so nothing it falls
// past is skipped between two steps.
inline constexpr engine::Rect kBombReach{-28, -52, 56, 64};
inline constexpr std::string_view kSpecialClips[] = {"Idle"};

constexpr KindInfo special(KindInfo row) {
    row.family = Family::Special;
    row.areas = kSpecialAreas;
    row.clips = kSpecialClips;
    return row;
}

constexpr KindInfo drop(std::string_view name) { return special({.name = name, .body = kDrop, .reach = kDrop}); }

inline constexpr KindInfo kSpecialKinds[] = {
    drop("Special_Water"),
    drop("Special_Soil"),
    drop("Special_Sand"),
    drop("Special_Meadow"),
    drop("Special_Snow"),
    drop("Special_Brick"),
    drop("Special_SpeedUp"),
    drop("Special_Hunger"),
    special({.name = "Special_Bomb", .body = kDrop, .reach = kBombReach}),
    special({.name = "Special_UFO",
             .body = {-32, -14, 64, 28},
             // The beam: under the hull, down past the ground line.
             .reach = {-36, 14, 72, 190},
             .emitter = &kBeam,
             .timers = kUfoTimers}),
    drop("Special_Virus"),
    drop("Special_ZombieVirus"),
};

}  // namespace sprout::game
