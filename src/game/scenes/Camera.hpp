#pragma once
// The world's camera: what the player pans and pinches, and what shakes when
// a bomb goes off or the earth quakes. The sky and the interface are not seen
// through it.
//
// Touches reach it by two paths: every drag first, before the interface
// (path A: pan or pinch), and then what no control took (path B: presses
// and the wheel). A release ends its touch whichever control lies under the
// finger, and a pinch measures from where the fingers were when the second
// one landed.

#include <map>

#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/Random.hpp"
#include "engine/Timer.hpp"

namespace sprout::game {

class Game;

enum class CameraState { none, shake, shake_earthquake };

class Camera : public engine::Camera {
public:
    explicit Camera(Game& game);

    engine::Vec2 screen_size{};
    double min_zoom = 0.3;
    double max_zoom = 1.8;
    double zoom_sensitivity = 10.0;
    double zoom_speed = 0.05;
    std::map<int, engine::Vec2> events;  // touch index -> its last screen position
    double last_drag_distance = 0.0;
    CameraState state = CameraState::none;
    double shake_amount = 3.0;

    // The bomb shakes for 1 s, the earthquake button for 4 s; a new shake
    // replaces the one running and restarts the timer with its duration.
    void start_shake(CameraState shake, double seconds);
    void _on_ShakeTimer_timeout() { state = CameraState::none; }
    // Every building, in front and then behind, crumbles with chance 1 in 321.
    void _earthquake();
    void _set_start_pos();
    void _clamp_pos();

    void pan(engine::Vec2 relative);
    // One step of 5 % toward more (closing) or less (opening) of the world.
    void zoom_step(bool show_more);
    // The view width changed (the window was resized, the phone turned).
    void fit_view(double view_width);
    // The furthest the camera zooms out: max_zoom, or less on a view wider
    // than 16:9, which would show past the ends of the strip.
    double widest_zoom() const;
    // The world point under a screen point, as the camera draws it now.
    engine::Vec2 screen_to_world(engine::Vec2 screen) const;

    engine::Timer& shake_timer() { return *shake_timer_; }
    engine::Random& random() { return random_; }

private:
    engine::Vec2 home() const;

protected:
    void _ready() override;
    void _real_time_process(double real_dt) override;
    void _input(const engine::InputEvent& event) override;
    void _unhandled_input(const engine::InputEvent& event) override;

private:
    void store(const engine::InputEvent& event);
    void pinch_step();

    Game* game_;
    engine::Timer* shake_timer_ = nullptr;
    engine::Random random_;
};

}  // namespace sprout::game
