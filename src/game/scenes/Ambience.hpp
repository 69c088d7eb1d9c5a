#pragma once
// The ambience: a quiet loop under the cues that follows the time of day,
// birds and wind by day, crickets and wind at night, and is silent while
// the settings' sound switch is off. It is no cue of the world, so it is
// not among the sounds a dump lists.

#include <string_view>

#include "engine/Node.hpp"

namespace sprout::game {

class Game;

// Day from 05:00 to 19:00, in game minutes of the day.
inline constexpr double kAmbienceDayFrom = 5 * 60;
inline constexpr double kAmbienceDayTo = 19 * 60;

// The loop that should play: empty while the sound is off.
std::string_view ambience_for(bool sound_on, double datetime);

class Ambience : public engine::Node {
public:
    explicit Ambience(Game& game) : Node("Ambience"), game_(&game) {}
    ~Ambience() override;
    std::string_view playing() const { return playing_; }

protected:
    void _ready() override;
    void _real_time_process(double real_dt) override;

private:
    Game* game_;
    std::string_view playing_;
};

}  // namespace sprout::game
