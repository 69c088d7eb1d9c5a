#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "Synth.hpp"

namespace sfxgen {

struct Cue {
  std::string_view name;  // the file is <name>.wav; the game plays it by this name
  std::span<const Voice> voices;
};

std::span<const Cue> cues();
const Cue* findCue(std::string_view name);

std::vector<std::int16_t> renderCue(const Cue& cue);

}  // namespace sfxgen
