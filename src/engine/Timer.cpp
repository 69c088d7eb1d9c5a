#include "engine/Timer.hpp"

#include <cmath>

#include "engine/SceneTree.hpp"

namespace sprout::engine {

std::int64_t seconds_to_ticks(double seconds) {
    if (!(seconds > 0.0)) return 1;
    const double ticks = std::round(seconds * kTicksPerSecond);
    if (ticks < 1.0) return 1;
    if (!(ticks < 4.0e15)) return static_cast<std::int64_t>(4.0e15);  // ~2 million years: effectively never
    return static_cast<std::int64_t>(ticks);
}

Timer::Timer(std::string name, double wait_time)
    : Node(std::move(name)), wait_time_(wait_time), wait_ticks_(seconds_to_ticks(wait_time)) {}

void Timer::set_wait_time(double seconds) {
    wait_time_ = seconds;
    wait_ticks_ = seconds_to_ticks(seconds);
}

void Timer::start(double seconds) {
    if (seconds > 0.0) set_wait_time(seconds);
    running_ = true;
    ++starts_;
    if (!scheduled()) {
        remaining_ticks_ = wait_ticks_;
        return;
    }
    TimerSchedule& schedule = tree()->timers();
    due_ = schedule.clock_of(*this) + wait_ticks_;
    schedule.armed(*this);
}

double Timer::time_left() const {
    if (!running_) return 0.0;
    const std::int64_t left = scheduled() ? due_ - tree()->timers().clock_of(*this) : remaining_ticks_;
    return static_cast<double>(left) / kTicksPerSecond;
}

void Timer::_enter_tree() { tree()->timers().add(*this); }
void Timer::_exit_tree() { tree()->timers().remove(*this); }
void Timer::_ready() {
    if (autostart) start();
}

void Timer::fire(std::int64_t now) {
    while (running_ && due_ <= now) {
        const std::uint32_t starts_before = starts_;
        if (one_shot) running_ = false;
        timeout.emit();
        // A handler that restarted or stopped us has said what comes next.
        if (starts_ != starts_before || !running_ || !scheduled()) return;
        due_ += wait_ticks_;
    }
    if (running_) tree()->timers().armed(*this);
}

}  // namespace sprout::engine
