/*
 * Supplies the time of day and seed readings, from the device or from a frame counter that moves
 * when told. SteppedClock keeps one count of 1/60 s frames since midnight: the constructor sets
 * it, advance_frames moves it round the day, and both readings derive from it.
 */
#include "engine/Clock.hpp"

#include <chrono>
#include <ctime>

namespace sprout::engine {

namespace {
constexpr std::int64_t kFramesPerDay = 24LL * 3600LL * 60LL;
}

LocalTime SystemClock::local_time() const {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return {parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::uint64_t SystemClock::seed_reading() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

SteppedClock::SteppedClock(LocalTime start)
    : frames_since_midnight_((static_cast<std::int64_t>(start.hour) * 3600 + start.minute * 60 + start.second) * 60) {}

LocalTime SteppedClock::local_time() const {
    // Whole seconds, rounded down: 5,000,000 frames give 83,333 s, which reads 23:08:53.
    const std::int64_t seconds = (frames_since_midnight_ % kFramesPerDay) / 60;
    return {static_cast<int>(seconds / 3600), static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60)};
}

std::uint64_t SteppedClock::seed_reading() {
    return static_cast<std::uint64_t>(frames_since_midnight_) * 1000003ULL + ++readings_;
}

void SteppedClock::advance_frames(std::int64_t frames) {
    frames_since_midnight_ = (frames_since_midnight_ + frames) % kFramesPerDay;
}

}  // namespace sprout::engine
