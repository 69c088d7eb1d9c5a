/*
 * Builds the table of effect kinds at compile time. Each kind points to an emitter row with its
 * image and particle settings, and `effect` fills in what the kinds share. The table holds
 * addresses of the emitter rows, so those rows must be objects that last as long as the program,
 * not temporaries.
 */
#pragma once
// The 2 effects: particles only, gone after their timer.

#include "game/globals/KindInfo.hpp"

namespace sprout::game {

// `Effect::_ready` starts this timer with the emitter's own lifetime, so the timer must keep the
// name looked up there.
inline constexpr TimerRow kEffectTimers[] = {{"EffectTimer", 1.0}};

// A fan of hot flecks thrown up and out from the ground, big enough to
// stand over the house it levels.
inline constexpr EmitterRow kBlast{.name = "Particles",
                                   .image = "Effect_Bombing",
                                   .settings = {.amount = 64,
                                                .lifetime = 0.9,
                                                .one_shot = true,
                                                .explosiveness = 1.0,
                                                .emission_extent = {10, 4},
                                                .direction_deg = -90,
                                                .spread_deg = 80,
                                                .speed_min = 120,
                                                .speed_max = 330,
                                                .gravity = {0, 260},
                                                .damping = 1.2,
                                                .scale_start = 2.6,
                                                .scale_end = 0.6,
                                                .alpha_start = 1.0,
                                                .alpha_end = 0.0},
                                   .at = {0, -6}};

// The opposite of the blast in shape: a wide, slow cloud instead of a narrow, fast burst. Up is
// negative y, so the gravity of -6 keeps lifting the dust where the blast's 260 pulls its flecks
// down. Each puff grows from 1.5 to 3.5 while it fades out.
inline constexpr EmitterRow kDust{.name = "Particles",
                                  .image = "Effect_Dust",
                                  .settings = {.amount = 28,
                                               .lifetime = 1.4,
                                               .one_shot = true,
                                               .explosiveness = 0.85,
                                               .emission_extent = {40, 12},
                                               .direction_deg = -90,
                                               .spread_deg = 70,
                                               .speed_min = 12,
                                               .speed_max = 40,
                                               .gravity = {0, -6},
                                               .damping = 0.6,
                                               .scale_start = 1.5,
                                               .scale_end = 3.5,
                                               .alpha_start = 1.0,
                                               .alpha_end = 0.0},
                                  .at = {0, -12}};

// Works on its own copy of the row and overwrites these four fields, so a value given for one of
// them in the table has no effect.
constexpr KindInfo effect(KindInfo row) {
    row.family = Family::Effect;
    row.timers = kEffectTimers;
    row.has_sprite = false;
    row.has_clips = false;
    return row;
}

inline constexpr KindInfo kEffectKinds[] = {
    effect({.name = "Effect_Bombing", .emitter = &kBlast}),
    effect({.name = "Effect_Dust", .emitter = &kDust}),
};

}  // namespace sprout::game
