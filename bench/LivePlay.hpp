#pragma once
// The game as its window runs it, for the benchmarks: taps queued as a
// player's touches, Game::frame on real time (a slow frame owes catch-up
// steps to the next), the frame drawn and presented by the game's window
// on SDL's software renderer, and what is left of each 1/60 s waited out
// as vsync would.

#include <algorithm>
#include <chrono>
#include <thread>

#include "BenchWorld.hpp"
#include "LiveWindow.hpp"
#include "app/GameView.hpp"
#include "engine/Control.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::bench {

using Clock = std::chrono::steady_clock;

class Live {
public:
    explicit Live(BenchWorld& w) : world_(w) {}

    bool pick(const char* button) {
        game::HUD& hud = *world_.game().world.hud;
        engine::Control* control = hud.control(button);
        if (!control) return false;
        if (control->parent() == &hud.menu_list().content()) hud.menu_list().scroll_into_view(*control);
        if (!control->is_visible_in_tree()) return false;
        const engine::Rect r = control->screen_rect();
        tap({r.x + r.w / 2.0, r.y + r.h / 2.0});
        return true;
    }
    void tap(engine::Vec2 at) {
        engine::InputEvent e;
        e.type = engine::InputType::TouchPress;
        e.position = at;
        world_.game().input_queue.push(e);
        e.type = engine::InputType::TouchRelease;
        world_.game().input_queue.push(e);
    }
    // One frame as the window runs it; its time from the step to the end
    // of the present, in seconds.
    double frame() {
        platform::SdlWindow& window = live_window();
        window.poll(world_.game().input_queue);
        const auto now = Clock::now();
        const double real_dt = started_ ? std::min(std::chrono::duration<double>(now - last_).count(), 0.25) : kFrame;
        started_ = true;
        last_ = now;
        world_.game().frame(real_dt);
        // The steps the game ran, worked out as it works them out.
        owed_ += real_dt;
        const int steps = std::min(static_cast<int>(owed_ / kFrame), kMaxSteps);
        owed_ = steps == kMaxSteps ? 0.0 : owed_ - steps * kFrame;
        steps_ += steps;
        window.present(view_.collect(world_.game(), window.view_width()), view_.camera());
        const auto done = Clock::now();
        // As a window with vsync shows a frame each refresh, what is left of
        // the refresh is waited out; a late frame owes its steps to the next.
        next_ = started_once_ ? next_ + kRefresh : now + kRefresh;
        started_once_ = true;
        if (done < next_) {
            std::this_thread::sleep_until(next_);
        } else {
            next_ = done;
        }
        return std::chrono::duration<double>(done - now).count();
    }
    // The fixed steps run since the last call.
    int steps_run() {
        const int steps = steps_;
        steps_ = 0;
        return steps;
    }

private:
    BenchWorld& world_;
    app::GameView view_;
    static constexpr auto kRefresh = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
    Clock::time_point last_{}, next_{};
    bool started_ = false, started_once_ = false;
    static constexpr int kMaxSteps = 5;  // Game::frame's catch-up at most
    double owed_ = 0.0;
    int steps_ = 0;
};

}  // namespace sprout::bench
