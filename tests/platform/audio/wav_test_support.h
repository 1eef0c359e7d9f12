// Writes small mono 16-bit PCM WAV files for the sound backend tests: silence or a quiet tone,
// so a test needs no clip from the content folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace wav_test {

inline void WriteWav(const std::filesystem::path& file, float seconds, bool tone) {
  const uint32_t rate = 22050, samples = static_cast<uint32_t>(seconds * rate);
  const uint32_t dataBytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (uint32_t i = 0; i < samples; ++i) u16(tone ? static_cast<uint16_t>((i % 50) * 40) : 0);
}

}  // namespace wav_test
