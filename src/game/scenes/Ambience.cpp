/*
 * Keeps one looping sound in step with the sound switch and the game clock: each drawn frame works
 * out the wanted loop, and the audio is touched only when that differs from the one playing.
 */
#include "game/scenes/Ambience.hpp"

#include "game/Game.hpp"

namespace sprout::game {

std::string_view ambience_for(bool sound_on, double datetime) {
    if (!sound_on) return {};
    // Half-open: minute 300 is already day, minute 1140 already night.
    const bool day = datetime >= kAmbienceDayFrom && datetime < kAmbienceDayTo;
    return day ? "ambience_day" : "ambience_night";
}

Ambience::~Ambience() {
    if (!playing_.empty()) game_->global.audio().stop(playing_);
}

void Ambience::_ready() { set_real_time_processing(true); }

// Asked each drawn frame: the switch and the clock change at any moment.
void Ambience::_real_time_process(double /*real_dt*/) {
    const std::string_view wanted = ambience_for(game_->state.isSound, game_->data.datetime());
    if (wanted == playing_) return;
    engine::AudioOut& audio = game_->global.audio();
    if (!playing_.empty()) audio.stop(playing_);
    if (!wanted.empty()) audio.play_loop(wanted);
    // ambience_for returns views of string literals, so the view can be kept.
    playing_ = wanted;
}

}  // namespace sprout::game
