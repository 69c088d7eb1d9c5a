/*
 * Turns voice descriptions into 16-bit samples. The mixer renders each voice on its own and adds
 * it at its start offset. Within a voice, every sample runs from pitch to oscillator, through the
 * optional filters, then is scaled by envelope, tremolo and gain. Oscillator and filters carry
 * state from one sample to the next, so a voice must be rendered in order with fresh objects. The
 * finishing step then sets the final level, so gains in a mix matter only relative to each other.
 */
#include "Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDt = 1.0 / kSampleRate;
// Sample-and-hold noise redraws this many times per period, so a noise
// voice still has a pitch that slides can move.
constexpr double kNoiseDrawsPerPeriod = 16.0;

int toSamples(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

// PCG32: a fixed, portable sequence, unlike the standard distributions.
class Pcg32 {
 public:
  // The low bit keeps the increment odd, which the generator needs for its full period; the seed
  // picks the sequence.
  explicit Pcg32(std::uint32_t seed) : inc_((std::uint64_t{seed} << 1u) | 1u) {
    next();
    state_ += 0x853c49e6748fea9bULL;
    next();
  }
  std::uint32_t next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined when rot is 0, into a shift of 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  // The top 24 bits map to -1 up to just below 1.
  double bipolar() { return static_cast<double>(next() >> 8u) * (2.0 / 16777216.0) - 1.0; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_;
};

// Softens the steps of square and saw so high notes do not alias into hiss.
double polyBlep(double t, double dt) {
  // Correction for an upward jump of 2 at the phase wrap. It climbs from 0 to 1 in the last dt
  // before the wrap, then from -1 back to 0 in the first dt after, so the edge passes through the
  // middle. The two ranges stay apart while dt is under 0.5.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double envelope(const Voice& v, double t) {
  const double peak = 1.0 + v.punch;
  // A zero attack or sustain fails its test, so neither division sees a zero. With punch 0.6 the
  // level peaks at 1.6, eases to 1 over the sustain, then decays to 0.
  if (t < v.attack) return peak * t / v.attack;
  t -= v.attack;
  if (t < v.sustain) return 1.0 + v.punch * (1.0 - t / v.sustain);
  t -= v.sustain;
  if (v.decay <= 0.0f) return 0.0;
  const double left = std::max(0.0, 1.0 - t / v.decay);
  return std::pow(left, static_cast<double>(v.decayCurve));
}

double arpSemitones(const Voice& v, double t) {
  if (v.arpNotes <= 0 || v.arpStep <= 0.0f) return 0.0;
  // arpNotes must not exceed the size of arp, as it alone bounds the index.
  const int step = std::min(static_cast<int>(t / v.arpStep), v.arpNotes - 1);
  return v.arp[static_cast<std::size_t>(step)];
}

double frequency(const Voice& v, double t) {
  const double vibrato = v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
  // The slide terms are the integral of a changing rate. For freq 290, slide 4 and slideAccel -40,
  // t = 0.1 gives 0.4 - 0.2 = 0.2 octaves, about 333 Hz, and t = 0.2 is back at 290.
  const double octaves = v.slide * t + 0.5 * v.slideAccel * t * t + (arpSemitones(v, t) + vibrato) / 12.0;
  // The upper limit also keeps the oscillator's dt below 0.5, at about 0.45.
  return std::clamp(v.freq * std::exp2(octaves), 10.0, 20000.0);
}

class Oscillator {
 public:
  // held_ draws from rng_, so rng_ must be declared first. The voice is kept by reference and must
  // outlive the oscillator.
  explicit Oscillator(const Voice& v) : v_(v), rng_(v.seed), held_(rng_.bipolar()) {}

  double step(double freq, double t) {
    const double dt = freq * kDt;
    const double out = sample(dt, t);
    // Accumulating phase, rather than computing it from t, keeps the wave continuous while the
    // pitch moves.
    phase_ += dt;
    phase_ -= std::floor(phase_);
    advanceNoise(freq);
    return out;
  }

 private:
  double sample(double dt, double t) const {
    switch (v_.wave) {
      case Wave::Square: return square(dt, t);
      // The saw jumps down at the wrap, hence the minus.
      case Wave::Saw: return 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
      case Wave::Sine: return std::sin(kTwoPi * phase_);
      case Wave::Triangle: return 4.0 * std::abs(phase_ - 0.5) - 1.0;
      case Wave::Noise: return held_;
    }
    return 0.0;
  }

  double square(double dt, double t) const {
    const double duty = std::clamp(v_.duty + v_.dutySweep * t, 0.05, 0.95);
    double out = phase_ < duty ? 1.0 : -1.0;
    out += polyBlep(phase_, dt);
    // Shifts the falling edge at phase duty to 0, where polyBlep expects it: duty 0.25 at phase
    // 0.25 gives 1.0, which wraps to 0.
    out -= polyBlep(std::fmod(phase_ + 1.0 - duty, 1.0), dt);
    return out;
  }

  void advanceNoise(double freq) {
    if (v_.wave != Wave::Noise) return;
    noisePhase_ += freq * kNoiseDrawsPerPeriod * kDt;
    // At 20000 Hz this draws about 7 times per sample, giving white noise; at 180 Hz a value holds
    // for about 15 samples.
    while (noisePhase_ >= 1.0) {
      noisePhase_ -= 1.0;
      held_ = rng_.bipolar();
    }
  }

  const Voice& v_;
  Pcg32 rng_;
  double held_;
  double phase_ = 0.0;
  double noisePhase_ = 0.0;
};

// Topology-preserving state-variable low-pass: stays stable while the cutoff sweeps.
class LowPass {
 public:
  double step(double in, double cutoff, double resonance) {
    // tan runs to infinity at half the sample rate, so the cutoff stops short of it.
    const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 20.0, 0.45 * kSampleRate) * kDt);
    // Damping runs from 2 down to 0.1; at 0 the filter would ring without end.
    const double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return v2;
  }

 private:
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

class HighPass {
 public:
  explicit HighPass(double cutoff) {
    // The cutoff must be above 0. renderVoice passes 1.0 for a voice with no high-pass and then
    // never steps the filter.
    const double rc = 1.0 / (kTwoPi * cutoff);
    a_ = rc / (rc + kDt);
  }
  double step(double in) {
    y_ = a_ * (y_ + in - x_);
    x_ = in;
    return y_;
  }

 private:
  double a_ = 0.0;
  double x_ = 0.0;
  double y_ = 0.0;
};

double tremolo(const Voice& v, double t) {
  // Starts at full level and dips to 1 - tremoloDepth halfway through each period.
  return 1.0 - v.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * v.tremoloRate * t));
}

double fadeWeight(int i, int n, int fadeIn, int fadeOut) {
  const int fromEnd = n - 1 - i;
  double w = 1.0;
  // A fade length of 0 skips its branch, so it never divides by 0. The outermost samples of a fade
  // get weight 0.
  if (i < fadeIn) w *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn);
  if (fromEnd < fadeOut) w *= 0.5 - 0.5 * std::cos(std::numbers::pi * fromEnd / fadeOut);
  return w;
}

}  // namespace

int voiceSamples(const Voice& v) { return toSamples(static_cast<double>(v.attack) + v.sustain + v.decay); }

std::vector<float> renderVoice(const Voice& v) {
  std::vector<float> out(static_cast<std::size_t>(std::max(0, voiceSamples(v))));
  Oscillator osc(v);
  LowPass lowPass;
  HighPass highPass(v.highpass > 0.0f ? v.highpass : 1.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) * kDt;
    double s = osc.step(frequency(v, t), t);
    if (v.lowpass > 0.0f) s = lowPass.step(s, v.lowpass * std::exp2(v.lowpassSweep * t), v.resonance);
    if (v.highpass > 0.0f) s = highPass.step(s);
    // Shaping after the filters makes their ringing die away with the envelope.
    out[i] = static_cast<float>(s * envelope(v, t) * tremolo(v, t) * v.gain);
  }
  return out;
}

std::vector<float> mixVoices(std::span<const Voice> voices) {
  std::size_t length = 0;
  for (const Voice& v : voices)
    length = std::max(length, static_cast<std::size_t>(toSamples(v.start) + voiceSamples(v)));
  std::vector<float> mix(length, 0.0f);
  for (const Voice& v : voices) {
    // Rounded the same way as in the length above, so the voice ends inside the mix.
    const auto offset = static_cast<std::size_t>(toSamples(v.start));
    const std::vector<float> voice = renderVoice(v);
    for (std::size_t i = 0; i < voice.size(); ++i) mix[offset + i] += voice[i];
  }
  return mix;
}

std::vector<std::int16_t> finish(std::span<const float> mix, double peakDbfs, bool fades) {
  const int n = static_cast<int>(mix.size());
  std::vector<std::int16_t> out(mix.size(), 0);
  // The quarter caps keep the two fades of a very short cue from overlapping.
  const int fadeIn = fades ? std::min(n / 4, toSamples(0.002)) : 0;
  const int fadeOut = fades ? std::min(n / 4, toSamples(0.015)) : 0;

  // Removing the mean weighted by the fades leaves the faded result with none.
  double weighted = 0.0;
  double weights = 0.0;
  for (int i = 0; i < n; ++i) {
    const double w = fadeWeight(i, n, fadeIn, fadeOut);
    weighted += w * mix[static_cast<std::size_t>(i)];
    weights += w;
  }
  const double dc = weights > 0.0 ? weighted / weights : 0.0;

  std::vector<double> shaped(mix.size());
  double peak = 0.0;
  for (int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    shaped[at] = fadeWeight(i, n, fadeIn, fadeOut) * (mix[at] - dc);
    peak = std::max(peak, std::abs(shaped[at]));
  }
  // Silence, or an empty mix, stays at zero instead of being divided by its peak.
  if (peak < 1e-12) return out;

  // At -3 dB the loudest sample lands near 23197. A peakDbfs above 0 would not fit 16 bits.
  const double scale = std::pow(10.0, peakDbfs / 20.0) * 32767.0 / peak;
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(shaped[i] * scale));
  return out;
}

}  // namespace sfxgen
