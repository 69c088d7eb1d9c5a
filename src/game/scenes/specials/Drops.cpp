// What the water, terrain and creature drops do to what they fall on. A drop
// falls through every area its table does not name.

#include <array>
#include <optional>

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/AreaBits.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/specials/Special.hpp"

namespace sprout::game {

namespace {

// The flash a creature drop leaves on the creature it hits, until the
// creature's next tint by the time of day.
constexpr engine::Color kSpeedUpMark{0.2, 0.7, 1.0, 1.0};
constexpr engine::Color kHungerMark{1.0, 0.3, 0.0, 1.0};
constexpr engine::Color kVirusMark{0.6, 0.2, 1.0, 1.0};

constexpr double kSpeedUp = 2.0;
constexpr double kHungryStamina = 48.0;

using Meets = Special::Reaction::Meets;

bool meets(Meets what, const engine::Area& area, const Thing* owner, std::optional<Part> owner_has,
           std::optional<Part> owner_lacks) {
    switch (what) {
        case Meets::ground: return name_has(area.name(), "Ground");
        case Meets::bonfire: return owner && owner->is(Part::Building_Bonfire);
        case Meets::creature:
            return owner && name_has(area.name(), "MyArea") && (!owner_has || owner->is(*owner_has)) &&
                   (!owner_lacks || !owner->is(*owner_lacks));
    }
    return false;
}

// What water grows, by the surface tile: an integer draw from 0 to the
// row's count less one picks the plant; a flower is drawn again.
constexpr std::string_view kFlower = "flower";
constexpr std::array<std::string_view, 3> kFlowers = {"Nature_Flower_Purple", "Nature_Flower_Red",
                                                      "Nature_Flower_Yellow"};
struct WaterRow {
    std::string_view terrain;
    std::array<std::string_view, 5> plants;
    int count;
};
constexpr WaterRow kWaterRows[] = {
    {"Sand", {"Nature_Cactus_1", "Nature_Tree_Palm"}, 2},
    {"Meadow", {"Nature_Grass_1", "Nature_Grass_1", "Nature_Tree_1", "Nature_Tree_1", kFlower}, 5},
    // Water on brick grows as on meadow.
    {"Brick", {"Nature_Grass_1", "Nature_Grass_1", "Nature_Tree_1", "Nature_Tree_1", kFlower}, 5},
    {"Snow", {"Nature_Grass_1", "Nature_Grass_1", "Nature_Tree_Dead", "Nature_Tree_Conifer"}, 4},
};
constexpr int kWaterChance = 11;

void mark(Thing& creature, const engine::Color& colour) {
    if (engine::Sprite* s = creature.sprite()) s->modulate = colour;
}

}  // namespace

std::span<const Special::Reaction> Special::reactions() {
    static constexpr Reaction kReactions[] = {
        {Part::Special_Water, Meets::ground, {}, {}, &Special::grow_by_water},
        {Part::Special_Water, Meets::bonfire, {}, {}, &Special::put_out},
        {Part::Special_Soil, Meets::ground, {}, {}, &Special::lay_soil},
        {Part::Special_Sand, Meets::ground, {}, {}, &Special::lay_sand},
        {Part::Special_Meadow, Meets::ground, {}, {}, &Special::lay_meadow},
        {Part::Special_Snow, Meets::ground, {}, {}, &Special::lay_snow},
        {Part::Special_Brick, Meets::ground, {}, {}, &Special::lay_brick},
        {Part::Special_SpeedUp, Meets::ground, {}, {}, &Special::vanish},
        {Part::Special_SpeedUp, Meets::creature, Part::Creature, {}, &Special::speed_up},
        {Part::Special_Hunger, Meets::ground, {}, {}, &Special::vanish},
        {Part::Special_Hunger, Meets::creature, Part::Creature, {}, &Special::make_hungry},
        {Part::Special_Virus, Meets::creature, Part::Creature, Part::Creature_Zombie, &Special::infect},
        {Part::Special_Virus, Meets::ground, {}, {}, &Special::vanish},
        {Part::Special_ZombieVirus, Meets::creature, Part::Creature_Human, {}, &Special::zombify},
        {Part::Special_ZombieVirus, Meets::ground, {}, {}, &Special::vanish},
    };
    return kReactions;
}

void Special::drop_meets(engine::Area& other) {
    Thing* owner = as_thing(other.owner());
    for (const Reaction& row : reactions()) {
        if (!is(row.drop) || !meets(row.what, other, owner, row.owner_has, row.owner_lacks)) continue;
        (this->*row.act)(owner);
        acted_ = true;
        area_census::act();
    }
    // Having acted, it is on its way out: what else it meets is heard by no one.
    if (engine::Area* body = acted_ ? area("MyArea") : nullptr) body->set_listen(0);
}

void Special::grow_by_water(Thing*) {
    _plant_by_water();
    remove_at_frame_end();
}

void Special::_plant_by_water() {
    if (random_.randi_range(0, kWaterChance - 1) != 0) return;
    const engine::Vec2 at{position.x, GROUND_POS};
    const std::string& tile = game().world.ground->get_tile_name_by_pos(at);
    for (const WaterRow& row : kWaterRows) {
        if (!name_has(tile, row.terrain)) continue;
        std::string_view plant = row.plants[static_cast<std::size_t>(random_.randi_range(0, row.count - 1))];
        if (plant == kFlower) plant = kFlowers[static_cast<std::size_t>(random_.randi_range(0, 2))];
        game().world.things->spawn(plant, at);
    }
}

void Special::put_out(Thing* bonfire) {
    bonfire->_death();
    remove_at_frame_end();
}

void Special::lay_soil(Thing*) { _change_ground("Soil", position); }
void Special::lay_sand(Thing*) { _change_ground("Sand", position); }
void Special::lay_meadow(Thing*) { _change_ground("Meadow", position); }
void Special::lay_snow(Thing*) { _change_ground("Snow", position); }
void Special::lay_brick(Thing*) { _change_ground("Brick", position); }

void Special::vanish(Thing*) { remove_at_frame_end(); }

void Special::speed_up(Thing* creature) {
    creature->params.add(Stat::speed, kSpeedUp);
    mark(*creature, kSpeedUpMark);
    remove_at_frame_end();
}

void Special::make_hungry(Thing* creature) {
    creature->params.set(Stat::stamina, kHungryStamina);
    mark(*creature, kHungerMark);
    remove_at_frame_end();
}

void Special::infect(Thing* creature) {
    mark(*creature, kVirusMark);
    if (auto* c = as<Creature>(creature)) c->set_virus(true);
    remove_at_frame_end();
}

// The human does not die: it is gone at once, a zombie on the ground under it.
void Special::zombify(Thing* human) {
    game().world.things->spawn("Creature_Zombie_1", {human->position.x, GROUND_POS});
    human->remove_at_frame_end();
    remove_at_frame_end();
}

}  // namespace sprout::game
