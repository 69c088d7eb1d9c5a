#pragma once
// The sky: drawn in screen space behind the world, a two-colour gradient
// that follows the time of day, stars that fade in and out, and the cloud
// layer.

#include "engine/CanvasItem.hpp"
#include "engine/Random.hpp"
#include "engine/Timer.hpp"
#include "engine/Widgets.hpp"

namespace sprout::game {

class Game;

class Sky : public engine::CanvasLayer {
public:
    explicit Sky(Game& game);

    void _set_sky_color();
    void _set_star();
    void _on_HUD_signal_change_sky() {
        _set_sky_color();
        _set_star();
    }
    // The view's width changes with the window's aspect.
    void fit_view(double view_width);

    // The drawn blend: the day's colours as the screen shows them.
    engine::GradientRect& color() { return *color_; }
    // The day's colours as computed, running past 1 at midday.
    const engine::Gradient& gradient() const { return gradient_; }
    engine::Node& stars() { return *stars_; }
    engine::Node& clouds() { return *clouds_; }

    void _on_SpawnCloudTimer_timeout() { _spawn_random_cloud(); }
    void _spawn_random_cloud();

    static engine::Gradient gradient_at(double datetime);
    // An over-bright colour whitens: the excess of its brightest channel
    // spills into the others, and every channel then stops at 1.
    static engine::Color shown(const engine::Color& computed);
    static double star_alpha_at(double datetime);

protected:
    void _ready() override;

private:
    Game* game_;
    engine::GradientRect* color_ = nullptr;
    engine::Gradient gradient_{};
    engine::Node* stars_ = nullptr;
    engine::Node* clouds_ = nullptr;
    engine::Timer* spawn_cloud_timer_ = nullptr;
    engine::Random random_;
};

}  // namespace sprout::game
