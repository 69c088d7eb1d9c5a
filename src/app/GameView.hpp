#pragma once
// What the window shows of a game this frame: the draw list seen through
// the camera, fitted to the window's aspect.

#include "engine/DrawList.hpp"

namespace sprout::game {
class Game;
}

namespace sprout::app {

class GameView {
public:
    // Collects this frame's items; world items outside the view are culled.
    const engine::DrawList& collect(game::Game& game, double view_width);
    engine::CameraView camera() const { return camera_; }

private:
    engine::DrawList list_;
    engine::CameraView camera_{};
    double fitted_width_ = 0.0;
};

}  // namespace sprout::app
