#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace sfxgen {

inline constexpr std::size_t kWavHeaderBytes = 44;

// A canonical 44-byte-header RIFF/WAVE file: 16-bit signed PCM, mono.
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate);

bool writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace sfxgen
