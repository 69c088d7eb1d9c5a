/*
 * Turns a row of the kind table into a finished object. A caller gets a row from kinds, find or
 * find_entry and hands it to instance, which makes the family's class and then hangs on it the
 * sprite, animation player, areas, timers and emitters that the row's family, and for a few rows
 * its name, call for. The rows are fixed at compile time and the spans and pointers given out
 * point into them, so they stay valid for the whole run and are not to be freed. The sprite sheet
 * is held by address only and has to outlive the GlobalScene.
 */
#include "game/globals/GlobalScene.hpp"

#include <algorithm>
#include <array>

#include "engine/AnimationPlayer.hpp"
#include "engine/Particles.hpp"
#include "game/Game.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/buildings/Building.hpp"
#include "game/scenes/buildings/Light.hpp"
#include "game/scenes/clouds/Cloud.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/effects/Effect.hpp"
#include "game/scenes/missiles/Missile.hpp"
#include "game/scenes/natures/Nature.hpp"
#include "game/scenes/specials/Special.hpp"

namespace sprout::game {

namespace {

// Boxes in world units about the thing's position: the bottom centre for
// creatures, plants and buildings, the centre for the rest. Reaches hold the
// AttackArea of creatures, the GateArea (the door) of the buildings that send
// out humans, and the ActionArea of tool objects.
constexpr std::array<KindInfo, 72> kKinds = {{
    {"Cloud_1", "cloud_1", Family::Cloud, {}, {}},
    {"Cloud_2", "cloud_2", Family::Cloud, {}, {}},
    {"Creature_Bee", "creature_bee", Family::Creature, {-6, -12, 12, 12}, {-16, -12, 32, 12}},
    {"Creature_Butterfly", "creature_butterfly", Family::Creature, {-6, -12, 12, 12}, {-16, -12, 32, 12}},
    {"Creature_Camel", "creature_camel", Family::Creature, {-18, -34, 36, 34}, {-28, -34, 56, 34}},
    {"Creature_Cat", "creature_cat", Family::Creature, {-13, -18, 26, 18}, {-23, -18, 46, 18}},
    {"Creature_Cheetah", "creature_cheetah", Family::Creature, {-17, -22, 34, 22}, {-27, -22, 54, 22}},
    {"Creature_Deer", "creature_deer", Family::Creature, {-17, -32, 34, 32}, {-27, -32, 54, 32}},
    {"Creature_DevilRabbit", "creature_devil_rabbit", Family::Creature, {-10, -20, 20, 20}, {-20, -20, 40, 20}},
    {"Creature_Fox", "creature_fox", Family::Creature, {-14, -20, 28, 20}, {-24, -20, 48, 20}},
    {"Creature_Human_1", "creature_human_1", Family::Creature, {-12, -32, 24, 32}, {-22, -32, 44, 32}},
    {"Creature_Human_2", "creature_human_2", Family::Creature, {-12, -32, 24, 32}, {-22, -32, 44, 32}},
    {"Creature_Human_3", "creature_human_3", Family::Creature, {-12, -32, 24, 32}, {-22, -32, 44, 32}},
    {"Creature_Human_Archer", "creature_human_archer", Family::Creature, {-12, -32, 24, 32}, {-260, -40, 520, 40}},
    {"Creature_Human_Knight", "creature_human_knight", Family::Creature, {-12, -32, 24, 32}, {-22, -32, 44, 32}},
    {"Creature_Human_Lady", "creature_human_lady", Family::Creature, {-12, -32, 24, 32}, {-22, -32, 44, 32}},
    {"Creature_Human_Nun", "creature_human_nun", Family::Creature, {-12, -32, 24, 32}, {-22, -32, 44, 32}},
    {"Creature_Human_Guru", "creature_human_guru", Family::Creature, {-12, -32, 24, 32}, {-22, -32, 44, 32}},
    {"Creature_Ogre", "creature_ogre", Family::Creature, {-18, -44, 36, 44}, {-28, -44, 56, 44}},
    {"Creature_Pigeon", "creature_pigeon", Family::Creature, {-8, -14, 16, 14}, {-18, -14, 36, 14}},
    {"Creature_Rabbit", "creature_rabbit", Family::Creature, {-10, -20, 20, 20}, {-20, -20, 40, 20}},
    {"Creature_Samurai", "creature_samurai", Family::Creature, {-12, -32, 24, 32}, {-22, -32, 44, 32}},
    {"Creature_Snake", "creature_snake", Family::Creature, {-12, -10, 24, 10}, {-22, -10, 44, 10}},
    {"Creature_Squirrel", "creature_squirrel", Family::Creature, {-8, -16, 16, 16}, {-18, -16, 36, 16}},
    {"Creature_TRex", "creature_t_rex", Family::Creature, {-28, -52, 56, 52}, {-38, -52, 76, 52}},
    {"Creature_Wolf", "creature_wolf", Family::Creature, {-16, -22, 32, 22}, {-26, -22, 52, 22}},
    {"Creature_Zombie_1", "creature_zombie_1", Family::Creature, {-12, -32, 24, 32}, {-22, -32, 44, 32}},
    {"Creature_Zombie_Dog", "creature_zombie_dog", Family::Creature, {-14, -20, 28, 20}, {-24, -20, 48, 20}},
    {"Creature_Zombie_Monster", "creature_zombie_monster", Family::Creature, {-18, -44, 36, 44}, {-28, -44, 56, 44}},
    {"Nature_Grass_1", "nature_grass_1", Family::Nature, {-8, -12, 16, 12}, {}},
    {"Nature_Flower_Red", "nature_flower_red", Family::Nature, {-6, -18, 12, 18}, {}},
    {"Nature_Flower_Yellow", "nature_flower_yellow", Family::Nature, {-6, -18, 12, 18}, {}},
    {"Nature_Flower_Purple", "nature_flower_purple", Family::Nature, {-6, -18, 12, 18}, {}},
    {"Nature_Tree_1", "nature_tree_1", Family::Nature, {-24, -72, 48, 72}, {}},
    {"Nature_Tree_Conifer", "nature_tree_conifer", Family::Nature, {-20, -80, 40, 80}, {}},
    {"Nature_Tree_Dead", "nature_tree_dead", Family::Nature, {-20, -64, 40, 64}, {}},
    {"Nature_Tree_Palm", "nature_tree_palm", Family::Nature, {-22, -76, 44, 76}, {}},
    {"Nature_Cactus_1", "nature_cactus_1", Family::Nature, {-10, -30, 20, 30}, {}},
    {"Building_Bonfire", "building_bonfire", Family::Building, {-14, -28, 28, 28}, {}},
    {"Building_UnderConstruction", "building_under_construction", Family::Building, {-40, -60, 80, 60}, {}},
    {"Building_House_1", "building_house_1", Family::Building, {-40, -80, 80, 80}, {-10, -28, 20, 28}},
    {"Building_House_2", "building_house_2", Family::Building, {-44, -88, 88, 88}, {-10, -28, 20, 28}},
    {"Building_House_3_a", "building_house_3_a", Family::Building, {-48, -100, 96, 100}, {-10, -28, 20, 28}},
    {"Building_House_3_b", "building_house_3_b", Family::Building, {-48, -100, 96, 100}, {-10, -28, 20, 28}},
    {"Building_House_3_c", "building_house_3_c", Family::Building, {-48, -100, 96, 100}, {-10, -28, 20, 28}},
    {"Building_House_3_d", "building_house_3_d", Family::Building, {-48, -100, 96, 100}, {-10, -28, 20, 28}},
    {"Building_House_3_e", "building_house_3_e", Family::Building, {-48, -100, 96, 100}, {-10, -28, 20, 28}},
    {"Building_Windmill", "building_windmill", Family::Building, {-40, -120, 80, 120}, {}},
    {"Building_Cafe_1", "building_cafe_1", Family::Building, {-45, -80, 90, 80}, {-10, -28, 20, 28}},
    {"Building_Church_1", "building_church_1", Family::Building, {-45, -120, 90, 120}, {-10, -28, 20, 28}},
    {"Building_Statue_Rabbit", "building_statue_rabbit", Family::Building, {-20, -60, 40, 60}, {}},
    {"Building_Tower", "building_tower", Family::Building, {-25, -130, 50, 130}, {-10, -28, 20, 28}},
    {"Building_HighTower", "building_high_tower", Family::Building, {-30, -160, 60, 160}, {}},
    {"Building_FerrisWheel", "building_ferris_wheel", Family::Building, {-70, -160, 140, 160}, {}},
    {"Building_Barricade_1", "building_barricade_1", Family::Building, {-16, -32, 32, 32}, {}},
    {"Building_Barricade_2", "building_barricade_2", Family::Building, {-16, -40, 32, 40}, {}},
    {"Building_Barricade_3", "building_barricade_3", Family::Building, {-18, -48, 36, 48}, {}},
    {"Missile_Arrow", "missile_arrow", Family::Missile, {-12, -3, 24, 6}, {}},
    {"Special_Water", "special_water", Family::Special, {-8, -8, 16, 16}, {-8, -8, 16, 16}},
    {"Special_Soil", "special_soil", Family::Special, {-8, -8, 16, 16}, {-8, -8, 16, 16}},
    {"Special_Sand", "special_sand", Family::Special, {-8, -8, 16, 16}, {-8, -8, 16, 16}},
    {"Special_Meadow", "special_meadow", Family::Special, {-8, -8, 16, 16}, {-8, -8, 16, 16}},
    {"Special_Snow", "special_snow", Family::Special, {-8, -8, 16, 16}, {-8, -8, 16, 16}},
    {"Special_Brick", "special_brick", Family::Special, {-8, -8, 16, 16}, {-8, -8, 16, 16}},
    {"Special_SpeedUp", "special_speed_up", Family::Special, {-8, -8, 16, 16}, {-8, -8, 16, 16}},
    {"Special_Hunger", "special_hunger", Family::Special, {-8, -8, 16, 16}, {-8, -8, 16, 16}},
    {"Special_Bomb", "special_bomb", Family::Special, {-8, -8, 16, 16}, {-80, -80, 160, 160}},
    {"Special_UFO", "special_u_f_o", Family::Special, {-32, -14, 64, 28}, {-36, 14, 72, 480}},
    {"Special_Virus", "special_virus", Family::Special, {-8, -8, 16, 16}, {-8, -8, 16, 16}},
    {"Special_ZombieVirus", "special_zombie_virus", Family::Special, {-8, -8, 16, 16}, {-8, -8, 16, 16}},
    {"Effect_Bombing", "effect_bombing", Family::Effect, {}, {}},
    {"Effect_Dust", "effect_dust", Family::Effect, {}, {}},
}};

// Name and length in seconds of one timer child. A timer for a whole family needs only a row in
// one of the arrays below, as add_timers walks them to their end.
struct TimerPreset {
    const char* name;
    double seconds;
};
// These seconds are the same for the whole family, from bee to ogre. Figures that differ by
// creature, such as attack_span, come from GlobalParams instead.
constexpr TimerPreset kCreatureTimers[] = {{"IdleTimer", 1.0},     {"WalkTimer", 1.0},
                                           {"DirectionTimer", 1.0}, {"DeathTimer", 2.0},
                                           {"LifespanTimer", 1.0},  {"AttackTimer", 1.0}};
// LifespanTimer and DeathTimer repeat the creatures' names and seconds, 1.0 and 2.0, but the two
// tables are separate: a change to one does not reach the other.
constexpr TimerPreset kNatureTimers[] = {{"AnimalOutTimer", 5.0}, {"LifespanTimer", 1.0}, {"DeathTimer", 2.0}};

// A slow cloud that swells and fades: scale grows from 1.5 to 3.5 while alpha falls to 0, so the
// particles are invisible by the time they end. The y axis points down, as the boxes above show,
// so direction -90 and gravity -6 both carry the dust upwards.
engine::ParticleSettings dust_settings() {
    engine::ParticleSettings s;
    s.amount = 28;
    s.lifetime = 1.4;
    s.one_shot = true;
    s.explosiveness = 0.85;
    s.emission_extent = {40, 12};
    s.direction_deg = -90;
    s.spread_deg = 70;
    s.speed_min = 12;
    s.speed_max = 40;
    s.gravity = {0, -6};
    s.damping = 0.6;
    s.scale_start = 1.5;
    s.scale_end = 3.5;
    s.alpha_start = 1.0;
    s.alpha_end = 0.0;
    return s;
}

// A fast burst that shrinks and falls, the opposite of the dust: it starts from a small patch of
// extent 6 by 6, the spread of 180 takes away any preferred direction, and gravity of +160 pulls
// the pieces down. Scale drops from 1.6 to 0.4 as alpha goes to 0.
engine::ParticleSettings blast_settings() {
    engine::ParticleSettings s;
    s.amount = 48;
    s.lifetime = 0.9;
    s.one_shot = true;
    s.explosiveness = 1.0;
    s.emission_extent = {6, 6};
    s.direction_deg = -90;
    s.spread_deg = 180;
    s.speed_min = 80;
    s.speed_max = 220;
    s.gravity = {0, 160};
    s.damping = 1.8;
    s.scale_start = 1.6;
    s.scale_end = 0.4;
    s.alpha_start = 1.0;
    s.alpha_end = 0.0;
    return s;
}

// Sets neither one_shot nor explosiveness, unlike the two bursts above, so the defaults of
// ParticleSettings hold for them, as for gravity and damping. The fastest particle covers about 30
// * 0.9 = 27 units upwards before those defaults act, close to the bonfire's 28 unit height.
engine::ParticleSettings flame_settings() {
    engine::ParticleSettings s;
    s.amount = 16;
    s.lifetime = 0.9;
    s.emission_extent = {5, 2};
    s.direction_deg = -90;
    s.spread_deg = 14;
    s.speed_min = 14;
    s.speed_max = 30;
    s.scale_start = 1.2;
    s.scale_end = 0.3;
    s.alpha_start = 1.0;
    s.alpha_end = 0.0;
    s.color = {1.0, 0.72, 0.25, 1.0};
    return s;
}

// Points down (+90) with a narrow spread of 8, so the particles stay in a column. The emission
// extent of 26 lies inside the UFO's half width of 32, which keeps the beam's start under the
// hull. scale_start and scale_end are left at their defaults.
engine::ParticleSettings beam_settings() {
    engine::ParticleSettings s;
    s.amount = 30;
    s.lifetime = 1.2;
    s.emission_extent = {26, 4};
    s.direction_deg = 90;
    s.spread_deg = 8;
    s.speed_min = 120;
    s.speed_max = 200;
    s.alpha_start = 0.9;
    s.alpha_end = 0.0;
    s.color = {0.6, 1.0, 0.7, 1.0};
    return s;
}

// Decides which buildings get a door. In the table these are the seven houses, the cafe, the
// church and Building_Tower, the same ten rows that carry a non-empty reach. A new building with a
// door needs both: a reach in its row and a name accepted here.
bool sends_out_humans(std::string_view name) {
    return name_has(name, "Building_House") || name_has(name, "Building_Cafe") || name_has(name, "Building_Church") ||
           (name_has(name, "Building_Tower") && !name_has(name, "Building_HighTower"));
}

// Makes the bare object, before any child is added. The switch has no default, so a compiler can
// warn about a Family value without a case. Such a value would end at the nullptr below, which
// instance dereferences without a test: a new family needs its case here first.
std::unique_ptr<Thing> make_family_object(Game& game, const KindInfo& kind) {
    switch (kind.family) {
        case Family::Cloud: return std::make_unique<Cloud>(game, kind);
        case Family::Creature: return std::make_unique<Creature>(game, kind);
        case Family::Nature: return std::make_unique<Nature>(game, kind);
        case Family::Building: return std::make_unique<Building>(game, kind);
        case Family::Missile: return std::make_unique<Missile>(game, kind);
        case Family::Special: return std::make_unique<Special>(game, kind);
        case Family::Effect: return std::make_unique<Effect>(game, kind);
    }
    return nullptr;
}

// Makes a fresh Timer per preset and hands it to the thing, so no two things share one. The span
// lets the arrays differ in length, six rows for creatures and three for plants.
void add_timers(Thing& thing, std::span<const TimerPreset> presets) {
    for (const TimerPreset& t : presets) thing.add_child(std::make_unique<engine::Timer>(t.name, t.seconds));
}

void add_emitter(Thing& thing, const engine::SpriteSheetData& sheet, const char* name, const char* image,
                 engine::ParticleSettings settings, engine::Vec2 at) {
    auto emitter = std::make_unique<engine::ParticleEmitter>(name, settings, &sheet, sheet.find_sprite(image));
    // Must come before the move below, which leaves emitter empty. The position is relative to the
    // thing: a negative y lifts the emitter above the thing's own point.
    emitter->position = at;
    thing.add_child(std::move(emitter));
}

}  // namespace

std::span<const KindInfo> GlobalScene::kinds() { return kKinds; }

// Compares the whole name, unlike the name_has tests used elsewhere, so a thing renamed after
// spawning is not found by its new name. An unknown name gives nullptr, which callers have to test
// before passing the row to instance.
const KindInfo* GlobalScene::find(std::string_view kind_name) {
    const auto it = std::find_if(kKinds.begin(), kKinds.end(), [&](const KindInfo& k) { return k.name == kind_name; });
    return it == kKinds.end() ? nullptr : &*it;
}

// The entry is stored, not worked out from the name, because lower-casing is not enough:
// Creature_TRex has the entry "creature_t_rex" and Special_UFO has "special_u_f_o". An unknown
// entry gives nullptr.
const KindInfo* GlobalScene::find_entry(std::string_view entry) {
    const auto it = std::find_if(kKinds.begin(), kKinds.end(), [&](const KindInfo& k) { return k.entry == entry; });
    return it == kKinds.end() ? nullptr : &*it;
}

// The order matters: the family object comes first as the owner of all the rest, then the sprite,
// then the light and the animation player, which both take the sprite's address. The caller owns
// the result; the children belong to the thing.
std::unique_ptr<Thing> GlobalScene::instance(Game& game, const KindInfo& kind) const {
    std::unique_ptr<Thing> thing = make_family_object(game, kind);
    const engine::SpriteSheetData& sheet = *sheet_;
    // Effects leave early because they consist of particles and a timer only: no sprite, animation
    // player or area is made for them.
    if (kind.family == Family::Effect) {
        const bool dust = kind.name == "Effect_Dust";
        // A name other than Effect_Dust is treated as the blast, so a third effect row would need
        // its own choice here. The dust starts 12 units above the thing's position, the blast
        // right at it.
        add_emitter(*thing, sheet, "Particles", dust ? "Effect_Dust" : "Effect_Bombing",
                    dust ? dust_settings() : blast_settings(), {0, dust ? -12.0 : 0.0});
        thing->add_child(std::make_unique<engine::Timer>("EffectTimer", 1.0));
        return thing;
    }

    // The sprite is looked up by the kind's name, so a row and its picture in the sheet have to be
    // spelled alike. The pointer kept here does not own the sprite; it stays usable because the
    // thing does.
    auto* sprite = thing->add(std::make_unique<engine::Sprite>("Sprite", &sheet, sheet.find_sprite(kind.name)));
    // data() is tested first because it can be null, and reading lights_image through it would
    // then crash. A negative lights_image means that the sprite has no picture of lights, so no
    // Light is made.
    if (sprite->data() && sprite->data()->lights_image >= 0) {
        auto light = std::make_unique<Light>("Light", sprite);
        // Hidden from the start, so a new building does not glow in daylight; other code has to
        // switch it on.
        light->visible = false;
        thing->add_child(std::move(light));
    }
    // Clouds get neither clips nor areas nor timers: the sprite, with a light if the sheet has
    // one, is all they receive here.
    if (kind.family != Family::Cloud) {
        thing->add_child(std::make_unique<engine::AnimationPlayer>("AnimationPlayer", sprite));
    }

    switch (kind.family) {
        case Family::Creature:
            thing->add_child(std::make_unique<engine::Area>("MyArea", kind.body));
            // For all creatures but the archer the reach is the body widened by 10 units on each
            // side: the cat's body runs from -13 to 13 and its reach from -23 to 23. The archer's
            // runs from -260 to 260, so it can find targets far outside its body.
            thing->add_child(std::make_unique<engine::Area>("AttackArea", kind.reach));
            add_timers(*thing, kCreatureTimers);
            break;
        case Family::Nature:
            thing->add_child(std::make_unique<engine::Area>("MyArea", kind.body));
            add_timers(*thing, kNatureTimers);
            break;
        case Family::Building:
            thing->add_child(std::make_unique<engine::Area>("MyArea", kind.body));
            // One test guards both children, so a building has GateArea and OutHumanTimer together
            // or neither. Code that looks for them has to allow for buildings without, such as the
            // windmill or a building site.
            if (sends_out_humans(kind.name)) {
                thing->add_child(std::make_unique<engine::Area>("GateArea", kind.reach));
                thing->add_child(std::make_unique<engine::Timer>("OutHumanTimer", 4.0));
            }
            // The flame starts 10 units above the base, inside the fire's picture. The emitter is
            // named "Effect", the same name as the UFO's beam.
            if (kind.name == "Building_Bonfire") add_emitter(*thing, sheet, "Effect", "Spark", flame_settings(), {0, -10});
            break;
        case Family::Special:
            thing->add_child(std::make_unique<engine::Area>("MyArea", kind.body));
            // For most tools the reach equals the 16 by 16 body. The bomb's spans -80 to 80 both
            // ways, so it acts on things well away from it, and the UFO's starts at its lower
            // edge, y 14, and goes down 480 units to y 494.
            thing->add_child(std::make_unique<engine::Area>("ActionArea", kind.reach));
            // The beam starts at y 12, just inside the hull's lower edge at 14, so no gap shows
            // between them. ActionTimer exists on the UFO alone; other specials have no timer from
            // here.
            if (kind.name == "Special_UFO") {
                add_emitter(*thing, sheet, "Effect", "Spark", beam_settings(), {0, 12});
                thing->add_child(std::make_unique<engine::Timer>("ActionTimer", 3.0));
            }
            break;
        case Family::Missile:
            // Not a body: no creature ever collects an arrow as a target.
            thing->add_child(std::make_unique<engine::Area>("ArrowArea", kind.body));
            // Gives an arrow that hits nothing an end, so that stray ones need not pile up in the
            // world.
            thing->add_child(std::make_unique<engine::Timer>("DisappearTimer", 6.0));
            break;
        // Nothing to add for clouds, and effects have returned above. Both are listed so that the
        // switch can do without a default, which would silence the compiler's warning about a
        // family left out.
        case Family::Cloud:
        case Family::Effect: break;
    }
    return thing;
}

}  // namespace sprout::game
