/*
 * Stands in for an advertising service with a small state machine: idle, loading, loaded, playing,
 * then idle again. One counter, left_, times both the load and the video, and _process runs it
 * down while processing is on. A show does nothing until a load has finished. What happens is
 * reported to events_ when one is set, and refresh works out from the state and the counter what
 * the player sees.
 */
#include "game/scenes/hud/SimulatedAdvert.hpp"

#include <algorithm>
#include <cmath>

#include "engine/SceneTree.hpp"
#include "game/globals/GlobalTexture.hpp"

namespace sprout::game {

namespace {
constexpr double kScreenW = 480.0;  // the picture's 160 x 90 art pixels, three units each
constexpr double kScreenH = 270.0;
constexpr double kCloseSize = 56.0;  // a touch target of at least 48 units
}  // namespace

void LoopingPicture::draw(engine::DrawContext& ctx) const {
    if (!image) return;
    const engine::ClipData* clip = image.sheet->find_clip(*image.sprite, "Idle");
    // Without a playable clip the still picture is drawn; a zero length would also make the fmod
    // below return NaN.
    if (!clip || clip->key_count == 0 || clip->length <= 0.0f) return ImageRect::draw(ctx);
    // Wraps the time into one loop, then takes key durations off until it goes negative. With keys
    // of 0.2 and 0.3 seconds, 1.25 becomes 0.25 and lands in the second key. If rounding leaves it
    // at zero or above, the last key stands.
    double t = std::fmod(seconds, static_cast<double>(clip->length));
    std::uint16_t shown = 0;
    for (const engine::ClipKey& key : image.sheet->keys_of(*clip)) {
        shown = key.image;
        t -= key.seconds;
        if (t < 0.0) break;
    }
    // Changes a copy, since the sprite entry belongs to the sheet.
    engine::SpriteData one = *image.sprite;
    one.first_image = shown;
    engine::draw_sheet_image(ctx, {image.sheet, &one}, screen_rect(), modulate);
}

SimulatedAdvert::SimulatedAdvert(double view_width, GlobalTexture& textures) : CanvasLayer("AdVideo", 100) {
    backdrop_ = add(std::make_unique<engine::PopupBackground>("AdBackdrop", engine::Vec2{view_width, 600.0},
                                                              engine::Color{0.05, 0.05, 0.08, 1.0}));
    screen_ = add(std::make_unique<LoopingPicture>("AdScreen", engine::Vec2{kScreenW, kScreenH},
                                                      textures.get("video_screen")));
    countdown_ = add(std::make_unique<engine::Label>("AdCountdown", 26.0));
    countdown_->font_color = {1, 1, 1, 1};
    countdown_->align = 0.5;
    close_ = add(std::make_unique<engine::ImageButton>("AdClose", engine::Vec2{kCloseSize, kCloseSize}));
    close_->normal = textures.get("popup_close");
    close_->pressed.connect(id(), [this] { press_close(); });
    // Both calls dereference the child pointers unchecked, so they come after the last add. The
    // refresh also hides the layer, as nothing plays yet.
    fit_view(view_width);
    refresh();
}

void SimulatedAdvert::fit_view(double view_width) {
    backdrop_->size = {view_width, 600.0};
    screen_->position = {(view_width - kScreenW) / 2.0, (600.0 - kScreenH) / 2.0};
    countdown_->position = {view_width / 2.0, screen_->position.y + kScreenH + 14.0};
    close_->position = {view_width - kCloseSize - 16.0, 16.0};
}

engine::Rect SimulatedAdvert::close_rect() const { return close_->screen_rect(); }

void SimulatedAdvert::configure(bool test_mode, std::string_view unit_id) {
    test_mode_ = test_mode;
    unit_ = unit_id;
}

void SimulatedAdvert::load() {
    // A loaded video is kept and a playing one is left alone, but a call during a load starts the
    // delay again.
    if (state_ == State::playing || state_ == State::loaded) return;
    state_ = State::loading;
    left_ = kAdLoadSeconds;
    set_processing(true);
}

void SimulatedAdvert::show() {
    // Like the real service: nothing loaded, nothing to show.
    if (state_ != State::loaded) return;
    state_ = State::playing;
    left_ = kAdVideoSeconds;
    screen_->seconds = 0.0;
    set_processing(true);
    refresh();
    if (events_) events_->_on_ad_opened();
}

bool SimulatedAdvert::press_close() {
    if (!close_shown()) return false;
    play_reward();
    play_closed();
    return true;
}

void SimulatedAdvert::finish_load() {
    if (state_ != State::loading) return;
    state_ = State::loaded;
    set_processing(false);
}

void SimulatedAdvert::fail_load(int code) {
    if (state_ == State::loading) {
        state_ = State::idle;
        set_processing(false);
    }
    // Reported even when no load was running; only the state change depends on that.
    if (events_) events_->_on_ad_failed_to_load(code);
}

void SimulatedAdvert::play_reward() {
    if (events_) events_->_on_ad_rewarded("coins", 1);
}

void SimulatedAdvert::play_closed() {
    // The state goes back to idle before the event, so a handler that calls load at once is not
    // turned away as still playing.
    if (state_ == State::playing) {
        state_ = State::idle;
        set_processing(false);
        refresh();
    }
    if (events_) events_->_on_ad_closed();
}

void SimulatedAdvert::_process(double dt) {
    const int scale = tree() ? tree()->time_scale() : 1;
    // Undoes the time scale: at scale 4, a dt of 0.064 counts as 0.016 seconds.
    const double real = dt / std::max(scale, 1);
    left_ -= real;
    screen_->seconds += real;
    if (state_ == State::loading && left_ <= 0.0) finish_load();
    if (state_ == State::playing) refresh();
}

void SimulatedAdvert::refresh() {
    visible = playing();
    close_->visible = close_shown();
    countdown_->visible = playing() && !close_shown();
    // Whole seconds left; a hair under a whole number still shows it.
    countdown_->text = std::to_string(static_cast<int>(std::ceil(std::max(left_ - 1e-6, 0.0))));
}

}  // namespace sprout::game
