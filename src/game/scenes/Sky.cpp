/*
 * Builds the sky layer and keeps it in step with the clock. The constructor makes the gradient,
 * the stars and the cloud timer; _ready then hooks up the signals and paints the first state, as
 * the next sky signal may be a while off. From then on each signal recomputes the colours and the
 * star alpha from datetime alone, while the timer adds clouds on its own.
 */
#include "game/scenes/Sky.hpp"

#include "engine/Random.hpp"
#include "engine/Sprite.hpp"
#include "game/Game.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/globals/GlobalValues.hpp"

namespace sprout::game {

namespace {
constexpr int kStarCount = 70;
constexpr std::uint64_t kStarLayoutSeed = 7177;
// Stars keep to the upper part of the view, where the sky is darkest.
constexpr double kStarBand = 0.62;
}  // namespace

Sky::Sky(Game& game) : CanvasLayer("Sky", -10), game_(&game) {
    color_ = add(std::make_unique<engine::GradientRect>("Color", engine::Vec2{kDefaultViewWidth, kViewHeight}));
    stars_ = add(std::make_unique<engine::Node>("Stars"));
    clouds_ = add(std::make_unique<engine::Node>("Clouds"));
    spawn_cloud_timer_ = add(std::make_unique<engine::Timer>("SpawnCloudTimer", 6.0));
    const auto& sheet = game.scene.sheet();
    const char* kinds[] = {"Star_1", "Star_2", "Star_3"};
    engine::Random layout(kStarLayoutSeed);
    for (int i = 0; i < kStarCount; ++i) {
        // About 6 stars in 10 are Star_1 and 2 in 10 each of the others. The fixed seed gives the
        // same mix on every run.
        const auto kind = static_cast<std::size_t>(layout.randi_range(0, 9) < 6 ? 0 : layout.randi_range(1, 2));
        auto star = std::make_unique<engine::Sprite>("Star", &sheet, sheet.find_sprite(kinds[kind]));
        star->world_units_per_pixel = 1.0;  // screen units: stars stay small
        stars_->add_child(std::move(star));
    }
    fit_view(kDefaultViewWidth);
}

void Sky::fit_view(double view_width) {
    color_->size = {view_width, kViewHeight};
    // Star positions are stored as fractions of the view until placed.
    engine::Random layout(kStarLayoutSeed + 1);
    // The generator starts from the same seed on every call, so each star gets its own two
    // fractions again and a resize only stretches the field. This relies on the order of the
    // children and on drawing fx before fy.
    for (const auto& star : stars_->children()) {
        const double fx = layout.randf_range(0.0, 1.0);
        const double fy = layout.randf_range(0.02, kStarBand);
        star->position = {fx * view_width, fy * kViewHeight};
    }
}

void Sky::_ready() {
    random_ = game_->seeds.make_random();
    game_->world.hud->signal_change_sky.connect(id(), [this] { _on_HUD_signal_change_sky(); });
    spawn_cloud_timer_->timeout.connect(id(), [this] { _on_SpawnCloudTimer_timeout(); });
    spawn_cloud_timer_->start(6.0);
    _set_sky_color();
    _set_star();
}

// Red peaks at 360 and 1080, for sunrise and sunset, and is 0 at midnight and noon. Brightness b
// climbs from 0.2 at midnight to 1.2 at noon, where the second colour's blue reaches 1.4.
engine::Gradient Sky::gradient_at(double t) {
    double r = 0.0;
    if (t <= 360.0) {
        r = t / 360.0;
    } else if (t <= 720.0) {
        r = (720.0 - t) / 360.0;
    } else if (t <= 1080.0) {
        r = (t - 720.0) / 360.0;
    } else {
        r = (1440.0 - t) / 360.0;
    }
    const double b = t <= 720.0 ? t / 720.0 + 0.2 : (1440.0 - t) / 720.0 + 0.2;
    return {{0.0, 0.7 * b, 0.9 * b, 1.0}, {r, 0.8 * b, b + 0.2, 1.0}};
}

// Full at midnight, gone by 360, back from 720 on and full again at 1080: t = 900 gives 0.5.
double Sky::star_alpha_at(double t) {
    if (t <= 360.0) return (360.0 - t) / 360.0;
    if (t <= 720.0) return 0.0;
    if (t <= 1080.0) return (t - 720.0) / 360.0;
    return 1.0;
}

void Sky::_spawn_random_cloud() {
    // Only one timeout in four brings a cloud.
    if (random_.randi_range(0, 3) != 0) return;
    const KindInfo* kind = GlobalScene::find(random_.randi_range(1, 2) == 1 ? "Cloud_1" : "Cloud_2");
    std::unique_ptr<Thing> cloud = game_->scene.instance(*game_, *kind);
    cloud->set_name(game_->utils.create_unique_name(cloud->name()));
    cloud->position = {game_->world.MinPos->position.x + 400.0,
                       static_cast<double>(random_.randi_range(0, static_cast<std::int64_t>(GROUND_POS)))};
    if (engine::Sprite* sprite = cloud->sprite()) sprite->flip_h = random_.randi_range(0, 1) == 0;
    game_->tree.add_deferred(*clouds_, std::move(cloud));
}

void Sky::_set_sky_color() { color_->gradient = gradient_at(game_->data.datetime()); }

void Sky::_set_star() {
    const double alpha = star_alpha_at(game_->data.datetime());
    for (const auto& child : stars_->children()) {
        if (auto* star = dynamic_cast<engine::CanvasItem*>(child.get())) star->modulate.a = alpha;
    }
}

}  // namespace sprout::game
