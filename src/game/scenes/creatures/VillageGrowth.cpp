// How humans build and fill their village: blows on a building site, the
// construction ladder, going in through doors and the upgrades of houses.

#include <algorithm>

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/AreaBits.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/creatures/Targeting.hpp"
#include "game/scenes/creatures/VillageGrowth.hpp"

namespace sprout::game {

namespace {

// One point is one blow on a building site or one visitor taken in by a house, so these thresholds
// are counts. They are shared by `next_stage_at` and by the code that makes the change.
constexpr double kSiteDone = 30.0;
constexpr double kSecondStageAt = 12.0;
constexpr double kThirdStageAt = 18.0;

struct LadderCounts {
    int house_1 = 0, house_3 = 0, windmill = 0, cafe = 0, church = 0, statue = 0, tower = 0, high_tower = 0,
        ferris_wheel = 0;
};

// Looks at direct children only, and each name test adds 0 or 1 to its count. Second-stage houses
// are counted nowhere, so `house_1` can be 0 in a village that still has houses.
LadderCounts count_ladder(const engine::Node& behind) {
    LadderCounts c;
    for (const auto& child : behind.children()) {
        const std::string& n = child->name();
        c.house_1 += name_has(n, "Building_House_1");
        c.house_3 += name_has(n, "Building_House_3");
        c.windmill += name_has(n, "Building_Windmill");
        c.cafe += name_has(n, "Building_Cafe_1");
        c.church += name_has(n, "Building_Church_1");
        c.statue += name_has(n, "Building_Statue_Rabbit");
        c.tower += name_has(n, "Building_Tower");
        c.high_tower += name_has(n, "Building_HighTower");
        c.ferris_wheel += name_has(n, "Building_FerrisWheel");
    }
    return c;
}

// A rung of the ladder: when `holds`, a 1-in-`chance` draw gives `result`,
// anything else a first-stage house.
struct Rung {
    // Worked out when the table is built, before any draw is made.
    bool holds;
    int chance;
    const char* result;
};

}  // namespace

// The order of the rungs is the order of priority, and a lost draw ends the search instead of
// trying the next rung. Say the first five kinds stand, with four third-stage houses, no tower and
// no high tower: both tower rungs hold, but the lower one decides, giving a tower one time in
// three and a first-stage house otherwise. The high tower gets its chance only once a tower is
// counted.
const char* construction_ladder(const engine::Node& buildings_behind, engine::Random& random) {
    const LadderCounts c = count_ladder(buildings_behind);
    const Rung rungs[] = {
        {c.house_1 == 0, 1, "Building_House_1"},
        {c.cafe == 0, 2, "Building_Cafe_1"},
        {c.statue == 0, 3, "Building_Statue_Rabbit"},
        {c.windmill == 0, 3, "Building_Windmill"},
        {c.church == 0, 2, "Building_Church_1"},
        {c.house_3 >= 3 && c.tower == 0, 3, "Building_Tower"},
        {c.house_3 >= 4 && c.high_tower == 0, 3, "Building_HighTower"},
        {c.house_3 >= 5 && c.ferris_wheel == 0, 3, "Building_FerrisWheel"},
    };
    for (const Rung& rung : rungs) {
        if (!rung.holds) continue;
        // A sure result takes no number from `random`, so it leaves the sequence of later draws
        // untouched.
        if (rung.chance == 1) return rung.result;
        return random.randi_range(0, rung.chance - 1) == 0 ? rung.result : "Building_House_1";
    }
    return "Building_House_1";
}

std::optional<double> next_stage_at(const Thing& building) {
    if (building.is("Building_UnderConstruction")) return kSiteDone;
    if (building.is("Building_House_1")) return kSecondStageAt;
    if (building.is("Building_House_2")) return kThirdStageAt;
    return std::nullopt;
}

// The point count must meet 30 exactly, which works because it grows by whole steps of 1.0. The
// site stays until the end of the frame, so a further blow in that frame makes 31 and returns
// early; a test for "30 or more" would put up a second building.
void Creature::_build(Thing& site) {
    stop_clip();
    play("Attack");
    site._damage();
    site.params.add(Stat::point, 1.0);
    if (site.params.get(Stat::point) != kSiteDone) return;
    const char* kind = construction_ladder(*game().world.buildings_behind, random_);
    game().world.things->spawn(kind, {site.position.x, GROUND_POS});
    site.remove_at_frame_end();
}

// Five calls in six end at the draw and the human stays outside. Otherwise the visit is counted on
// the building, whatever its kind, though only first- and second-stage houses turn into something
// else.
void Creature::_enter_gate(Thing& building) {
    if (random_.randi_range(0, 5) != 0) return;
    building.params.add(Stat::point, 1.0);
    const double point = building.params.get(Stat::point);
    Things& things = *game().world.things;
    if (building.is("Building_House_1") && point == kSecondStageAt) {
        things.spawn("Building_House_2", {building.position.x, GROUND_POS});
        building.remove_at_frame_end();
    }
    // Still tests the house that was entered, not one spawned above, and a single count cannot be
    // both 12 and 18. One visit therefore raises a house by one stage at most.
    if (building.is("Building_House_2") && point == kThirdStageAt) {
        static constexpr const char* kThirdStage[] = {"Building_House_3_a", "Building_House_3_b", "Building_House_3_c",
                                                      "Building_House_3_d", "Building_House_3_e"};
        things.spawn(kThirdStage[random_.randi_range(0, 4)], {building.position.x, GROUND_POS});
        building.remove_at_frame_end();
    }
    // The visitor goes in for good, whether or not the visit changed the building.
    remove_at_frame_end();
}

void Creature::_on_building_entered(engine::Area& other) {
    auto* owner = as_thing(other.owner());
    if (!owner) return;
    if (name_has(other.name(), "GateArea") && owner->kind().has_door()) {
        _enter_gate(*owner);
        area_census::act();
    }
    // Tested apart from the door, so a building can pass both tests through different areas.
    // Entries are added without looking for one already there.
    if (name_has(other.name(), "MyArea") && in_zombie_building_list(owner->parts())) {
        near_building_list.emplace_back(owner);
        area_census::act();
    }
}

void Creature::_on_building_exited(engine::Area& other) {
    const auto* owner = as_thing(other.owner());
    if (!owner) return;
    if (name_has(other.name(), "MyArea") && in_zombie_building_list(owner->parts())) {
        // The size before and after shows whether an entry was really erased; leaving a building
        // that was not listed reports nothing.
        const std::size_t near = near_building_list.size();
        _remove_from_near_building_list(*owner);
        if (near_building_list.size() != near) area_census::act();
    }
}

// Matches by name and erases the first match only. A reference that yields null is passed over and
// stays in the list, so code that reads the list must expect null.
void Creature::_remove_from_near_building_list(const Thing& building) {
    const auto it = std::find_if(near_building_list.begin(), near_building_list.end(), [&](const auto& ref) {
        const Thing* entry = ref.get();
        return entry && entry->same_name(building);
    });
    if (it != near_building_list.end()) near_building_list.erase(it);
}

}  // namespace sprout::game
