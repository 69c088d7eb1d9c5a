#pragma once
// How many creatures, plants and buildings the world holds, sampled every
// game minute for the last three game days: what the population panel
// draws. Kept in memory only; a new run starts an empty history.

#include <array>
#include <cstddef>
#include <vector>

namespace sprout::game {

enum class PopulationFamily { creatures, plants, buildings };
inline constexpr std::size_t kPopulationFamilies = 3;

struct PopulationCounts {
    std::array<int, kPopulationFamilies> of{};
    int operator[](PopulationFamily f) const { return of[static_cast<std::size_t>(f)]; }
    bool operator==(const PopulationCounts&) const = default;
};

class PopulationHistory {
public:
    static constexpr std::size_t kMinutesKept = 3 * 24 * 60;

    void sample(const PopulationCounts& counts);
    std::size_t size() const { return count_; }
    // Oldest first: 0 is the oldest sample kept, size() - 1 the newest.
    const PopulationCounts& at(std::size_t i) const { return ring_[(start_ + i) % kMinutesKept]; }
    // The largest count of any family over the samples kept (0 when none).
    int peak() const;

private:
    std::vector<PopulationCounts> ring_ = std::vector<PopulationCounts>(kMinutesKept);
    std::size_t start_ = 0;
    std::size_t count_ = 0;
};

}  // namespace sprout::game
