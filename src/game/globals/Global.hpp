#pragma once
// Sound cues: one player per cue. A cue restarts its sound when asked again
// while it plays, so each cue has one voice; different cues overlap.

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Platform.hpp"

namespace sprout::game {

struct GlobalState;

struct SoundPlayer {
    std::string_view cue;     // the name output_sound takes
    std::string_view player;  // the player's own name
    bool playing = false;
};

class Global {
public:
    Global(engine::AudioOut& audio, GlobalState& state);

    void output_sound(std::string_view cue);
    // Clears the playing flag of every player whose sound has ended.
    void poll_finished();

    const std::array<SoundPlayer, 11>& players() const { return players_; }
    const SoundPlayer* player(std::string_view cue) const;
    // The cues started since the last call, in order (the driver's dump):
    // the latest kPlayedKept of them, so a long game nobody asks keeps few.
    std::vector<std::string> take_played();
    static constexpr std::size_t kPlayedKept = 4096;
    // The ambience plays through it directly: it is no cue of the world.
    engine::AudioOut& audio() const { return *audio_; }

private:
    engine::AudioOut* audio_;
    GlobalState* state_;
    std::array<SoundPlayer, 11> players_;
    std::deque<std::string> played_;
};

}  // namespace sprout::game
