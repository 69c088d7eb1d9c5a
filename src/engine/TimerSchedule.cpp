#include "engine/TimerSchedule.hpp"

#include "engine/Timer.hpp"

namespace sprout::engine {

void TimerSchedule::add(Timer& timer) {
    timer.slot_ = static_cast<std::int64_t>(timers_.size());
    timers_.push_back(&timer);
}

void TimerSchedule::remove(Timer& timer) {
    if (timer.slot_ < 0) return;
    timers_[static_cast<std::size_t>(timer.slot_)] = nullptr;
    timer.slot_ = -1;
    ++holes_;
    if (!in_pass_ && holes_ > 64 + timers_.size() / 2) compact();
}

void TimerSchedule::compact() {
    std::size_t kept = 0;
    for (Timer* t : timers_) {
        if (!t) continue;
        t->slot_ = static_cast<std::int64_t>(kept);
        timers_[kept++] = t;
    }
    timers_.resize(kept);
    holes_ = 0;
}

void TimerSchedule::run(int ticks) {
    in_pass_ = true;
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Timer* t = timers_[i]; t && t->running_) t->count_down(ticks);
    }
    in_pass_ = false;
    if (holes_ > 64 + timers_.size() / 2) compact();
}

}  // namespace sprout::engine
