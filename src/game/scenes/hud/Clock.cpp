/*
 * Advances the day by one minute per timer tick, wraps it at 1440, and signals a change of tints
 * every 40 minutes.
 */
#include "game/scenes/hud/HUD.hpp"

#include <cmath>

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"

namespace sprout::game {

std::int64_t whole_minutes(double datetime) {
    const double w = std::floor(datetime);
    // Written as a negated test so that NaN, which fails every comparison, also ends here; casting
    // it or an out-of-range value to an integer would be undefined.
    if (!(w > -9.0e15)) return static_cast<std::int64_t>(-9.0e15);
    if (!(w < 9.0e15)) return static_cast<std::int64_t>(9.0e15);
    return static_cast<std::int64_t>(w);
}

void HUD::_on_DateTimer_timeout() {
    GlobalData& data = game_->data;
    data.set_datetime(data.datetime() + 1.0);
    if (data.datetime() == 660.0) advert_moment_1100();
    if (data.datetime() == 1440.0) {
        data.set_datetime(0.0);
        advert_moment_midnight();
    }
    const std::int64_t whole = whole_minutes(data.datetime());
    _set_dateLabel(whole);
    if (whole % 40 == 0) {
        signal_change_sky.emit();
        signal_change_cloud_modulate.emit();
        signal_change_things_modulate.emit();
        signal_change_ground_modulate.emit();
    }
    if (data.datetime() == 400.0) review_moment();
}

void HUD::_set_dateLabel(std::int64_t n) {
    date_label_->text = GlobalUtils::format_time(n);
    const bool day = n >= 360 && n <= 1080;
    date_label_->font_color = day ? engine::Color{0.0, 0.0, 0.0, 1.0} : engine::Color{0.8, 0.8, 0.8, 1.0};
}

// Cycles 1, 2, 4, 16 and back to 1; any other scale also returns to 1.
void HUD::step_time_scale() {
    engine::SceneTree& tree = game_->tree;
    const int next = tree.time_scale() == 1 ? 2 : tree.time_scale() == 2 ? 4 : tree.time_scale() == 4 ? 16 : 1;
    tree.set_time_scale(next);
}

}  // namespace sprout::game
