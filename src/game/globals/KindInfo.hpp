#pragma once
// The row of one kind: what a copy of its prototype is made of. Each
// family keeps its kinds' rows beside its behaviour; the catalogue gathers
// them. Boxes are in world units relative to the thing's position, which is
// the bottom centre of its sprite (feet on the ground line) for creatures,
// plants and buildings, and the centre for tool objects.

#include <span>
#include <string_view>

#include "engine/Math.hpp"
#include "engine/Particles.hpp"

namespace sprout::game {

enum class Family { Cloud, Creature, Nature, Building, Missile, Special, Effect };

// Which of the kind's two boxes an area takes.
enum class Box { body, reach };

struct AreaRow {
    std::string_view name;
    Box box;
};

struct TimerRow {
    std::string_view name;
    double seconds;
};

struct EmitterRow {
    std::string_view name;
    std::string_view image;
    engine::ParticleSettings settings;
    engine::Vec2 at;
};

struct KindInfo {
    std::string_view name = {};  // the kind name, also the prototype's name
    Family family = Family::Cloud;
    engine::Rect body = {};   // MyArea (a missile's own area)
    engine::Rect reach = {};  // AttackArea, GateArea (the door) or ActionArea
    // The parts of a copy, in child order after its sprite, light and clips:
    // its areas, its emitter, its timers.
    std::span<const AreaRow> areas = {};
    const EmitterRow* emitter = nullptr;
    std::span<const TimerRow> timers = {};
    bool has_sprite = true;  // an effect draws only its particles
    bool has_clips = true;   // a cloud only drifts
    // The clips its family's behaviour plays: its sprite must have each.
    std::span<const std::string_view> clips = {};

    // Buildings. Who comes out of the door: a draw picks one entry, and an
    // empty entry sends out nobody. Empty for a building without a door.
    std::span<const std::string_view> sends_out = {};
    bool idle_after_spawn = false;  // lit and idle once its Spawn ends
    bool idle_after_damage = false;
    bool lit_when_rebuilt = false;  // rebuilt from a save, it lights up at once by the hour

    constexpr bool has_door() const { return !sends_out.empty(); }
};

}  // namespace sprout::game
