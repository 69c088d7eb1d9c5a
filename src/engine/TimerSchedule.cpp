#include "engine/TimerSchedule.hpp"

#include <algorithm>

#include "engine/Timer.hpp"

namespace sprout::engine {

void TimerSchedule::add(Timer& timer) {
    std::uint32_t slot = 0;
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].timer = &timer;
    timer.slot_ = slot;
    timer.join_order_ = ++joins_;
    ++live_;
    if (!timer.running_) return;
    timer.due_ = clock_of(timer) + timer.remaining_ticks_;
    armed(timer);
}

void TimerSchedule::remove(Timer& timer) {
    if (timer.slot_ < 0) return;
    if (timer.running_) timer.remaining_ticks_ = timer.due_ - clock_of(timer);
    Slot& slot = slots_[static_cast<std::size_t>(timer.slot_)];
    slot.timer = nullptr;
    ++slot.generation;
    free_slots_.push_back(static_cast<std::uint32_t>(timer.slot_));
    timer.slot_ = -1;
    --live_;
}

bool TimerSchedule::unvisited(const Timer& timer) const {
    return in_pass_ && timer.join_order_ > cursor_ && timer.join_order_ <= last_join_;
}

std::int64_t TimerSchedule::clock_of(const Timer& timer) const { return unvisited(timer) ? now_ - ticks_ : now_; }

void TimerSchedule::armed(Timer& timer) {
    const auto slot = static_cast<std::uint32_t>(timer.slot_);
    const Entry e{timer.due_, timer.join_order_, slot, slots_[slot].generation, ++timer.arm_};
    if (unvisited(timer) && timer.due_ <= now_) {
        pass_.push_back(e);
        std::push_heap(pass_.begin(), pass_.end(), after);
        return;
    }
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), later);
    if (heap_.size() > 1024 + 2 * live_) drop_stale();
}

Timer* TimerSchedule::live(const Entry& e) const {
    const Slot& slot = slots_[e.slot];
    if (slot.generation != e.generation) return nullptr;
    Timer* t = slot.timer;
    return t && t->running_ && t->arm_ == e.arm ? t : nullptr;
}

// Timers restarted or stopped leave their old entries behind.
void TimerSchedule::drop_stale() {
    std::erase_if(heap_, [this](const Entry& e) { return live(e) == nullptr; });
    std::make_heap(heap_.begin(), heap_.end(), later);
}

void TimerSchedule::run(std::int64_t now, int ticks) {
    now_ = now;
    ticks_ = ticks;
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        const Entry e = heap_.back();
        heap_.pop_back();
        if (!live(e)) continue;
        pass_.push_back(e);
        std::push_heap(pass_.begin(), pass_.end(), after);
    }
    if (pass_.empty()) return;
    in_pass_ = true;
    cursor_ = 0;
    last_join_ = joins_;
    while (!pass_.empty()) {
        std::pop_heap(pass_.begin(), pass_.end(), after);
        const Entry e = pass_.back();
        pass_.pop_back();
        Timer* t = live(e);
        if (!t) continue;
        cursor_ = e.order;
        t->fire(now);
    }
    in_pass_ = false;
}

}  // namespace sprout::engine
