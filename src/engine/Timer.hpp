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
    void stop() { running_ = false; }
    bool is_running() const { return running_; }
    bool is_stopped() const { return !running_; }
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
    // Fires while due, unless a handler said otherwise.
    void count_down(int ticks);

    double wait_time_;
    std::int64_t wait_ticks_;
    std::int64_t remaining_ticks_ = 0;  // counted only in a tree
    std::uint32_t starts_ = 0;
    std::int64_t slot_ = -1;  // in the tree's schedule while in the tree
    bool running_ = false;
};

std::int64_t seconds_to_ticks(double seconds);

}  // namespace sprout::engine
