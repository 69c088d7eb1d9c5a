/*
 * Supplies the constant data that sets one creature kind apart from another. Each row of
 * kCreatureKinds gives a name and two boxes, and creature() adds the areas, timers and clips that
 * all kinds share. The stats sit in a second table that is joined by name and not by position, so
 * a new kind needs a row in both.
 */
#pragma once
// The 27 creature kinds: their boxes and the parts every creature has, and
// their starting stats.

#include "game/globals/KindInfo.hpp"

namespace sprout::game {

// Creature::_ready looks these areas up by name and skips one it does not find, so a changed name
// here would leave a creature without targets or without its body handlers.
inline constexpr AreaRow kCreatureAreas[] = {{"MyArea", Box::body}, {"AttackArea", Box::reach}};
// _ready fetches all six by name and uses the pointers without a null test, so the names must
// match exactly. Creature passes its own time on every start, such as a random walk time or the
// kind's attack span, in place of the seconds given here.
inline constexpr TimerRow kCreatureTimers[] = {{"IdleTimer", 1.0},     {"WalkTimer", 1.0},
                                               {"DirectionTimer", 1.0}, {"DeathTimer", 2.0},
                                               {"LifespanTimer", 1.0},  {"AttackTimer", 1.0}};

// These names steer behaviour as well as pictures. The physics step moves a creature during Walk,
// and the end of Spawn, Attack or Damage picks what comes next, so a renamed clip must be renamed
// in Creature too.
inline constexpr std::string_view kCreatureClips[] = {"Idle", "Walk", "Attack", "Spawn", "Damage", "Death"};

// Overwrites the four shared fields, so a value that a row gives for one of them is lost. Boxes
// read as left, top, width, height around the position: a human body of -12, -32, 24, 32 spans x
// from -12 to 12 and rises 32 above it. Except for the archer, each reach is the body widened by
// 10 on both sides.
constexpr KindInfo creature(KindInfo row) {
    row.family = Family::Creature;
    row.areas = kCreatureAreas;
    row.timers = kCreatureTimers;
    row.clips = kCreatureClips;
    return row;
}

// The reach is the AttackArea: a strike's reach, an archer's aim.
inline constexpr KindInfo kCreatureKinds[] = {
    creature({.name = "Creature_Bee", .body = {-6, -12, 12, 12}, .reach = {-16, -12, 32, 12}}),
    creature({.name = "Creature_Butterfly", .body = {-6, -12, 12, 12}, .reach = {-16, -12, 32, 12}}),
    creature({.name = "Creature_Camel", .body = {-18, -34, 36, 34}, .reach = {-28, -34, 56, 34}}),
    creature({.name = "Creature_Cat", .body = {-13, -18, 26, 18}, .reach = {-23, -18, 46, 18}}),
    creature({.name = "Creature_Cheetah", .body = {-17, -22, 34, 22}, .reach = {-27, -22, 54, 22}}),
    creature({.name = "Creature_Deer", .body = {-17, -32, 34, 32}, .reach = {-27, -32, 54, 32}}),
    creature({.name = "Creature_DevilRabbit", .body = {-10, -20, 20, 20}, .reach = {-20, -20, 40, 20}}),
    creature({.name = "Creature_Fox", .body = {-14, -20, 28, 20}, .reach = {-24, -20, 48, 20}}),
    creature({.name = "Creature_Human_1", .body = {-12, -32, 24, 32}, .reach = {-22, -32, 44, 32}}),
    creature({.name = "Creature_Human_2", .body = {-12, -32, 24, 32}, .reach = {-22, -32, 44, 32}}),
    creature({.name = "Creature_Human_3", .body = {-12, -32, 24, 32}, .reach = {-22, -32, 44, 32}}),
    creature({.name = "Creature_Human_Archer", .body = {-12, -32, 24, 32}, .reach = {-260, -40, 520, 40}}),
    creature({.name = "Creature_Human_Knight", .body = {-12, -32, 24, 32}, .reach = {-22, -32, 44, 32}}),
    creature({.name = "Creature_Human_Lady", .body = {-12, -32, 24, 32}, .reach = {-22, -32, 44, 32}}),
    creature({.name = "Creature_Human_Nun", .body = {-12, -32, 24, 32}, .reach = {-22, -32, 44, 32}}),
    creature({.name = "Creature_Human_Guru", .body = {-12, -32, 24, 32}, .reach = {-22, -32, 44, 32}}),
    creature({.name = "Creature_Ogre", .body = {-18, -44, 36, 44}, .reach = {-28, -44, 56, 44}}),
    creature({.name = "Creature_Pigeon", .body = {-8, -14, 16, 14}, .reach = {-18, -14, 36, 14}}),
    creature({.name = "Creature_Rabbit", .body = {-10, -20, 20, 20}, .reach = {-20, -20, 40, 20}}),
    creature({.name = "Creature_Samurai", .body = {-12, -32, 24, 32}, .reach = {-22, -32, 44, 32}}),
    creature({.name = "Creature_Snake", .body = {-12, -10, 24, 10}, .reach = {-22, -10, 44, 10}}),
    creature({.name = "Creature_Squirrel", .body = {-8, -16, 16, 16}, .reach = {-18, -16, 36, 16}}),
    creature({.name = "Creature_TRex", .body = {-28, -52, 56, 52}, .reach = {-38, -52, 76, 52}}),
    creature({.name = "Creature_Wolf", .body = {-16, -22, 32, 22}, .reach = {-26, -22, 52, 22}}),
    creature({.name = "Creature_Zombie_1", .body = {-12, -32, 24, 32}, .reach = {-22, -32, 44, 32}}),
    creature({.name = "Creature_Zombie_Dog", .body = {-14, -20, 28, 20}, .reach = {-24, -20, 48, 20}}),
    creature({.name = "Creature_Zombie_Monster", .body = {-18, -44, 36, 44}, .reach = {-28, -44, 56, 44}}),
};

// A new creature's record comes from every row whose name its name contains.
struct CreatureStats {
    // Since a row applies to every creature whose name contains this text, a row named
    // Creature_Human would add to all human kinds. Creature_Rabbit does not touch
    // Creature_DevilRabbit, because the underscore before Rabbit is missing there.
    std::string_view name;
    double lifespan, hp, stamina, attack, attack_span, speed;
};
// lifespan counts one-second ticks, attack_span is the seconds between attacks before the random
// offset, and speed is units a second. Stamina falls by 1 a tick and must be below 50 to attack,
// so a wolf starting at 100 waits 51 ticks if nothing hits it, while a zombie at 48 attacks from
// the start.
inline constexpr CreatureStats kCreatureStats[] = {
    {"Creature_Bee", 80, 10, 100, 2, 2, 3},
    {"Creature_Butterfly", 60, 5, 100, 1, 4, 3},
    {"Creature_Camel", 280, 180, 100, 16, 3, 8},
    {"Creature_Cat", 190, 40, 100, 8, 2, 11},
    {"Creature_Cheetah", 290, 160, 100, 28, 1, 22},
    {"Creature_Deer", 270, 160, 100, 14, 2, 14},
    {"Creature_DevilRabbit", 250, 390, 60, 38, 1, 21},
    {"Creature_Fox", 230, 90, 100, 12, 1, 12},
    {"Creature_Human_1", 450, 140, 100, 12, 1, 11},
    {"Creature_Human_2", 470, 180, 100, 16, 1, 11},
    {"Creature_Human_3", 490, 260, 100, 28, 1, 12},
    {"Creature_Human_Archer", 480, 160, 100, 32, 6, 11},
    {"Creature_Human_Knight", 460, 380, 100, 46, 1, 15},
    {"Creature_Human_Lady", 500, 100, 100, 8, 2, 10},
    {"Creature_Human_Nun", 480, 100, 100, 7, 3, 10},
    {"Creature_Human_Guru", 280, 140, 100, 36, 2, 11},
    {"Creature_Ogre", 500, 480, 70, 54, 1, 11},
    {"Creature_Pigeon", 130, 22, 100, 4, 2, 7},
    {"Creature_Rabbit", 140, 20, 100, 3, 3, 7},
    {"Creature_Samurai", 420, 170, 100, 58, 1, 11},
    {"Creature_Snake", 130, 25, 100, 9, 2, 7},
    {"Creature_Squirrel", 110, 18, 100, 3, 1, 12},
    {"Creature_TRex", 540, 1100, 60, 120, 2, 13},
    {"Creature_Wolf", 240, 130, 100, 24, 1, 13},
    {"Creature_Zombie_1", 400, 120, 48, 12, 2, 11},
    {"Creature_Zombie_Dog", 360, 100, 48, 22, 1, 13},
    {"Creature_Zombie_Monster", 390, 3300, 48, 150, 2, 11},
};

}  // namespace sprout::game
