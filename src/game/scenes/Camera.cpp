/*
 * Turns touches, the wheel and shaking into the view's position, zoom and offset. A press that
 * reaches _unhandled_input is stored in `events`, and _input then follows only stored touches, one
 * finger panning and two pinching. These moves end in _clamp_pos, which holds the view inside the
 * creatures' strip. Shaking writes only `offset`, so it never disturbs the clamped position, and
 * an earthquake also brings buildings down at random.
 */
#include "game/scenes/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/NodeRef.hpp"
#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/FamilyLayer.hpp"
#include "game/scenes/buildings/Building.hpp"

namespace sprout::game {

namespace {
constexpr double kEarthquakeShake = 1.8;
// A creature placed on a bound leaves the world at once: the view's edges
// stay this far inside them.
constexpr double kStripInset = 10.0;
constexpr std::int64_t kEarthquakeOdds = 320;  // a draw from 0 to 320: 1 in 321

// Buildings that crumble in a handler may leave their layer; the walk holds
// references taken before it.
std::vector<engine::NodeRef<Building>> buildings_of(const engine::Node& layer) {
    std::vector<engine::NodeRef<Building>> out;
    for (Building& b : FamilyLayer<Building>(layer)) out.emplace_back(&b);
    return out;
}
}  // namespace

Camera::Camera(Game& game) : engine::Camera("Camera"), game_(&game) {
    shake_timer_ = add(std::make_unique<engine::Timer>("ShakeTimer", 0.5));
}

void Camera::_ready() {
    random_ = game_->seeds.make_random();
    // Must come before _set_start_pos, which centres and clamps by the screen size.
    screen_size = {game_->view_width(), kViewHeight};
    _set_start_pos();
    shake_timer_->timeout.connect(id(), [this] { _on_ShakeTimer_timeout(); });
    set_real_time_processing(true);
    set_input_handling(true);
}

void Camera::_set_start_pos() {
    position = screen_size * 0.5;
    zoom = max_zoom;
    _clamp_pos();
}

void Camera::start_shake(CameraState shake, double seconds) {
    state = shake;
    shake_timer_->start(seconds);
}

void Camera::_real_time_process(double /*real_dt*/) {
    if (state == CameraState::none) return;
    // Each axis gets its own draw, so an earthquake moves the view by up to 1.8 times shake_amount
    // each way, a plain shake by up to shake_amount.
    const double reach = state == CameraState::shake ? 1.0 : kEarthquakeShake;
    const double a = random_.randf_range(-reach, reach);
    const double b = random_.randf_range(-reach, reach);
    offset = {a * shake_amount, b * shake_amount};
    if (state == CameraState::shake_earthquake) _earthquake();
}

void Camera::_earthquake() {
    for (engine::Node* layer : {game_->world.buildings_front, game_->world.buildings_behind}) {
        for (const auto& ref : buildings_of(*layer)) {
            // Drawn once per building per drawn frame: at 60 frames a second a building stands for
            // about 321 / 60, or 5.4 seconds, on average.
            if (random_.randi_range(0, kEarthquakeOdds) != 0) continue;
            // An earlier collapse in this walk may have taken this building along, so the
            // reference is resolved only now.
            if (Building* building = ref.get()) building->_death();
        }
    }
}

double Camera::strip_left() const {
    const engine::Node* bound = game_->world.CreatureMinPos;
    return (bound ? bound->position.x : kCreatureMinPos.x) + kStripInset;
}

double Camera::strip_right() const {
    const engine::Node* bound = game_->world.CreatureMaxPos;
    return (bound ? bound->position.x : kCreatureMaxPos.x) - kStripInset;
}

// Zoom is world units per screen unit, so a larger zoom shows more. A strip 1500 wide on a screen
// 1000 wide allows 1.5, if max_zoom does; min_zoom wins even where the strip is too narrow for it.
double Camera::widest_zoom() const {
    if (screen_size.x <= 0.0) return max_zoom;
    return std::max(min_zoom, std::min(max_zoom, (strip_right() - strip_left()) / screen_size.x));
}

// Zoom is settled first because every limit below is worked out from it.
void Camera::_clamp_pos() {
    zoom = std::clamp(zoom, min_zoom, widest_zoom());
    const engine::Vec2 c = screen_size * 0.5;
    // Zooming in widens the room to pan. At max_zoom it is 0.2 * 600 = 120 units to each side and
    // none up or down; each 0.1 below that adds 60 and 20.
    const double reach_x = (max_zoom - zoom + 0.2) * 600.0;
    const double reach_y = (max_zoom - zoom) * 200.0;
    position.x = std::clamp(position.x, c.x - reach_x, c.x + reach_x);
    position.y = std::clamp(position.y, c.y - reach_y, c.y + reach_y);
    const double half = screen_size.x * zoom / 2.0;
    const double lo = strip_left() + half, hi = strip_right() - half;
    // Applied last, so the strip wins over the pan room. When the view is wider than the strip, lo
    // exceeds hi, which std::clamp does not allow, and the view is centred on the strip instead.
    position.x = lo <= hi ? std::clamp(position.x, lo, hi) : (lo + hi) / 2.0;
}

// Subtracted so the world follows the finger: at zoom 0.5 a drag of 40 to the right moves the
// camera 20 units left. Callers clamp afterwards.
void Camera::pan(engine::Vec2 relative) { position = position - relative * zoom; }

// Steps multiply, so one out and one in do not quite cancel: with a zoom_speed of 0.1 they leave
// 1.1 * 0.9 = 0.99 of the zoom.
void Camera::zoom_step(bool show_more) {
    const double factor = show_more ? 1.0 + zoom_speed : 1.0 - zoom_speed;
    zoom = std::clamp(zoom * factor, min_zoom, widest_zoom());
}

void Camera::zoom_about(double notches, engine::Vec2 screen) {
    // The world point under the pointer is noted before zooming and moved back under it
    // afterwards; only the final clamp may shift it. Notches are rounded, so 0.4 of one does
    // nothing.
    const engine::Vec2 before = screen_to_world(screen);
    const int steps = static_cast<int>(std::lround(std::fabs(notches)));
    for (int i = 0; i < steps; ++i) zoom_step(notches < 0.0);
    position = position + (before - screen_to_world(screen));
    _clamp_pos();
}

engine::Vec2 Camera::screen_to_world(engine::Vec2 screen) const {
    return view(screen_size.x, screen_size.y).view_to_world(screen);
}

// A touch that joins as the second of touches 0 and 1 sets the pinch's
// starting distance, so a pinch never measures against an earlier one.
void Camera::store(const engine::InputEvent& event) {
    const bool is_new = !events.contains(event.index);
    events[event.index] = event.position;
    if (is_new && events.size() == 2 && events.contains(0) && events.contains(1)) {
        last_drag_distance = (events[0] - events[1]).length();
    }
}

void Camera::pinch_step() {
    if (!events.contains(0) || !events.contains(1)) return;
    const double d = (events[0] - events[1]).length();
    // The old distance is kept until the change passes the threshold, so a slow pinch adds up over
    // several drags instead of being lost.
    if (std::fabs(d - last_drag_distance) <= zoom_sensitivity) return;
    zoom_step(d < last_drag_distance);
    last_drag_distance = d;
    _clamp_pos();
}

void Camera::_input(const engine::InputEvent& event) {
    if (event.type == engine::InputType::TouchRelease) {
        // A touch left behind here would make the next single finger count as two, and it would no
        // longer pan.
        events.erase(event.index);
        return;
    }
    // A touch that landed on the interface (a drag along the tool row) is not the camera's.
    if (event.type != engine::InputType::TouchDrag || !events.contains(event.index)) return;
    // Stored before the branch so that pinch_step measures with this drag's position. With three
    // or more touches nothing moves.
    store(event);
    if (events.size() == 1) {
        pan(event.relative);
        _clamp_pos();
    } else if (events.size() == 2) {
        pinch_step();
    }
}

void Camera::_unhandled_input(const engine::InputEvent& event) {
    switch (event.type) {
        case engine::InputType::TouchPress: store(event); break;
        case engine::InputType::Wheel: zoom_about(event.notches, event.position); break;
        default: break;
    }
}

}  // namespace sprout::game
