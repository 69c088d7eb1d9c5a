#pragma once
// When the tree's timers are due. A timer counts the game ticks of each
// timer pass; rather than counting every timer down each frame, the schedule
// keeps each running timer's due tick in a heap and wakes only the timers
// that are due, in the order they joined the tree, exactly as a pass that
// counted every timer down in that order would:
//   - a timer joined during a pass first counts in the next one;
//   - a timer (re)started during a pass by a timer before it counts this
//     pass's ticks too, and fires in this pass if that is enough; one
//     started by itself or a timer after it counts from the next pass.

#include <cstdint>
#include <vector>

namespace sprout::engine {

class Timer;

class TimerSchedule {
public:
    void add(Timer& timer);
    void remove(Timer& timer);
    // The timer's due tick was set; it may fire once that tick has passed.
    void armed(Timer& timer);
    // The game ticks `timer` has counted so far.
    std::int64_t clock_of(const Timer& timer) const;
    // One pass: the game time is now `now`, `ticks` later than the last.
    void run(std::int64_t now, int ticks);

private:
    struct Entry {
        std::int64_t due;
        std::uint64_t order;  // the timer's join order
        std::uint32_t slot;
        std::uint32_t generation;
        std::uint32_t arm;
    };
    struct Slot {
        Timer* timer = nullptr;
        std::uint32_t generation = 0;
    };
    static bool later(const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
    static bool after(const Entry& a, const Entry& b) { return a.order > b.order; }
    Timer* live(const Entry& e) const;
    bool unvisited(const Timer& timer) const;
    void drop_stale();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<Entry> heap_;   // by due tick, then join order; may hold stale entries
    std::vector<Entry> pass_;   // this pass's due timers, by join order
    std::size_t live_ = 0;
    std::uint64_t joins_ = 0;
    std::int64_t now_ = 0;
    int ticks_ = 0;
    bool in_pass_ = false;
    std::uint64_t cursor_ = 0;     // join order of the timer the pass is at
    std::uint64_t last_join_ = 0;  // the last timer that had joined when the pass began
};

}  // namespace sprout::engine
