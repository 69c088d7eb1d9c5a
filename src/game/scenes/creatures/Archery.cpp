// Archers shoot at the first suitable target at least 200 units away.

#include <cmath>

#include "game/Game.hpp"
#include "game/GlobalScene.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/missiles/Missile.hpp"

namespace sprout::game {

namespace {

// Compared with the x distance alone: a target 199 away is passed over, one at exactly 200 is shot
// at.
constexpr double kMinShot = 200.0;
constexpr Part kNeverAimedAt[] = {Part::Creature_Bee,    Part::Creature_Butterfly, Part::Creature_Cat,
                                  Part::Creature_Pigeon, Part::Creature_Rabbit,    Part::Creature_Snake,
                                  Part::Creature_Squirrel};

// The reach of a human also collects nature and building sites, so the Creature test keeps arrows
// off those.
bool aimable(const Thing& t) {
    if (!t.is(Part::Creature)) return false;
    for (Part part : kNeverAimedAt) {
        if (t.is(part)) return false;
    }
    return true;
}

}  // namespace

// Takes the place of _attack for archers. The oldest entry that passes the tests gets one arrow,
// and target_list itself is left unchanged.
void Creature::_attack_with_missile() {
    if (!is(Part::Creature_Human_Archer)) return;
    for (const auto& ref : target_list) {
        const Thing* target = ref.get();
        if (!target || !aimable(*target) || std::fabs(target->position.x - position.x) < kMinShot) continue;
        if (clip() != "Attack") play("Attack");
        const KindInfo* kind = GlobalScene::find("Missile_Arrow");
        std::unique_ptr<Thing> thing = game().scene.instance(game(), *kind);
        auto* arrow = static_cast<Missile*>(thing.get());
        arrow->attacker = this;
        arrow->position = {position.x, position.y - 12.0};
        arrow->set_name(game().utils.create_unique_name(arrow->name()));
        const double rx = random_.randf_range(1.4, 2.2);
        const double ry = random_.randf_range(0.1, 20.0);
        // The upward speed is vx's size plus ry, so each arrow starts a little steeper than 45
        // degrees. A target 300 to the left with rx 2 and ry 10 gives (-600, -610).
        const double vx = (target->position.x - position.x) * rx;
        arrow->launch({vx, -std::fabs(vx) - ry});
        game().tree.add_deferred(*game().world.things, std::move(thing));
        return;
    }
}

}  // namespace sprout::game
