#pragma once
// Every creature of the 27 kinds: the kinds differ only in data and in the
// name tests this class makes. It idles and walks on its timers, ages,
// hungers and heals once a second, and fights by the targeting table.

#include <optional>
#include <vector>

#include "engine/NodeRef.hpp"
#include "engine/Overlap.hpp"
#include "engine/Random.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

enum class Direction { left, right };

class Creature : public Thing {
public:
    SPROUT_POOLED(Creature)
    static constexpr Family kFamily = Family::Creature;
    Creature(Game& game, const KindInfo& kind) : Thing(game, kind, kFamily) {}

    bool isDead = false;
    std::optional<Direction> direction;
    engine::Vec2 velocity{};
    bool isUfo = false;
    // Infected: its body hears the areas of every creature but a zombie, and infects them.
    bool isVirus() const { return virus_; }
    void set_virus(bool on);
    bool isBarricade = false;
    std::vector<engine::NodeRef<Thing>> target_list;
    std::vector<engine::NodeRef<Thing>> near_building_list;


    void _damage() override;
    void _death() override;
    void _remove_from_target_list(const Thing& thing);

    void _idle();
    void _walk();
    void _set_direction(Direction d);
    void _set_random_direction();
    void _set_direction_by_enemy(const Thing* enemy);
    void _set_zombie_direction();
    void _virus();
    void _attack();

    // Archers shoot instead of striking.
    void _attack_with_missile();
    // A human working on a building site; at 30 points it becomes a building.
    void _build(Thing& site);
    void _enter_gate(Thing& building);
    void _remove_from_near_building_list(const Thing& building);

    // Whether this creature's targeting table lets it collect `owner_name`.
    bool collects(const Thing& owner) const;

protected:
    void _ready() override;
    void _physics_process(double dt) override;
    void _on_clip_finished(std::string_view clip) override;


    engine::Random random_;

private:
    void _spawn();
    void _start_LifespanTimer();
    void _start_AttackTimer();
    void _set_random_y_for_fly(double dt);
    void _human_motivation(const Thing& leaving);
    void _on_building_entered(engine::Area& other);
    void _on_building_exited(engine::Area& other);

    void _on_IdleTimer_timeout();
    void _on_WalkTimer_timeout();
    void _on_DirectionTimer_timeout();
    void _on_LifespanTimer_timeout();
    void _on_AttackTimer_timeout();
    void _on_AttackArea_area_entered(engine::Area& other);
    void _on_AttackArea_area_exited(engine::Area& other);
    void _on_MyArea_area_entered(engine::Area& other);
    void _on_MyArea_area_exited(engine::Area& other);
    void leave_world_at_bounds();
    void die_if(bool condition);

    engine::Timer* idle_timer_ = nullptr;
    engine::Timer* walk_timer_ = nullptr;
    engine::Timer* direction_timer_ = nullptr;
    engine::Timer* death_timer_ = nullptr;
    engine::Timer* lifespan_timer_ = nullptr;
    engine::Timer* attack_timer_ = nullptr;
    bool virus_ = false;
};

}  // namespace sprout::game
