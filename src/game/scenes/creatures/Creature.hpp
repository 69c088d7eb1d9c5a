#pragma once
// Every creature of the 27 kinds: the kinds differ only in data and in the
// name tests this class makes.

#include <optional>
#include <vector>

#include "engine/NodeRef.hpp"
#include "engine/Random.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

enum class Direction { left, right };

class Creature : public Thing {
public:
    using Thing::Thing;

    bool isDead = false;
    std::optional<Direction> direction;
    engine::Vec2 velocity{};
    bool isUfo = false;
    bool isVirus = false;
    bool isBarricade = false;
    std::vector<engine::NodeRef<Thing>> target_list;
    std::vector<engine::NodeRef<Thing>> near_building_list;

    bool is_flier() const { return is("Creature_Bee") || is("Creature_Butterfly"); }
    bool is_zombie() const { return is("Creature_Zombie"); }
    bool is_human() const { return is("Creature_Human"); }

    void _idle();
    void _spawn();

protected:
    void _ready() override;
    void _on_clip_finished(std::string_view clip) override;

    engine::Random random_;
};

}  // namespace sprout::game
