/*
 * Fits the scenes to the view's width when it changes, takes the camera's view and collects the
 * game tree into a list that is reused, so what the returned reference shows lasts only until the
 * next call.
 */
#include "app/GameView.hpp"

#include "engine/CanvasItem.hpp"
#include "game/Game.hpp"
#include "game/scenes/Camera.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Sky.hpp"
#include "game/scenes/hud/SimulatedAdvert.hpp"

namespace sprout::app {

const engine::DrawList& GameView::collect(game::Game& game, double view_width) {
    if (view_width != fitted_width_) {
        game.world.sky->fit_view(view_width);
        game.world.hud->fit_view(view_width);
        game.camera().fit_view(view_width);
        if (game.simulated_ad()) game.simulated_ad()->fit_view(view_width);
        fitted_width_ = view_width;
    }
    // Taken after the fitting and before the context, whose culling area comes from it.
    camera_ = game.camera().view(view_width, game::kViewHeight);
    list_.clear();
    engine::DrawContext ctx{list_, engine::DrawSpace::World, 0, camera_.visible_world(), true};
    engine::collect_draw(game.tree.root(), ctx);
    return list_;
}

}  // namespace sprout::app
