#pragma once
// The times of a run's frames, and what a player would feel of them: the
// median, the 99th percentile and the worst.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sprout::app {

struct FrameSummary {
    std::size_t frames = 0;
    double median = 0.0, p99 = 0.0, worst = 0.0;  // seconds
};

class FrameStats {
public:
    void add(double seconds) { times_.push_back(seconds); }
    // Nearest-rank percentiles; none before the first frame.
    std::optional<FrameSummary> summary() const;
    // One line in milliseconds, for the end of the run.
    std::string report() const;

private:
    std::vector<double> times_;
};

}  // namespace sprout::app
