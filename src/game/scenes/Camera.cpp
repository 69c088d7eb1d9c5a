#include "game/scenes/Camera.hpp"

namespace sprout::game {

Camera::Camera() : engine::Camera("Camera") {
    shake_timer_ = add(std::make_unique<engine::Timer>("ShakeTimer", 0.5));
}

void Camera::_ready() { shake_timer_->timeout.connect(id(), [this] { _on_ShakeTimer_timeout(); }); }

void Camera::start_shake(CameraState shake, double seconds) {
    state = shake;
    shake_timer_->start(seconds);
}

}  // namespace sprout::game
