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

Timer::Countdown& Timer::countdown() { return slot_ >= 0 ? tree()->timers().countdown_of(*this) : own_; }
const Timer::Countdown& Timer::countdown() const {
    return slot_ >= 0 ? tree()->timers().countdown_of(*this) : own_;
}

void Timer::start(double seconds) {
    if (seconds > 0.0) set_wait_time(seconds);
    ++starts_;
    countdown() = {wait_ticks_, true};
}

double Timer::time_left() const {
    const Countdown& c = countdown();
    return c.running ? static_cast<double>(c.remaining) / kTicksPerSecond : 0.0;
}

void Timer::_enter_tree() { tree()->timers().add(*this); }
void Timer::_exit_tree() { tree()->timers().remove(*this); }
void Timer::_ready() {
    if (autostart) start();
}

// The countdown is looked up again after each firing: handlers may add
// timers to the schedule, which moves its entries.
void Timer::fire_while_due() {
    while (countdown().running && countdown().remaining <= 0) {
        const std::uint32_t starts_before = starts_;
        if (one_shot) countdown().running = false;
        timeout.emit();
        // A handler that restarted or stopped us has said what comes next.
        if (starts_ != starts_before || slot_ < 0 || !countdown().running) return;
        countdown().remaining += wait_ticks_;
    }
}

}  // namespace sprout::engine
