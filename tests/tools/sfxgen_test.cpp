/*
 * Checks the sound generator from single voices up to the shipped cues. Voices are rendered to
 * float samples and measured by zero crossings for pitch and by RMS for level, so the tests state
 * what is heard rather than exact waveforms. Further tests cover finish, which turns floats into
 * 16-bit samples, and encodeWav, which wraps those in a file. The cue tests then run the whole
 * chain over a table of names and lengths, with the looping ambience kept apart because it follows
 * different rules for level and fades.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "Presets.hpp"
#include "Synth.hpp"
#include "Wav.hpp"

namespace {

using sfxgen::kSampleRate;
using sfxgen::Voice;
using sfxgen::Wave;

// Rounds rather than truncates, so a product that lands a hair under a whole count does not lose a
// sample.
std::size_t samplesAt(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

// Pitch as upward zero crossings per second inside [from, to) seconds.
double pitchIn(std::span<const float> s, double from, double to) {
  // A cycle has one upward crossing. The loop starts one sample in because it looks back at i - 1,
  // and s must reach as far as `to`. Counts are whole, so a 0.1 s window reads in steps of 10 Hz.
  int crossings = 0;
  for (std::size_t i = samplesAt(from) + 1; i < samplesAt(to); ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
  return crossings / (to - from);
}

// Needs at least one sample, since an empty span would divide zero by zero.
double rms(std::span<const float> s) {
  const double sum = std::accumulate(s.begin(), s.end(), 0.0, [](double a, float x) { return a + double{x} * x; });
  return std::sqrt(sum / static_cast<double>(s.size()));
}

// Little-endian, as WAV stores its numbers: 44 ac 00 00 reads as 0xac44 = 44100. The top byte is
// widened first because it would otherwise be shifted as a signed int, where 0x80 and above reach
// the sign bit.
std::uint32_t readU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8u) | (b[at + 2] << 16u) | (std::uint32_t{b[at + 3]} << 24u);
}
std::uint16_t readU16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8u));
}
std::string readTag(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// Without attack or decay the voice lasts exactly one second, so the crossings in the whole render
// equal its frequency in Hz.
Voice held(Wave wave, float freq) {
  return {.wave = wave, .attack = 0.0f, .sustain = 1.0f, .decay = 0.0f, .freq = freq};
}

// ---- oscillators, pitch motion, filters ----

TEST(SfxSynth, EachWaveSoundsAtItsFrequency) {
  struct Case { Wave wave; float freq; };
  for (const Case c : {Case{Wave::Sine, 441.0f}, Case{Wave::Square, 220.5f}, Case{Wave::Saw, 1000.0f},
                       Case{Wave::Triangle, 300.0f}}) {
    SCOPED_TRACE(c.freq);
    const std::vector<float> s = sfxgen::renderVoice(held(c.wave, c.freq));
    ASSERT_EQ(s.size(), samplesAt(1.0));
    EXPECT_NEAR(pitchIn(s, 0.0, 1.0), c.freq, 2.0);
  }
}

TEST(SfxSynth, PitchFollowsSlideAccelerationAndArpeggio) {
  Voice slide = held(Wave::Sine, 200.0f);
  slide.slide = 1.0f;
  Voice arch = held(Wave::Sine, 200.0f);  // rises until 0.5 s, then falls back
  // The offset in octaves is 2t - 2t * t: it peaks at 0.5 when t = 0.5 and is down to 0.095 at t =
  // 0.95, the middle of the last window.
  arch.slide = 2.0f;
  arch.slideAccel = -4.0f;
  Voice arp = held(Wave::Sine, 200.0f);
  // Steps are in semitones, so 12 doubles 200 Hz to 400. The second note must last to the end:
  // wrapping to the first at 0.8 s would pull the reading down to about 333 Hz.
  arp.arp = {0.0f, 12.0f, 7.0f};
  arp.arpNotes = 2;  // the 7 is past the count and must never play
  arp.arpStep = 0.4f;

  struct Case { const char* name; Voice voice; double from, to, hz; };
  // For slides, hz is the pitch at the middle of the window: 200 * 2^0.05 = 207 for the first 0.1
  // s. A count of 20 or 21 there reads as 200 or 210, both within the 4% allowed below.
  const Case cases[] = {
      {"slide start", slide, 0.0, 0.1, 200.0 * std::exp2(0.05)},
      {"slide end", slide, 0.9, 1.0, 200.0 * std::exp2(0.95)},
      {"arch top", arch, 0.45, 0.55, 200.0 * std::exp2(0.5)},
      {"arch end", arch, 0.9, 1.0, 200.0 * std::exp2(0.095)},
      {"arp first", arp, 0.0, 0.4, 200.0},
      {"arp second holds", arp, 0.4, 1.0, 400.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> s = sfxgen::renderVoice(c.voice);
    EXPECT_NEAR(pitchIn(s, c.from, c.to), c.hz, c.hz * 0.04);
  }
}

TEST(SfxSynth, FiltersPassAndStopTheRightBands) {
  Voice white = held(Wave::Noise, 20000.0f);
  Voice dark = white;
  dark.lowpass = 500.0f;
  Voice lowSine = held(Wave::Sine, 60.0f);
  Voice lowSineCut = lowSine;
  lowSineCut.highpass = 2000.0f;
  Voice midSine = held(Wave::Sine, 200.0f);
  Voice midSineOpen = midSine;
  midSineOpen.lowpass = 8000.0f;

  const auto w = sfxgen::renderVoice(white);
  const auto d = sfxgen::renderVoice(dark);
  // Noise has no pitch, but its crossing rate falls as the high frequencies go, so it serves as a
  // measure of brightness.
  EXPECT_LT(pitchIn(d, 0.0, 1.0), 0.25 * pitchIn(w, 0.0, 1.0));

  EXPECT_LT(rms(sfxgen::renderVoice(lowSineCut)), 0.1 * rms(sfxgen::renderVoice(lowSine)));
  EXPECT_GT(rms(sfxgen::renderVoice(midSineOpen)), 0.9 * rms(sfxgen::renderVoice(midSine)));
}

TEST(SfxSynth, NoiseIsFixedBySeed) {
  Voice a = held(Wave::Noise, 20000.0f);
  Voice b = a;
  b.seed = a.seed + 1;
  EXPECT_EQ(sfxgen::renderVoice(a), sfxgen::renderVoice(a));
  EXPECT_NE(sfxgen::renderVoice(a), sfxgen::renderVoice(b));
}

// A 10 Hz square is ±1 between its edges (every 0.05 s), so there its
// magnitude reads out the envelope.
TEST(SfxSynth, EnvelopeShapesAttackPunchAndCurvedDecay) {
  const Voice v{.wave = Wave::Square, .attack = 0.1f, .sustain = 0.2f, .decay = 0.2f, .punch = 0.5f,
                .decayCurve = 2.0f, .freq = 10.0f};
  const std::vector<float> s = sfxgen::renderVoice(v);
  ASSERT_EQ(s.size(), static_cast<std::size_t>(sfxgen::voiceSamples(v)));
  ASSERT_EQ(s.size(), samplesAt(0.5));
  // The points lie midway between edges. Punch lifts the attack's peak to 1.5, so 0.025 s gives
  // 0.25 * 1.5 = 0.375. It then fades over the sustain: at 0.125 s, 1 + 0.5 * 0.875 = 1.4375. The
  // decay is a squared ramp: at 0.325 s an eighth has passed, so 0.875 * 0.875 = 0.765625.
  struct Point { double t, level; };
  for (const Point p : {Point{0.025, 0.375}, Point{0.075, 1.125}, Point{0.125, 1.4375},
                        Point{0.275, 1.0625}, Point{0.325, 0.765625}, Point{0.425, 0.140625}}) {
    SCOPED_TRACE(p.t);
    EXPECT_NEAR(std::abs(s[samplesAt(p.t)]), p.level, 0.01);
  }
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_LT(std::abs(s.back()), 0.01f);
}

TEST(SfxSynth, MixPlacesVoicesAtTheirStart) {
  const Voice early{.wave = Wave::Sine, .attack = 0.0f, .sustain = 0.1f, .decay = 0.0f};
  const Voice late{.wave = Wave::Sine, .start = 0.25f, .attack = 0.0f, .sustain = 0.2f, .decay = 0.0f};
  const Voice both[] = {early, late};
  const std::vector<float> mix = sfxgen::mixVoices(both);
  ASSERT_EQ(mix.size(), samplesAt(0.45));
  // The second argument of subspan is a count, not an end: 0.15 s from 0.1 reaches 0.25, where the
  // late voice starts.
  const auto gap = std::span(mix).subspan(samplesAt(0.1), samplesAt(0.15));
  EXPECT_TRUE(std::ranges::all_of(gap, [](float x) { return x == 0.0f; }));
  EXPECT_GT(rms(std::span(mix).subspan(samplesAt(0.3), samplesAt(0.1))), 0.5);
}

// ---- finishing ----

TEST(SfxFinish, RemovesOffsetFadesEndsAndNormalises) {
  std::vector<float> raw(samplesAt(0.2));
  for (std::size_t i = 0; i < raw.size(); ++i)
    raw[i] = 0.5f + 0.3f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
  const std::vector<std::int16_t> out = sfxgen::finish(raw);
  ASSERT_EQ(out.size(), raw.size());

  const double mean = std::accumulate(out.begin(), out.end(), 0.0) / static_cast<double>(out.size());
  EXPECT_LT(std::abs(mean), 1.0);
  // With a projection, max returns the original element and not its magnitude, so a negative peak
  // stays negative and needs the second abs below.
  const auto peak = std::ranges::max(out, {}, [](std::int16_t x) { return std::abs(x); });
  EXPECT_NEAR(std::abs(peak), std::pow(10.0, sfxgen::kPeakDbfs / 20.0) * 32767.0, 1.0);
  EXPECT_EQ(out.front(), 0);
  EXPECT_EQ(out.back(), 0);
}

TEST(SfxFinish, SilenceAndEmptyStayThatWay) {
  EXPECT_TRUE(sfxgen::finish(std::vector<float>{}).empty());
  // The peak is zero here, so scaling by target over peak would divide by zero; silence must come
  // back as zeros of the same length.
  EXPECT_EQ(sfxgen::finish(std::vector<float>(100, 0.0f)), std::vector<std::int16_t>(100, 0));
  // A pure offset is all DC: nothing audible is left to normalise.
  EXPECT_EQ(sfxgen::finish(std::vector<float>(100, 0.25f)), std::vector<std::int16_t>(100, 0));
}

// ---- WAV ----

TEST(SfxWav, HeaderDescribesMono16BitPcm) {
  const std::int16_t samples[] = {0, 1, -2, 32767, -32768};
  const std::vector<std::uint8_t> b = sfxgen::encodeWav(samples, kSampleRate);
  ASSERT_EQ(b.size(), sfxgen::kWavHeaderBytes + 2 * std::size(samples));
  EXPECT_EQ(readTag(b, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 44 header bytes and 10 of data
  // make 54, so 46 is stored.
  EXPECT_EQ(readU32(b, 4), b.size() - 8);
  EXPECT_EQ(readTag(b, 8), "WAVE");
  EXPECT_EQ(readTag(b, 12), "fmt ");
  EXPECT_EQ(readU32(b, 16), 16u);
  EXPECT_EQ(readU16(b, 20), 1u);  // PCM
  EXPECT_EQ(readU16(b, 22), 1u);  // mono
  EXPECT_EQ(readU32(b, 24), 44100u);
  // Bytes per second: 44100 samples * 1 channel * 2 bytes.
  EXPECT_EQ(readU32(b, 28), 88200u);
  EXPECT_EQ(readU16(b, 32), 2u);
  EXPECT_EQ(readU16(b, 34), 16u);
  EXPECT_EQ(readTag(b, 36), "data");
  EXPECT_EQ(readU32(b, 40), 2 * std::size(samples));
  const std::vector<std::uint8_t> data(b.begin() + 44, b.end());
  EXPECT_EQ(data, (std::vector<std::uint8_t>{0x00, 0x00, 0x01, 0x00, 0xfe, 0xff, 0xff, 0x7f, 0x00, 0x80}));
}

TEST(SfxWav, EmptyCueStillHasAValidHeader) {
  const std::vector<std::uint8_t> b = sfxgen::encodeWav({}, kSampleRate);
  ASSERT_EQ(b.size(), sfxgen::kWavHeaderBytes);
  EXPECT_EQ(readU32(b, 4), 36u);
  EXPECT_EQ(readU32(b, 40), 0u);
}

TEST(SfxWav, WrittenFileMatchesEncodingAndReplacesOldContent) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "sfxgen_test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "click.wav";
  const sfxgen::Cue* cue = sfxgen::findCue("click");
  ASSERT_NE(cue, nullptr);
  const std::vector<std::uint8_t> bytes = sfxgen::encodeWav(sfxgen::renderCue(*cue), kSampleRate);
  // The first write is twice as long, so a second one that did not truncate would leave 0xaa bytes
  // at the end.
  ASSERT_TRUE(sfxgen::writeFile(path, std::vector<std::uint8_t>(bytes.size() * 2, 0xaa)));
  ASSERT_TRUE(sfxgen::writeFile(path, bytes));

  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> back{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(back, bytes);
  EXPECT_FALSE(sfxgen::writeFile(dir / "missing" / "x.wav", bytes));
  std::filesystem::remove_all(dir);
}

// ---- the shipped cues ----

struct Expected {
  const char* name;
  double seconds;  // the length the game's timing was designed around
};
// GoogleTest finds this through the argument's namespace, so it must stay beside Expected. Without
// it, failures would print the struct's raw bytes.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

constexpr Expected kExpected[] = {
    {"click", 0.06},        {"click_save", 0.3},  {"click_ufo", 0.35},
    {"click_earthquake", 0.6}, {"human", 0.2},    {"human_lady", 0.22},
    {"zombie", 0.7},        {"effect_add", 0.3},  {"effect_building_death", 0.8},
    {"effect_explosion", 1.1}, {"effect_ufo", 1.0},
};
// The ambience's loops, tested on their own (SfxAmbience).
constexpr const char* kLoops[] = {"ambience_day", "ambience_night"};

TEST(SfxCues, TableHoldsExactlyTheCuesTheGamePlays) {
  std::set<std::string> table;
  for (const sfxgen::Cue& cue : sfxgen::cues()) table.emplace(cue.name);
  std::set<std::string> expected;
  for (const Expected& e : kExpected) expected.emplace(e.name);
  for (const char* loop : kLoops) expected.emplace(loop);
  EXPECT_EQ(table, expected);
  // The sets above hide a name listed twice; comparing the counts catches it. A new cue needs an
  // entry in kExpected or kLoops.
  EXPECT_EQ(sfxgen::cues().size(), std::size(kExpected) + std::size(kLoops));
  EXPECT_EQ(sfxgen::findCue("clik"), nullptr);
}

TEST(SfxCues, EveryCueRendersToDifferentBytes) {
  std::set<std::vector<std::int16_t>> seen;
  for (const sfxgen::Cue& cue : sfxgen::cues()) seen.insert(sfxgen::renderCue(cue));
  EXPECT_EQ(seen.size(), sfxgen::cues().size());
}

class SfxCue : public testing::TestWithParam<Expected> {
 protected:
  // Throws because ASSERT macros work just in functions returning void; the exception fails the
  // test before a null pointer is used.
  const sfxgen::Cue& cue() const {
    const sfxgen::Cue* c = sfxgen::findCue(GetParam().name);
    if (c == nullptr) throw std::runtime_error("no such cue");
    return *c;
  }
};

TEST_P(SfxCue, LastsItsDesignedLength) {
  const double seconds = static_cast<double>(sfxgen::renderCue(cue()).size()) / kSampleRate;
  EXPECT_NEAR(seconds, GetParam().seconds, 0.1 * GetParam().seconds);
  // The bounds also cap the 10% slack: effect_explosion could reach 1.21 s by its own length but
  // must stop at 1.2.
  EXPECT_GE(seconds, 0.05);
  EXPECT_LE(seconds, 1.2);
}

TEST_P(SfxCue, IsLoudWithHeadroomAndCentred) {
  const std::vector<std::int16_t> s = sfxgen::renderCue(cue());
  const int peak = std::ranges::max(s, {}, [](std::int16_t x) { return std::abs(x); });
  const double peakDb = 20.0 * std::log10(std::abs(peak) / 32768.0);
  EXPECT_NEAR(peakDb, sfxgen::kPeakDbfs, 0.1);

  std::vector<float> f(s.begin(), s.end());
  for (float& x : f) x /= 32768.0f;
  // -24 dB is an RMS of about 0.063 of full scale.
  EXPECT_GT(20.0 * std::log10(rms(f)), -24.0) << "too quiet to hear next to the other cues";

  const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
  EXPECT_LT(std::abs(mean), 1.0);
}

TEST_P(SfxCue, StartsAndEndsWithoutAClick) {
  const std::vector<std::int16_t> s = sfxgen::renderCue(cue());
  ASSERT_GT(s.size(), 4u);
  EXPECT_EQ(s.front(), 0);
  EXPECT_EQ(s.back(), 0);
  // 330 is about 1% of full scale, so the step away from the silent first sample stays small.
  EXPECT_LT(std::abs(s[1]), 330);
  EXPECT_LT(std::abs(s[s.size() - 2]), 330);
}

// Both renders happen in one process, so state carried over from the first, such as a running
// noise generator, would show as a difference.
TEST_P(SfxCue, IsByteIdenticalRunToRun) {
  const auto first = sfxgen::encodeWav(sfxgen::renderCue(cue()), kSampleRate);
  const auto second = sfxgen::encodeWav(sfxgen::renderCue(cue()), kSampleRate);
  EXPECT_EQ(first, second);
}

// The cue's name becomes the test's suffix, so it must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, SfxCue, testing::ValuesIn(kExpected),
                         [](const testing::TestParamInfo<Expected>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// The ambience loops: exactly its bed's eight seconds, unfaded at its seam,
// and far quieter than the cues.
TEST(SfxAmbience, EachLoopIsEightQuietSecondsWithNoFadeAtItsEnds) {
  for (const char* name : {"ambience_day", "ambience_night"}) {
    SCOPED_TRACE(name);
    const sfxgen::Cue* cue = sfxgen::findCue(name);
    ASSERT_NE(cue, nullptr);
    const std::vector<std::int16_t> out = sfxgen::renderCue(*cue);
    EXPECT_EQ(out.size(), samplesAt(8.0));
    int peak = 0;
    for (std::int16_t s : out) peak = std::max(peak, std::abs(int{s}));
    // 20 dB below full scale is a factor of 0.1, so the peak is near 3277.
    EXPECT_NEAR(peak, std::pow(10.0, -20.0 / 20.0) * 32767.0, 2.0);
    // The wind is there from the first sample to the last.
    auto loud = [&](std::size_t from) {
      int most = 0;
      for (std::size_t i = from; i < from + 64; ++i) most = std::max(most, std::abs(int{out[i]}));
      return most;
    };
    // A cue is silent at its first and last sample; in a loop that would be heard as a dip at the
    // seam. The 64-sample window allows for single samples near zero.
    EXPECT_GT(loud(0), 20);
    EXPECT_GT(loud(out.size() - 64), 20);
  }
}

}  // namespace
