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
    remaining_ticks_ = wait_ticks_;
}

double Timer::time_left() const {
    if (!running_) return 0.0;
    return static_cast<double>(remaining_ticks_) / kTicksPerSecond;
}

void Timer::_enter_tree() { tree()->timers().add(*this); }
void Timer::_exit_tree() { tree()->timers().remove(*this); }
void Timer::_ready() {
    if (autostart) start();
}

void Timer::count_down(int ticks) {
    remaining_ticks_ -= ticks;
    while (running_ && remaining_ticks_ <= 0) {
        const std::uint32_t starts_before = starts_;
        if (one_shot) running_ = false;
        timeout.emit();
        // A handler that restarted or stopped us has said what comes next.
        if (starts_ != starts_before || !running_ || slot_ < 0) return;
        remaining_ticks_ += wait_ticks_;
    }
}

}  // namespace sprout::engine
