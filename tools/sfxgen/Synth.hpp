#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sfxgen {

inline constexpr int kSampleRate = 44100;
// Every cue is scaled so its loudest sample sits here: loud enough to cut
// through, with headroom for the mixer to sum a few cues without clipping.
inline constexpr double kPeakDbfs = -3.0;

enum class Wave : std::uint8_t { Square, Saw, Sine, Triangle, Noise };

// One oscillator with its own envelope, pitch motion and filters. A cue is a
// few of these mixed; every field has a neutral default so presets only name
// what they shape.
struct Voice {
  Wave wave = Wave::Square;
  float start = 0.0f;  // seconds into the cue
  float gain = 1.0f;

  // Envelope, seconds. Punch lifts the start of the sustain and relaxes to 1.
  float attack = 0.002f;
  float sustain = 0.05f;
  float decay = 0.1f;
  float punch = 0.0f;
  float decayCurve = 1.0f;  // exponent on the linear fall; >1 drops fast then lingers

  // Pitch. Slide and its acceleration are in octaves per second (per second).
  float freq = 440.0f;
  float slide = 0.0f;
  float slideAccel = 0.0f;
  float vibratoDepth = 0.0f;  // semitones
  float vibratoRate = 0.0f;   // Hz
  // Arpeggio: semitone offsets played in turn, each arpStep seconds; the last holds.
  std::array<float, 6> arp{};
  int arpNotes = 0;
  float arpStep = 0.0f;

  float duty = 0.5f;       // square only
  float dutySweep = 0.0f;  // per second

  // Filters; a cutoff of 0 leaves the filter out.
  float lowpass = 0.0f;  // Hz
  float lowpassSweep = 0.0f;  // octaves per second
  float resonance = 0.0f;     // 0 (none) .. 0.95
  float highpass = 0.0f;      // Hz

  float tremoloDepth = 0.0f;  // 0..1 of the amplitude
  float tremoloRate = 0.0f;   // Hz

  std::uint32_t seed = 1;  // noise only
};

// Length of a voice in samples, counted from its own start.
int voiceSamples(const Voice& v);

std::vector<float> renderVoice(const Voice& v);

// Mixes voices at their start offsets; the result is as long as the latest one ends.
std::vector<float> mixVoices(std::span<const Voice> voices);

// Turns a raw mix into what ships: no DC, short fades at both ends (none
// for a loop), peak at peakDbfs.
std::vector<std::int16_t> finish(std::span<const float> mix, double peakDbfs = kPeakDbfs, bool fades = true);

}  // namespace sfxgen
