#pragma once
// The tree's timers in the order they joined it. Each pass counts every
// running timer down by the pass's game ticks, in that order, and fires the
// ones that are due:
//   - a timer joined during a pass first counts in the next one;
//   - a timer (re)started during a pass by a timer before it counts this
//     pass's ticks too, and fires in this pass if that is enough; one
//     started by itself or a timer after it counts from the next pass.

#include <cstdint>
#include <vector>

#include "engine/Timer.hpp"

namespace sprout::engine {

class TimerSchedule {
public:
    void add(Timer& timer);
    void remove(Timer& timer);
    // One pass of `ticks` game ticks.
    void run(int ticks);
    Timer::Countdown& countdown_of(const Timer& timer) {
        return entries_[static_cast<std::size_t>(timer.slot_)].countdown;
    }

private:
    void compact();

    struct Entry {
        Timer* timer;  // null where one left
        Timer::Countdown countdown;
    };
    std::vector<Entry> entries_;  // in join order
    std::size_t holes_ = 0;
    bool in_pass_ = false;
};

}  // namespace sprout::engine
