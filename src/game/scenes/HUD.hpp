#pragma once
// The interface layer. It owns the clock: DateTimer moves datetime on by one
// game minute every half second of game time, shows it in DateLabel and
// every 40 game minutes raises the four change events, in order.

#include <cstdint>

#include "engine/CanvasItem.hpp"
#include "engine/Signal.hpp"
#include "engine/Timer.hpp"
#include "engine/Widgets.hpp"

namespace sprout::game {

class Game;

inline constexpr double timer_speed = 0.5;

class HUD : public engine::CanvasLayer {
public:
    explicit HUD(Game& game);

    engine::Signal<> signal_change_sky;
    engine::Signal<> signal_change_cloud_modulate;
    engine::Signal<> signal_change_things_modulate;
    engine::Signal<> signal_change_ground_modulate;

    void _on_DateTimer_timeout();
    void _set_dateLabel(std::int64_t n);
    // The time-scale cycle 1 -> 2 -> 4 -> 16 -> 1.
    void step_time_scale();

    engine::Label& date_label() { return *date_label_; }
    engine::Timer& date_timer() { return *date_timer_; }
    void fit_view(double view_width);

protected:
    void _ready() override;

private:
    // Moments of the day at which the interface acts (adverts, review).
    void advert_moment_1100() {}
    void advert_moment_midnight() {}
    void review_moment() {}

    Game* game_;
    engine::Label* date_label_ = nullptr;
    engine::Timer* date_timer_ = nullptr;
};

// The whole part of a clock value, safe for any number a save file holds.
std::int64_t whole_minutes(double datetime);

}  // namespace sprout::game
