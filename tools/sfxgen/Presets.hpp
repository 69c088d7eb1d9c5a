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
  // The ambience plays under everything, quietly, and loops: its ends are
  // not faded, so the loop has no dip at its seam.
  double peakDbfs = kPeakDbfs;
  bool loop = false;
};

std::span<const Cue> cues();
const Cue* findCue(std::string_view name);

std::vector<std::int16_t> renderCue(const Cue& cue);

}  // namespace sfxgen
