/*
 * Adds the interface's state and the player's settings to an object the caller already holds,
 * reading them from the HUD, the game state, the data and the adverts.
 */
#include "app/Dump.hpp"

#include "game/Game.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/hud/Lockable.hpp"

namespace sprout::app {

void dump_interface(game::Game& g, Json& out) {
    out["popups"] = g.world.hud->open_popups();
    out["isSound"] = g.state.isSound;
    out["isReviewed"] = g.data.isReviewed();
    Json released = Json::object();
    // Each lockable creature gets a key, released or not, so a reader sees false and not a missing
    // key.
    for (const game::LockableCreature& c : game::kLockableCreatures) {
        released[std::string(c.release_name())] = game::is_released(g.state, c);
    }
    out["released"] = std::move(released);
    const std::string& pending = g.world.hud->release_type;
    out["release_type"] = pending.empty() ? Json(nullptr) : Json(pending);
    out["ads"] = Json{{"loads", g.adverts.loads()}, {"shows", g.adverts.shows()}};
    out["opened_urls"] = g.opened_urls;
    out["lang"] = g.strings.language();
    out["paused"] = g.tree.paused();
    out["prompt"] = g.world.hud->launch_prompt_shown();
}

}  // namespace sprout::app
