#include "Presets.hpp"

#include <algorithm>
#include <array>

namespace sfxgen {
namespace {

// Fields must appear in declaration order (see Voice); anything left out is neutral.

// A short falling sine with a breath of filtered noise on the front edge.
constexpr Voice kClick[] = {
    {.wave = Wave::Sine, .attack = 0.001f, .sustain = 0.004f, .decay = 0.055f, .decayCurve = 2.5f,
     .freq = 1900.0f, .slide = -6.0f},
    {.wave = Wave::Noise, .gain = 0.25f, .attack = 0.0005f, .sustain = 0.002f, .decay = 0.015f,
     .decayCurve = 2.0f, .freq = 20000.0f, .lowpass = 6000.0f, .highpass = 2000.0f, .seed = 11},
};

// C6 then G6, each ringing on under the next, with a quiet octave for shimmer.
constexpr Voice kClickSave[] = {
    {.wave = Wave::Triangle, .attack = 0.002f, .sustain = 0.01f, .decay = 0.2f, .decayCurve = 1.6f,
     .freq = 1046.5f},
    {.wave = Wave::Sine, .gain = 0.2f, .attack = 0.002f, .sustain = 0.005f, .decay = 0.08f,
     .decayCurve = 2.0f, .freq = 2093.0f},
    {.wave = Wave::Triangle, .start = 0.09f, .attack = 0.004f, .sustain = 0.01f, .decay = 0.196f,
     .decayCurve = 1.6f, .freq = 1568.0f},
    {.wave = Wave::Sine, .start = 0.09f, .gain = 0.2f, .attack = 0.004f, .sustain = 0.005f,
     .decay = 0.1f, .decayCurve = 2.0f, .freq = 3136.0f},
};

// A rising square warbled by fast vibrato, softened by a low-pass.
constexpr Voice kClickUfo[] = {
    {.wave = Wave::Square, .attack = 0.005f, .sustain = 0.12f, .decay = 0.225f, .decayCurve = 1.3f,
     .freq = 620.0f, .slide = 2.0f, .vibratoDepth = 3.0f, .vibratoRate = 18.0f, .duty = 0.3f,
     .dutySweep = 0.5f, .lowpass = 2800.0f, .resonance = 0.3f},
};

// A punchy falling sub-bass with a rumbling bed of dark noise.
constexpr Voice kClickEarthquake[] = {
    {.wave = Wave::Sine, .attack = 0.003f, .sustain = 0.05f, .decay = 0.547f, .punch = 0.6f,
     .decayCurve = 1.8f, .freq = 110.0f, .slide = -1.6f, .highpass = 25.0f},
    {.wave = Wave::Noise, .gain = 0.9f, .attack = 0.01f, .sustain = 0.1f, .decay = 0.49f,
     .decayCurve = 1.4f, .freq = 180.0f, .slide = -0.8f, .lowpass = 320.0f, .resonance = 0.3f,
     .highpass = 30.0f, .tremoloDepth = 0.6f, .tremoloRate = 14.0f, .seed = 23},
};

// Pitch leaps up then falls back; a resonant low-pass gives the square a vowel.
constexpr Voice kHuman[] = {
    {.wave = Wave::Square, .attack = 0.012f, .sustain = 0.06f, .decay = 0.128f, .decayCurve = 1.8f,
     .freq = 290.0f, .slide = 4.0f, .slideAccel = -40.0f, .duty = 0.35f, .lowpass = 1100.0f,
     .resonance = 0.6f, .highpass = 180.0f},
    {.wave = Wave::Sine, .gain = 0.3f, .attack = 0.012f, .sustain = 0.05f, .decay = 0.1f,
     .decayCurve = 1.8f, .freq = 580.0f, .slide = 4.0f, .slideAccel = -40.0f},
};

// An octave up, a gentler onset and a lower, rounder vowel.
constexpr Voice kHumanLady[] = {
    {.wave = Wave::Square, .attack = 0.025f, .sustain = 0.08f, .decay = 0.115f, .decayCurve = 1.5f,
     .freq = 470.0f, .slide = 3.0f, .slideAccel = -27.0f, .vibratoDepth = 0.3f, .vibratoRate = 7.0f,
     .lowpass = 1400.0f, .resonance = 0.45f, .highpass = 250.0f},
    {.wave = Wave::Sine, .gain = 0.4f, .attack = 0.025f, .sustain = 0.08f, .decay = 0.1f,
     .decayCurve = 1.5f, .freq = 470.0f, .slide = 3.0f, .slideAccel = -27.0f, .vibratoDepth = 0.3f,
     .vibratoRate = 7.0f},
};

// A sagging saw through a resonant low-pass, with throaty noise pulsing under it.
constexpr Voice kZombie[] = {
    {.wave = Wave::Saw, .attack = 0.08f, .sustain = 0.3f, .decay = 0.32f, .decayCurve = 1.3f,
     .freq = 86.0f, .slide = -0.5f, .vibratoDepth = 1.0f, .vibratoRate = 5.0f, .lowpass = 520.0f,
     .resonance = 0.5f, .highpass = 40.0f, .tremoloDepth = 0.5f, .tremoloRate = 11.0f},
    {.wave = Wave::Noise, .gain = 0.6f, .attack = 0.1f, .sustain = 0.28f, .decay = 0.32f,
     .decayCurve = 1.2f, .freq = 280.0f, .slide = -0.4f, .lowpass = 650.0f, .resonance = 0.75f,
     .highpass = 120.0f, .tremoloDepth = 0.85f, .tremoloRate = 9.0f, .seed = 37},
};

// A quick upward pop, then a major arpeggio climbing over a fizz of high noise.
constexpr Voice kEffectAdd[] = {
    {.wave = Wave::Sine, .attack = 0.002f, .sustain = 0.01f, .decay = 0.03f, .decayCurve = 1.5f,
     .freq = 320.0f, .slide = 9.0f},
    {.wave = Wave::Square, .start = 0.02f, .gain = 0.5f, .attack = 0.002f, .sustain = 0.15f,
     .decay = 0.128f, .decayCurve = 1.5f, .freq = 784.0f, .arp = {0.0f, 4.0f, 7.0f, 12.0f, 16.0f},
     .arpNotes = 5, .arpStep = 0.045f, .duty = 0.25f, .lowpass = 5000.0f},
    {.wave = Wave::Noise, .start = 0.04f, .gain = 0.12f, .attack = 0.01f, .sustain = 0.05f,
     .decay = 0.2f, .decayCurve = 1.5f, .freq = 20000.0f, .highpass = 5000.0f, .tremoloDepth = 0.9f,
     .tremoloRate = 30.0f, .seed = 41},
};

// Collapsing noise that darkens as it falls, a thud, and a crackle of debris.
constexpr Voice kEffectBuildingDeath[] = {
    {.wave = Wave::Noise, .attack = 0.002f, .sustain = 0.1f, .decay = 0.698f, .punch = 0.8f,
     .decayCurve = 1.5f, .freq = 800.0f, .slide = -2.5f, .lowpass = 4000.0f, .lowpassSweep = -2.0f,
     .tremoloDepth = 0.5f, .tremoloRate = 17.0f, .seed = 53},
    {.wave = Wave::Sine, .gain = 0.8f, .attack = 0.002f, .sustain = 0.04f, .decay = 0.36f,
     .decayCurve = 1.8f, .freq = 90.0f, .slide = -1.5f},
    {.wave = Wave::Noise, .start = 0.15f, .gain = 0.35f, .attack = 0.02f, .sustain = 0.2f,
     .decay = 0.43f, .freq = 3000.0f, .slide = -1.0f, .highpass = 1500.0f, .tremoloDepth = 0.9f,
     .tremoloRate = 23.0f, .seed = 59},
};

// A punched noise burst whose low-pass closes over a long tail, on a sub boom.
constexpr Voice kEffectExplosion[] = {
    {.wave = Wave::Noise, .attack = 0.001f, .sustain = 0.08f, .decay = 1.019f, .punch = 1.0f,
     .decayCurve = 1.6f, .freq = 400.0f, .slide = -1.0f, .lowpass = 2500.0f, .lowpassSweep = -2.5f,
     .resonance = 0.2f, .seed = 67},
    {.wave = Wave::Sine, .gain = 0.8f, .attack = 0.002f, .sustain = 0.05f, .decay = 0.75f,
     .decayCurve = 2.0f, .freq = 70.0f, .slide = -1.0f, .highpass = 20.0f},
};

// Two detuned saws beating as the hum, and a sine sweeping up through it.
constexpr Voice kEffectUfo[] = {
    {.wave = Wave::Saw, .gain = 0.6f, .attack = 0.1f, .sustain = 0.7f, .decay = 0.2f, .freq = 110.0f,
     .lowpass = 900.0f, .resonance = 0.5f, .highpass = 60.0f, .tremoloDepth = 0.3f,
     .tremoloRate = 8.0f},
    {.wave = Wave::Saw, .gain = 0.6f, .attack = 0.1f, .sustain = 0.7f, .decay = 0.2f, .freq = 111.5f,
     .lowpass = 900.0f, .resonance = 0.5f, .highpass = 60.0f},
    {.wave = Wave::Sine, .gain = 0.5f, .attack = 0.15f, .sustain = 0.65f, .decay = 0.2f,
     .freq = 400.0f, .slide = 2.0f, .vibratoDepth = 0.5f, .vibratoRate = 12.0f},
};

// The ambience: eight seconds that loop, quiet under the cues. Each opens
// with its wind bed, whose length is the loop's; the tremolo makes whole
// gusts in those eight seconds, so the seam does not show.
constexpr float kLoop = 8.0f;

constexpr Voice kWind(float gain, float lowpass, std::uint32_t seed) {
  return {.wave = Wave::Noise, .gain = gain, .attack = 0.0f, .sustain = kLoop, .decay = 0.0f, .freq = 20000.0f,
          .lowpass = lowpass, .resonance = 0.2f, .highpass = 90.0f, .tremoloDepth = 0.5f, .tremoloRate = 0.25f,
          .seed = seed};
}

// A bird's chirp: a quick rising sine that falls away.
constexpr Voice kChirp(float start, float freq, float slide) {
  return {.wave = Wave::Sine, .start = start, .gain = 0.35f, .attack = 0.006f, .sustain = 0.03f, .decay = 0.06f,
          .decayCurve = 1.6f, .freq = freq, .slide = slide, .vibratoDepth = 0.8f, .vibratoRate = 40.0f};
}

// A cricket's chirp: a high tone pulsed by a fast tremolo.
constexpr Voice kCricket(float start, float freq) {
  return {.wave = Wave::Sine, .start = start, .gain = 0.18f, .attack = 0.02f, .sustain = 0.25f, .decay = 0.08f,
          .freq = freq, .tremoloDepth = 1.0f, .tremoloRate = 30.0f};
}

constexpr Voice kAmbienceDay[] = {
    kWind(0.6f, 520.0f, 71),
    kChirp(0.60f, 2900.0f, 3.0f),  kChirp(0.74f, 3100.0f, 3.0f),  kChirp(0.88f, 3300.0f, 2.5f),
    kChirp(2.70f, 3600.0f, -2.0f), kChirp(2.95f, 3600.0f, -2.0f), kChirp(4.90f, 2500.0f, 4.0f),
    kChirp(5.05f, 2700.0f, 4.0f),  kChirp(6.40f, 3400.0f, -1.5f), kChirp(6.52f, 3000.0f, 2.0f),
    kChirp(6.64f, 3400.0f, -1.5f),
};

constexpr Voice kAmbienceNight[] = {
    kWind(0.45f, 380.0f, 73),
    kCricket(0.2f, 4400.0f), kCricket(1.2f, 4400.0f), kCricket(2.2f, 4400.0f), kCricket(3.2f, 4400.0f),
    kCricket(4.2f, 4400.0f), kCricket(5.2f, 4400.0f), kCricket(6.2f, 4400.0f), kCricket(7.2f, 4400.0f),
    kCricket(0.7f, 4750.0f), kCricket(2.5f, 4750.0f), kCricket(4.3f, 4750.0f), kCricket(6.1f, 4750.0f),
};

constexpr double kAmbiencePeakDbfs = -20.0;

constexpr std::array kCues = {
    Cue{"click", kClick},
    Cue{"click_save", kClickSave},
    Cue{"click_ufo", kClickUfo},
    Cue{"click_earthquake", kClickEarthquake},
    Cue{"human", kHuman},
    Cue{"human_lady", kHumanLady},
    Cue{"zombie", kZombie},
    Cue{"effect_add", kEffectAdd},
    Cue{"effect_building_death", kEffectBuildingDeath},
    Cue{"effect_explosion", kEffectExplosion},
    Cue{"effect_ufo", kEffectUfo},
    Cue{"ambience_day", kAmbienceDay, kAmbiencePeakDbfs, true},
    Cue{"ambience_night", kAmbienceNight, kAmbiencePeakDbfs, true},
};

}  // namespace

std::span<const Cue> cues() { return kCues; }

const Cue* findCue(std::string_view name) {
  const auto it = std::ranges::find(kCues, name, &Cue::name);
  return it == kCues.end() ? nullptr : &*it;
}

std::vector<std::int16_t> renderCue(const Cue& cue) {
  std::vector<float> mix = mixVoices(cue.voices);
  // A loop is exactly as long as its bed, whatever rings past its end.
  if (cue.loop && !cue.voices.empty()) mix.resize(static_cast<std::size_t>(voiceSamples(cue.voices[0])));
  return finish(mix, cue.peakDbfs, !cue.loop);
}

}  // namespace sfxgen
