#pragma once
// The world's camera: what the player pans and pinches, and what shakes when
// a bomb goes off or the earth quakes. The sky and the interface are not seen
// through it.

#include "engine/Camera.hpp"
#include "engine/Timer.hpp"

namespace sprout::game {

enum class CameraState { none, shake, shake_earthquake };

class Camera : public engine::Camera {
public:
    Camera();

    CameraState state = CameraState::none;

    // The bomb shakes for 1 s, the earthquake button for 4 s; a new shake
    // replaces the one running and restarts the timer with its duration.
    void start_shake(CameraState shake, double seconds);
    void _on_ShakeTimer_timeout() { state = CameraState::none; }

    engine::Timer& shake_timer() { return *shake_timer_; }

protected:
    void _ready() override;

private:
    engine::Timer* shake_timer_ = nullptr;
};

}  // namespace sprout::game
