#include "game/scenes/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/NodeRef.hpp"
#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/buildings/Building.hpp"

namespace sprout::game {

namespace {
constexpr double kEarthquakeShake = 1.8;
constexpr std::int64_t kEarthquakeOdds = 320;  // a draw from 0 to 320: 1 in 321
// What 16:9 can see of the world at the widest zoom, panned to either end:
// x -546.5 ... 1613.5 around its centre 533.5.
constexpr double kSeenStrip = 2160.0;

// Buildings that crumble in a handler may leave their layer; the walk holds
// references taken before it.
std::vector<engine::NodeRef<Building>> buildings_of(const engine::Node& layer) {
    std::vector<engine::NodeRef<Building>> out;
    for (const auto& child : layer.children()) {
        if (auto* b = dynamic_cast<Building*>(child.get())) out.emplace_back(b);
    }
    return out;
}
}  // namespace

Camera::Camera(Game& game) : engine::Camera("Camera"), game_(&game) {
    shake_timer_ = add(std::make_unique<engine::Timer>("ShakeTimer", 0.5));
}

void Camera::_ready() {
    random_ = game_->seeds.make_random();
    screen_size = {game_->view_width(), kViewHeight};
    _set_start_pos();
    shake_timer_->timeout.connect(id(), [this] { _on_ShakeTimer_timeout(); });
    set_real_time_processing(true);
    set_input_handling(true);
}

// A view wider than 16:9 keeps 16:9's centre, so the strip fills it to both edges.
engine::Vec2 Camera::home() const {
    return {std::min(screen_size.x, kDefaultViewWidth) * 0.5, screen_size.y * 0.5};
}

double Camera::widest_zoom() const {
    if (screen_size.x <= kDefaultViewWidth) return max_zoom;
    return std::min(max_zoom, kSeenStrip / screen_size.x);
}

void Camera::fit_view(double view_width) {
    screen_size.x = view_width;
    if (view_width <= kDefaultViewWidth) return;
    zoom = std::min(zoom, widest_zoom());
    _clamp_pos();
}

void Camera::_set_start_pos() {
    position = home();
    zoom = widest_zoom();
}

void Camera::start_shake(CameraState shake, double seconds) {
    state = shake;
    shake_timer_->start(seconds);
}

void Camera::_real_time_process(double /*real_dt*/) {
    if (state == CameraState::none) return;
    const double reach = state == CameraState::shake ? 1.0 : kEarthquakeShake;
    const double a = random_.randf_range(-reach, reach);
    const double b = random_.randf_range(-reach, reach);
    offset = {a * shake_amount, b * shake_amount};
    if (state == CameraState::shake_earthquake) _earthquake();
}

void Camera::_earthquake() {
    for (engine::Node* layer : {game_->world.buildings_front, game_->world.buildings_behind}) {
        for (const auto& ref : buildings_of(*layer)) {
            if (random_.randi_range(0, kEarthquakeOdds) != 0) continue;
            if (Building* building = ref.get()) building->_death();
        }
    }
}

void Camera::_clamp_pos() {
    const engine::Vec2 c = home();
    double reach_x = (max_zoom - zoom + 0.2) * 600.0;
    if (screen_size.x > kDefaultViewWidth) reach_x = std::max(0.0, (kSeenStrip - screen_size.x * zoom) / 2.0);
    const double reach_y = (widest_zoom() - zoom) * 200.0;
    position.x = std::clamp(position.x, c.x - reach_x, c.x + reach_x);
    position.y = std::clamp(position.y, c.y - reach_y, c.y + reach_y);
}

void Camera::pan(engine::Vec2 relative) { position = position - relative * zoom; }

void Camera::zoom_step(bool show_more) {
    const double factor = show_more ? 1.0 + zoom_speed : 1.0 - zoom_speed;
    zoom = std::clamp(zoom * factor, min_zoom, widest_zoom());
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
    if (std::fabs(d - last_drag_distance) <= zoom_sensitivity) return;
    zoom_step(d < last_drag_distance);
    last_drag_distance = d;
    _clamp_pos();
}

void Camera::_input(const engine::InputEvent& event) {
    if (event.type == engine::InputType::TouchRelease) {
        events.erase(event.index);
        return;
    }
    if (event.type != engine::InputType::TouchDrag) return;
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
        case engine::InputType::Wheel: {
            const int notches = static_cast<int>(std::lround(std::fabs(event.notches)));
            for (int i = 0; i < notches; ++i) zoom_step(event.notches < 0.0);
            _clamp_pos();
            break;
        }
        default: break;
    }
}

}  // namespace sprout::game
