#pragma once
// The wall clock is injected so names and seeds are reproducible in tests
// and in the automation driver.

#include <cstdint>

namespace sprout::engine {

struct LocalTime {
    int hour = 0;    // 0-23
    int minute = 0;  // 0-59
    int second = 0;  // 0-59
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual LocalTime local_time() const = 0;
    // A reading that changes between two calls in one frame, for seeding.
    virtual std::uint64_t seed_reading() = 0;
    // The game ran this many fixed steps of 1/60 s: a clock of its own time follows.
    virtual void frames_passed(std::int64_t /*frames*/) {}
};

// The device's clock.
class SystemClock final : public WallClock {
public:
    LocalTime local_time() const override;
    std::uint64_t seed_reading() override;
};

// A clock that starts at a set time of day and moves only when told: the
// driver advances it by 1/60 s per frame. Seed readings count up, so two
// readings are never equal.
class SteppedClock final : public WallClock {
public:
    explicit SteppedClock(LocalTime start);
    LocalTime local_time() const override;
    std::uint64_t seed_reading() override;
    void advance_frames(std::int64_t frames);
    void frames_passed(std::int64_t frames) override { advance_frames(frames); }

private:
    std::int64_t frames_since_midnight_;  // 60 per second
    std::uint64_t readings_ = 0;
};

}  // namespace sprout::engine
