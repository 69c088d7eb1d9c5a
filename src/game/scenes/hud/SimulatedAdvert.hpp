#pragma once
// The advertising service on desktop, when the game runs as Android: a load
// succeeds after a short delay, and a shown video is a full-screen countdown
// whose close button appears at its end. Closing after the end earns the
// reward first. It counts real time, whatever the time scale. The driver can
// end a load, fail one, or play any event.

#include <string>

#include "engine/AdService.hpp"
#include "engine/CanvasItem.hpp"
#include "engine/Control.hpp"
#include "engine/Widgets.hpp"

namespace sprout::game {

inline constexpr double kAdLoadSeconds = 1.0;
inline constexpr double kAdVideoSeconds = 5.0;

class GlobalTexture;

// The video's picture: its sheet entry's Idle clip, played by the real time it is given.
class LoopingPicture final : public engine::ImageRect {
public:
    using ImageRect::ImageRect;
    double seconds = 0.0;
    void draw(engine::DrawContext& ctx) const override;
};

class SimulatedAdvert final : public engine::CanvasLayer, public engine::AdService {
public:
    SimulatedAdvert(double view_width, GlobalTexture& textures);

    void set_events(engine::AdEvents* events) override { events_ = events; }
    void configure(bool test_mode, std::string_view unit_id) override;
    void load() override;
    void show() override;

    enum class State { idle, loading, loaded, playing };
    State state() const { return state_; }
    bool playing() const { return state_ == State::playing; }
    bool close_shown() const { return playing() && left_ <= 0.0; }
    double seconds_left() const { return left_; }
    bool test_mode() const { return test_mode_; }
    const std::string& unit_id() const { return unit_; }

    // The close button; it takes presses only once the countdown is over.
    bool press_close();
    // The driver's events, played as the service would.
    void finish_load();
    void fail_load(int code);
    void play_reward();
    void play_closed();

    void fit_view(double view_width);
    // The close button's rectangle, in view units.
    engine::Rect close_rect() const;

protected:
    void _process(double dt) override;

private:
    void refresh();

    engine::AdEvents* events_ = nullptr;
    State state_ = State::idle;
    double left_ = 0.0;  // of the load or of the video
    bool test_mode_ = false;
    std::string unit_;
    engine::PopupBackground* backdrop_ = nullptr;  // takes every touch while it plays
    LoopingPicture* screen_ = nullptr;
    engine::Label* countdown_ = nullptr;
    engine::ImageButton* close_ = nullptr;
};

}  // namespace sprout::game
