/*
 * Sorts a copy of the frame times and reads the percentiles from it by rank, leaving the recorded
 * order alone; report() turns the result into text.
 */
#include "app/FrameStats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sprout::app {

std::optional<FrameSummary> FrameStats::summary() const {
    if (times_.empty()) return std::nullopt;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = [&](double fraction) {
        const auto n = static_cast<double>(sorted.size());
        // Ranks count from 1 and indexes from 0: of 10 frames, 0.5 gives rank 5 and index 4, and
        // 0.99 gives 9.9, rounded up to rank 10 and index 9.
        const auto at = static_cast<std::size_t>(std::max(std::ceil(fraction * n), 1.0)) - 1;
        return sorted[std::min(at, sorted.size() - 1)];
    };
    return FrameSummary{sorted.size(), rank(0.5), rank(0.99), sorted.back()};
}

std::string FrameStats::report() const {
    const std::optional<FrameSummary> s = summary();
    if (!s) return "frames: none";
    char line[128];
    std::snprintf(line, sizeof line, "frames: %zu, median %.2f ms, p99 %.2f ms, worst %.2f ms", s->frames,
                  s->median * 1000.0, s->p99 * 1000.0, s->worst * 1000.0);
    return line;
}

}  // namespace sprout::app
