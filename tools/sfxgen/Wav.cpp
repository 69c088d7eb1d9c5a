/*
 * Encodes samples as a WAV image in memory and, separately, writes bytes to disk. The writer only
 * appends to a vector it refers to, so the order of calls in the encoder is the file's layout.
 */
#include "Wav.hpp"

#include <fstream>
#include <string_view>

namespace sfxgen {
namespace {

// WAV is little-endian whatever the host is, so bytes are written one by one.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void tag(std::string_view fourcc) {
    for (char c : fourcc) out_.push_back(static_cast<std::uint8_t>(c));
  }
  void u16(std::uint16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v & 0xffu));
    out_.push_back(static_cast<std::uint8_t>(v >> 8u));
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v & 0xffffu));
    u16(static_cast<std::uint16_t>(v >> 16u));
  }

 private:
  std::vector<std::uint8_t>& out_;
};

}  // namespace

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate) {
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBits = 16;
  constexpr std::uint16_t kBlockAlign = kChannels * kBits / 8;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

  std::vector<std::uint8_t> out;
  out.reserve(kWavHeaderBytes + dataBytes);
  Writer w(out);
  w.tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 100 samples give 44 - 8 + 200 = 236.
  w.u32(static_cast<std::uint32_t>(kWavHeaderBytes) - 8u + dataBytes);
  w.tag("WAVE");
  w.tag("fmt ");
  // Byte length of the format fields that follow, up to the data tag.
  w.u32(16);
  w.u16(1);  // integer PCM
  w.u16(kChannels);
  w.u32(static_cast<std::uint32_t>(sampleRate));
  w.u32(static_cast<std::uint32_t>(sampleRate) * kBlockAlign);
  w.u16(kBlockAlign);
  w.u16(kBits);
  w.tag("data");
  w.u32(dataBytes);
  // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
  for (std::int16_t s : samples) w.u16(static_cast<std::uint16_t>(s));
  return out;
}

bool writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing first makes a failed buffered write show in the result.
  return static_cast<bool>(file.flush());
}

}  // namespace sfxgen
