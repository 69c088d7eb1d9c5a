// The world director of Things: builders lay out bonfires, sites and
// barricades; plants grow on suitable ground; carnivores follow their prey;
// zombies come in at night.

#include <vector>

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/creatures/Creature.hpp"

namespace sprout::game {

namespace {

constexpr int MAX_HOUSE = 23;
constexpr int kMaxBarricades = 12;

// Matches part of a name, so "Creature_Human" also counts every Creature_Human_1, and
// "Building_Barricade" covers all three barricade kinds.
int count_in(const engine::Node& layer, std::string_view part) {
    int n = 0;
    for (const auto& c : layer.children()) n += name_has(c->name(), part) ? 1 : 0;
    return n;
}

}  // namespace

// Both ends can come up: roll(0, 2) has three outcomes, so testing it for 0 is a chance of 1 in 3,
// and an index into n items needs roll(0, n - 1).
std::int64_t Things::roll(std::int64_t from, std::int64_t to) {
    reseed();
    return random_.randi_range(from, to);
}

namespace {
// Zombies come from dusk's end to dawn; builders work from dawn to 20:00.
constexpr double kZombiesAfter = 1100.0;
constexpr double kBuildersRestAfter = 1200.0;
}  // namespace

// Each tick rolls separately for each kind of spawn: a building 1 in 3, a plant 1 in 2, a
// carnivore 1 in 17, and by night a zombie 1 in 2. One tick can therefore bring several of them,
// or nothing.
void Things::_on_CommonTimer_timeout() {
    if (roll(0, 2) == 0) _build_building();
    if (roll(0, 1) == 0) _spawn_nature();
    if (roll(0, 16) == 0) _spawn_carnivore();
    const double t = game_->data.datetime();
    if ((t < kDawn || t > kZombiesAfter) && roll(0, 1) == 0) _spawn_zombie();
}

// One builder is picked at random and its position decides what is built: a bonfire or a house
// site inside the build zone, a barricade outside it. A call spawns one building at most.
void Things::_build_building() {
    const double t = game_->data.datetime();
    if (t < kDawn || t > kBuildersRestAfter) return;
    const engine::Node& creatures = layer(Layer::Creatures);
    std::vector<Creature*> builders;
    for (const auto& c : creatures.children()) {
        if (name_has(c->name(), "Creature_Human_1")) builders.push_back(as<Creature>(c.get()));
    }
    // The roll below runs up to size - 1, so the list must hold at least one builder by then.
    if (builders.empty()) return;
    Creature* builder = builders[static_cast<std::size_t>(roll(0, static_cast<std::int64_t>(builders.size()) - 1))];
    // A pick that is no Creature, or that has an entry in near_building_list, ends the call; no
    // other builder is tried in its place.
    if (!builder || !builder->near_building_list.empty()) return;

    const engine::Node& behind = layer(Layer::Buildings_Behind);
    const engine::Node& front = layer(Layer::Buildings_Front);
    const int humans = count_in(creatures, "Creature_Human");
    const int houses_2 = count_in(behind, "Building_House_2");
    const int houses_3 = count_in(behind, "Building_House_3");
    const int houses = count_in(behind, "Building_House_1") + houses_2 + houses_3;
    const int sites = count_in(behind, "Building_UnderConstruction");
    const int bonfires = count_in(front, "Building_Bonfire");
    const int barricades = count_in(front, "Building_Barricade");

    const double x = builder->position.x;
    const double zone_min = game_->world.BuildMinPos->position.x;
    const double zone_max = game_->world.BuildMaxPos->position.x;
    if (zone_min < x && x < zone_max) {
        // The first bonfire comes before any house. After that one site at a time is allowed, and
        // only with two humans for each finished house: 3 houses need 6 humans before the fourth
        // is begun.
        if (bonfires == 0) {
            spawn("Building_Bonfire", {x, GROUND_POS});
        } else if (sites == 0 && humans >= 2 * houses && houses < MAX_HOUSE) {
            spawn("Building_UnderConstruction", {x, GROUND_POS});
        }
        // Leaves even when nothing was built, so that no barricade goes up inside the zone.
        return;
    }
    if (barricades >= kMaxBarricades) return;
    // The barricade follows the houses: kind 1 while no House_2 stands, kind 2 once one does, and
    // kind 3 when there is a House_3 as well.
    const char* kind = houses_2 == 0   ? "Building_Barricade_1"
                       : houses_3 == 0 ? "Building_Barricade_2"
                                       : "Building_Barricade_3";
    spawn(kind, {x, GROUND_POS});
}

// The tile under a random x chooses the plant. On a tile that is neither meadow, sand nor snow,
// kind stays null and nothing grows.
void Things::_spawn_nature() {
    const double x = static_cast<double>(roll(0, static_cast<std::int64_t>(game_->view_width())));
    const std::string& tile = game_->world.ground->get_tile_name_by_pos({x, GROUND_POS});
    const char* kind = nullptr;
    if (name_has(tile, "Meadow")) {
        // Of four equal outcomes two give grass, one a tree and one a flower, so each flower
        // colour has a chance of 1 in 12.
        const std::int64_t r = roll(0, 3);
        if (r <= 1) kind = "Nature_Grass_1";
        if (r == 2) kind = "Nature_Tree_1";
        if (r == 3) {
            static constexpr const char* kFlowers[] = {"Nature_Flower_Purple", "Nature_Flower_Red",
                                                       "Nature_Flower_Yellow"};
            kind = kFlowers[roll(0, 2)];
        }
    }
    if (name_has(tile, "Sand")) kind = roll(0, 1) == 0 ? "Nature_Cactus_1" : "Nature_Tree_Palm";
    if (name_has(tile, "Snow")) {
        const std::int64_t r = roll(0, 3);
        kind = r <= 1 ? "Nature_Grass_1" : r == 2 ? "Nature_Tree_Dead" : "Nature_Tree_Conifer";
    }
    if (kind) spawn(kind, {x, GROUND_POS});
}

// The prey is counted once, before anything spawns, and each test stands alone, so one call can
// bring several hunters, all at the same x. With 5 deer and 3 pigeons it brings a wolf (2 in 3) or
// a cheetah (1 in 3), and a snake too. Eight or more deer draw no hunter of their own.
void Things::_spawn_carnivore() {
    const GlobalUtils& utils = game_->utils;
    const int deer = utils.get_number_of_thing("Creature_Deer");
    const int pigeons = utils.get_number_of_thing("Creature_Pigeon");
    const int rabbits = utils.get_number_of_thing("Creature_Rabbit");
    const int squirrels = utils.get_number_of_thing("Creature_Squirrel");
    reseed();
    const double x = random_.randf_range(game_->world.CreatureMinPos->position.x, game_->world.CreatureMaxPos->position.x);
    const engine::Vec2 at{x, GROUND_POS};
    if (deer >= 2 && deer <= 3) spawn("Creature_Wolf", at);
    if (deer >= 4 && deer <= 7) spawn(roll(0, 2) <= 1 ? "Creature_Wolf" : "Creature_Cheetah", at);
    if (pigeons >= 2) spawn("Creature_Snake", at);
    if (rabbits >= 2) spawn(roll(0, 1) == 0 ? "Creature_Fox" : "Creature_Snake", at);
    if (squirrels >= 2) spawn("Creature_Fox", at);
}

void Things::_spawn_zombie() {
    const auto left_edge = static_cast<std::int64_t>(game_->world.ZombieMinPos->position.x);
    const auto right_edge = static_cast<std::int64_t>(game_->world.ZombieMaxPos->position.x);
    reseed();
    // A zombie appears 10 to 100 units inside one of the two side markers. Both places are drawn
    // first, then one is taken with even chance.
    const std::int64_t left = random_.randi_range(left_edge + 10, left_edge + 100);
    const std::int64_t right = random_.randi_range(right_edge - 100, right_edge - 10);
    const std::int64_t x = roll(0, 1) == 0 ? left : right;
    // Of 43 outcomes, 0 gives the monster, 1 to 4 a dog and the other 38 the plain zombie.
    const std::int64_t kind = roll(0, 42);
    const char* zombie = kind == 0 ? "Creature_Zombie_Monster" : kind <= 4 ? "Creature_Zombie_Dog" : "Creature_Zombie_1";
    spawn(zombie, {static_cast<double>(x), GROUND_POS});
}

}  // namespace sprout::game
