/*
 * Keeps a fixed table of cues, starts the requested ones on the audio output and records them. A
 * player's flag is raised by output_sound and lowered by poll_finished, which must be called for
 * ended sounds to show as ended.
 */
#include "game/globals/Global.hpp"

#include <iterator>

#include "game/globals/GlobalState.hpp"

namespace sprout::game {

Global::Global(engine::AudioOut& audio, GlobalState& state)
    : audio_(&audio),
      state_(&state),
      players_{{
          {"click", "Sound_Click"},
          {"click_save", "Sound_Click_Save"},
          {"click_ufo", "Sound_Click_UFO"},
          {"click_earthquake", "Sound_Click_Earthquake"},
          {"human", "Sound_Human"},
          {"human_lady", "Sound_HumanLady"},
          {"zombie", "Sound_Zombie"},
          {"effect_add", "Sound_Effect_Add"},
          {"effect_building_death", "Sound_Effect_Building_Death"},
          {"effect_explosion", "Sound_Effect_Explosion"},
          {"effect_ufo", "Sound_Effect_UFO"},
      }} {}

void Global::output_sound(std::string_view cue) {
    // With sound off, a cue is neither played nor recorded. A cue missing from the table is
    // ignored as well.
    if (!state_->isSound) return;
    for (auto& p : players_) {
        if (p.cue != cue) continue;
        p.playing = true;
        audio_->play(p.cue);
        // Dropping the oldest entry before adding keeps the record within kPlayedKept.
        if (played_.size() == kPlayedKept) played_.pop_front();
        played_.emplace_back(p.cue);
        return;
    }
}

void Global::poll_finished() {
    for (const std::string& cue : audio_->take_finished()) {
        for (auto& p : players_) {
            if (p.cue == cue) p.playing = false;
        }
    }
}

const SoundPlayer* Global::player(std::string_view cue) const {
    for (const auto& p : players_) {
        if (p.cue == cue) return &p;
    }
    return nullptr;
}

std::vector<std::string> Global::take_played() {
    std::vector<std::string> out(std::make_move_iterator(played_.begin()), std::make_move_iterator(played_.end()));
    // Moving the strings out leaves their entries in the deque, so it still has to be emptied.
    played_.clear();
    return out;
}

}  // namespace sprout::game
