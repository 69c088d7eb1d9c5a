#pragma once
// The interface's moments of the day (adverts at 11:00 and midnight, the
// review prompt at 06:40) and the advert after a reset, with the interface
// generator. That generator starts from a fixed seed at every start and is
// never reseeded, so its rolls repeat from run to run; a roll is drawn only
// when its condition holds.

#include <cstdint>
#include <functional>

#include "engine/Random.hpp"

namespace sprout::game {

class Game;

inline constexpr std::uint64_t kInterfaceSeed = 640;

class Moments {
public:
    explicit Moments(Game& game) : game_(&game), generator_(kInterfaceSeed) {}

    // Opens the review pop-up; set by the interface.
    std::function<void()> open_review;

    void advert_moment_1100();
    void advert_moment_midnight();
    void advert_moment_reset();
    void review_moment();

    int draws() const { return draws_; }

private:
    bool android() const;
    // 1 in n: a draw from 0 to n - 1 that comes out 0.
    bool one_in(int n);

    Game* game_;
    engine::Random generator_;
    int draws_ = 0;
};

}  // namespace sprout::game
