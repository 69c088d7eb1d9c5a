/*
 * Counts down the timers in the tree from one flat list. Joining copies a timer's countdown into a
 * slot and leaving copies it back, which leaves a hole until compact closes the gaps and renumbers
 * the slots.
 */
#include "engine/TimerSchedule.hpp"

#include "engine/Timer.hpp"

namespace sprout::engine {

void TimerSchedule::add(Timer& timer) {
    timer.slot_ = static_cast<std::int64_t>(entries_.size());
    entries_.push_back({&timer, timer.own_});
}

void TimerSchedule::remove(Timer& timer) {
    if (timer.slot_ < 0) return;
    Entry& entry = entries_[static_cast<std::size_t>(timer.slot_)];
    timer.own_ = entry.countdown;
    entry = {nullptr, {}};
    timer.slot_ = -1;
    ++holes_;
    // run walks entries by index, so they must not shift during a pass; it compacts at its end
    // instead. With 200 entries, holes included, the 165th hole triggers it.
    if (!in_pass_ && holes_ > 64 + entries_.size() / 2) compact();
}

void TimerSchedule::compact() {
    std::size_t kept = 0;
    for (const Entry& e : entries_) {
        if (!e.timer) continue;
        e.timer->slot_ = static_cast<std::int64_t>(kept);
        entries_[kept++] = e;
    }
    entries_.resize(kept);
    holes_ = 0;
}

void TimerSchedule::run(int ticks) {
    in_pass_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer::Countdown& c = entries_[i].countdown;
        if (!entries_[i].timer || !c.running) continue;
        c.remaining -= ticks;
        // Firing may add timers, which moves the entries: `c` is not used after.
        if (c.remaining <= 0) entries_[i].timer->fire_while_due();
    }
    in_pass_ = false;
    if (holes_ > 64 + entries_.size() / 2) compact();
}

}  // namespace sprout::engine
