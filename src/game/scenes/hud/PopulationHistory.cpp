/*
 * Fills a fixed ring of samples, then overwrites the oldest, and scans it for the peak.
 */
#include "game/scenes/hud/PopulationHistory.hpp"

#include <algorithm>

namespace sprout::game {

void PopulationHistory::sample(const PopulationCounts& counts) {
    if (count_ < kMinutesKept) {
        ring_[(start_ + count_) % kMinutesKept] = counts;
        ++count_;
        return;
    }
    // Full: the oldest slot takes the newest sample, and the next oldest becomes the start.
    ring_[start_] = counts;
    start_ = (start_ + 1) % kMinutesKept;
}

int PopulationHistory::peak() const {
    int most = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        for (int n : at(i).of) most = std::max(most, n);
    }
    return most;
}

}  // namespace sprout::game
