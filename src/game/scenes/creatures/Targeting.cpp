#include "game/scenes/creatures/Targeting.hpp"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "game/globals/NameTest.hpp"

namespace sprout::game {

namespace {

// One group an attacker collects: names containing `part` but neither exception.
struct Prey {
    std::string_view part;
    std::string_view except1 = {};
    std::string_view except2 = {};
};

struct TargetRow {
    std::string_view attacker;
    std::array<Prey, 5> prey;  // unused slots have an empty part
};

constexpr std::string_view kZombieBuildings = "zombie buildings";

constexpr TargetRow kTargeting[] = {
    {"Creature_Camel", {{{"Nature_Grass"}, {"Nature_Cactus"}}}},
    {"Creature_Cat", {{{"Creature_Butterfly"}, {"Creature_Rabbit"}, {"Creature_Pigeon"}}}},
    {"Creature_Cheetah", {{{"Creature", "Creature_Cheetah"}}}},
    {"Creature_Deer", {{{"Nature_Grass"}}}},
    {"Creature_DevilRabbit", {{{"Nature"}}}},
    {"Creature_Fox",
     {{{"Creature_Cat"}, {"Creature_Rabbit"}, {"Creature_Pigeon"}, {"Creature_Snake"}, {"Creature_Squirrel"}}}},
    {"Creature_Human",
     {{{"Creature", "Creature_Human", "Creature_Samurai"}, {"Nature"}, {"Building_UnderConstruction"}}}},
    {"Creature_Ogre", {{{"Creature", "Creature_Ogre"}}}},
    {"Creature_Rabbit", {{{"Nature_Grass"}}}},
    {"Creature_Samurai", {{{"Creature_Ogre"}, {"Creature_Zombie"}}}},
    {"Creature_Snake", {{{"Creature_Cat"}, {"Creature_Pigeon"}, {"Creature_Rabbit"}, {"Creature_Squirrel"}}}},
    {"Creature_Squirrel", {{{"Nature_Grass"}}}},
    {"Creature_TRex", {{{"Creature", "Creature_TRex"}}}},
    {"Creature_Wolf", {{{"Creature", "Creature_Wolf"}}}},
    {"Creature_Zombie", {{{"Creature", "Creature_Zombie"}, {kZombieBuildings}}}},
};

constexpr std::string_view kZombieBuildingList[] = {
    "Building_House",  "Building_Windmill",  "Building_Cafe",         "Building_Church",   "Building_Statue",
    "Building_Tower",  "Building_HighTower", "Building_FerrisWheel",  "Building_Barricade",
};

// Every word the table tests, each with its bit: a name's marks say which
// of them it contains, so the table is read with bit tests.
struct Words {
    std::vector<std::string_view> list;
    std::uint64_t bit(std::string_view word) {
        if (word.empty()) return 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == word) return std::uint64_t{1} << i;
        }
        if (list.size() == 64) throw std::logic_error("targeting table: more words than marks");
        list.push_back(word);
        return std::uint64_t{1} << (list.size() - 1);
    }
};

struct PreyMarks {
    std::uint64_t part = 0, except = 0;
    bool zombie_buildings = false;
};
struct RowMarks {
    std::uint64_t attacker = 0;
    std::array<PreyMarks, 5> prey{};
};

struct Table {
    Words words;
    std::uint64_t zombie_buildings = 0;
    std::vector<RowMarks> rows;
};

const Table& table() {
    static const Table t = [] {
        Table out;
        for (std::string_view part : kZombieBuildingList) out.zombie_buildings |= out.words.bit(part);
        for (const TargetRow& row : kTargeting) {
            RowMarks marks{out.words.bit(row.attacker), {}};
            for (std::size_t i = 0; i < row.prey.size(); ++i) {
                const Prey& p = row.prey[i];
                if (p.part == kZombieBuildings) {
                    marks.prey[i].zombie_buildings = true;
                    continue;
                }
                marks.prey[i].part = out.words.bit(p.part);
                marks.prey[i].except = out.words.bit(p.except1) | out.words.bit(p.except2);
            }
            out.rows.push_back(marks);
        }
        return out;
    }();
    return t;
}

bool matches(const PreyMarks& prey, std::uint64_t owner) {
    if (prey.zombie_buildings) return (owner & table().zombie_buildings) != 0;
    if (prey.part == 0 || (owner & prey.part) == 0) return false;
    return (owner & prey.except) == 0;
}

}  // namespace

std::uint64_t targeting_marks(std::string_view name) {
    const auto& words = table().words.list;
    std::uint64_t marks = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (name_has(name, words[i])) marks |= std::uint64_t{1} << i;
    }
    return marks;
}

bool in_zombie_building_list(std::uint64_t owner) { return (owner & table().zombie_buildings) != 0; }
bool in_zombie_building_list(std::string_view owner) { return in_zombie_building_list(targeting_marks(owner)); }

bool targeting_allows(std::uint64_t attacker, std::uint64_t owner) {
    for (const RowMarks& row : table().rows) {
        if ((attacker & row.attacker) == 0) continue;
        for (const PreyMarks& prey : row.prey) {
            if (matches(prey, owner)) return true;
        }
    }
    return false;
}

bool targeting_allows(std::string_view attacker, std::string_view owner) {
    return targeting_allows(targeting_marks(attacker), targeting_marks(owner));
}

}  // namespace sprout::game
