#pragma once
// A game-time timer node. It repeats until stopped (unless one_shot) and
// counts whole ticks of 1/60 s of game time. start(0) keeps the duration it
// was last started with.

#include <cstdint>

#include "engine/Node.hpp"
#include "engine/Signal.hpp"

namespace sprout::engine {

class Timer : public Node {
public:
    explicit Timer(std::string name = "Timer", double wait_time = 1.0);

    void start(double seconds = 0.0);
    void stop() { countdown().running = false; }
    bool is_running() const { return countdown().running; }
    bool is_stopped() const { return !countdown().running; }
    double wait_time() const { return wait_time_; }
    void set_wait_time(double seconds);
    double time_left() const;
    bool one_shot = false;
    // Starts by itself when it joins the tree.
    bool autostart = false;

    Signal<> timeout;

protected:
    void _enter_tree() override;
    void _exit_tree() override;
    void _ready() override;

private:
    friend class TimerSchedule;
    struct Countdown {
        std::int64_t remaining = 0;  // ticks; counted only in a tree
        bool running = false;
    };
    // In the tree the schedule keeps it, so its pass reads flat memory.
    Countdown& countdown();
    const Countdown& countdown() const;
    // Fires while due, unless a handler said otherwise.
    void fire_while_due();

    double wait_time_;
    std::int64_t wait_ticks_;
    Countdown own_;           // while out of the tree
    std::int64_t slot_ = -1;  // in the tree's schedule while in the tree
    std::uint32_t starts_ = 0;
};

std::int64_t seconds_to_ticks(double seconds);

}  // namespace sprout::engine
