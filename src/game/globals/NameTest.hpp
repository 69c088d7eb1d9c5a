#pragma once
// Every question about a thing's kind is a substring test on its name. The
// parts the behaviour asks about on every step are answered once per name
// (a PartSet), so a test there is a bit, not a search; the answers are the
// same substring tests, so a name made from a kind and a clock ("Nature_Tree"
// at 1 o'clock holds "Nature_Tree_1") or an odd saved name answers as before.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sprout::game {

inline bool name_has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

enum class Part : std::size_t {
    Creature, Nature, Building, Special, Effect,
    Creature_Bee, Creature_Butterfly, Creature_Camel, Creature_Cat, Creature_Cheetah, Creature_Deer,
    Creature_DevilRabbit, Creature_Fox, Creature_Human, Creature_Human_Archer, Creature_Human_Guru,
    Creature_Human_Lady, Creature_Human_Nun, Creature_Ogre, Creature_Pigeon, Creature_Rabbit,
    Creature_Samurai, Creature_Snake, Creature_Squirrel, Creature_TRex, Creature_Wolf, Creature_Zombie,
    Creature_Zombie_Monster,
    Nature_Grass, Nature_Cactus, Nature_Flower, Nature_Tree_1, Nature_Tree_Conifer, Nature_Tree_Dead,
    Nature_Tree_Palm,
    Building_UnderConstruction, Building_House, Building_Windmill, Building_Cafe, Building_Church,
    Building_Statue, Building_Tower, Building_HighTower, Building_FerrisWheel, Building_Barricade,
    Building_Bonfire,
    Special_UFO, Special_Bomb, Special_Water, Special_Soil, Special_Sand, Special_Meadow, Special_Snow,
    Special_Brick, Special_SpeedUp, Special_Hunger, Special_Virus, Special_ZombieVirus,
    count
};
static_assert(static_cast<std::size_t>(Part::count) <= 64, "a PartSet's mask holds every part");

// The text of each part, in the order of Part.
inline constexpr std::array<std::string_view, static_cast<std::size_t>(Part::count)> kPartText = {
    "Creature", "Nature", "Building", "Special", "Effect",
    "Creature_Bee", "Creature_Butterfly", "Creature_Camel", "Creature_Cat", "Creature_Cheetah", "Creature_Deer",
    "Creature_DevilRabbit", "Creature_Fox", "Creature_Human", "Creature_Human_Archer", "Creature_Human_Guru",
    "Creature_Human_Lady", "Creature_Human_Nun", "Creature_Ogre", "Creature_Pigeon", "Creature_Rabbit",
    "Creature_Samurai", "Creature_Snake", "Creature_Squirrel", "Creature_TRex", "Creature_Wolf", "Creature_Zombie",
    "Creature_Zombie_Monster",
    "Nature_Grass", "Nature_Cactus", "Nature_Flower", "Nature_Tree_1", "Nature_Tree_Conifer", "Nature_Tree_Dead",
    "Nature_Tree_Palm",
    "Building_UnderConstruction", "Building_House", "Building_Windmill", "Building_Cafe", "Building_Church",
    "Building_Statue", "Building_Tower", "Building_HighTower", "Building_FerrisWheel", "Building_Barricade",
    "Building_Bonfire",
    "Special_UFO", "Special_Bomb", "Special_Water", "Special_Soil", "Special_Sand", "Special_Meadow", "Special_Snow",
    "Special_Brick", "Special_SpeedUp", "Special_Hunger", "Special_Virus", "Special_ZombieVirus",
};

// Which parts a name holds.
class PartSet {
public:
    PartSet() = default;
    explicit PartSet(std::string_view name) {
        for (std::size_t i = 0; i < kPartText.size(); ++i) bits_[i] = name_has(name, kPartText[i]);
    }
    bool has(Part p) const { return bits_[static_cast<std::size_t>(p)]; }
    // A bit per part, in the order of Part.
    std::uint64_t mask() const { return bits_.to_ullong(); }
    static constexpr std::uint64_t mask_of(Part p) { return std::uint64_t{1} << static_cast<std::size_t>(p); }

private:
    std::bitset<static_cast<std::size_t>(Part::count)> bits_;
};

}  // namespace sprout::game
