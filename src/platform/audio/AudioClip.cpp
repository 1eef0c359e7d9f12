/*
 * Works out how long a WAV file plays from its headers alone. FromWav opens the file and
 * ReadHeader walks its blocks up to the samples, with CheckFormat turning down formats on the way.
 * The length then follows from data size, frame size and sample rate. A header problem travels
 * back as a sentence fragment, which FromWav completes into its warning before returning null.
 */
#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/Log.h"
#include "platform/files/Files.h"

namespace eng {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

// Puts little-endian bytes together one at a time, so host byte order and the alignment of p don't
// matter: 44 AC 00 00 gives 0x0000AC44, or 44100.
uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Compares exactly four bytes, so a shorter tag could not match; that is why "fmt " keeps its
// trailing space.
bool Tag(const unsigned char* p, std::string_view tag) {
  return std::string_view(reinterpret_cast<const char*>(p), 4) == tag;
}

// Why a format block cannot be played, or empty when it can.
std::string_view CheckFormat(const Format& f) {
  if (f.tag != kFormatPcm && f.tag != kFormatFloat && f.tag != kFormatExtensible)
    return "is compressed, only PCM and float WAV files play";
  if (f.channels == 0) return "has no channels";
  if (f.sampleRate == 0) return "has a sample rate of 0";
  if (f.bitsPerSample == 0 || f.bitsPerSample % 8 != 0 || f.bitsPerSample > 64)
    return "has an unusable sample size";
  // For 16-bit stereo this is 2 * (16 / 8) = 4. Channels and sample size are nonzero by now, so a
  // match also rules out a zero blockAlign, which FromWav divides by.
  if (f.blockAlign != f.channels * (f.bitsPerSample / 8))
    return "has a frame size that does not match its channels and sample size";
  return {};
}

struct WavHeader {
  Format format;
  uint32_t dataBytes = 0;
};

// Walks the chunks up to "data" without reading samples. Chunks are padded to an even size;
// unknown chunks (LIST, fact, cue) may come before or between the two we need.
std::optional<WavHeader> ReadHeader(ContentFile& in, uintmax_t fileSize, std::string& why) {
  std::array<unsigned char, 12> riff{};
  if (!in.Read(riff.data(), riff.size()) || !Tag(&riff[0], "RIFF") || !Tag(&riff[8], "WAVE")) {
    why = "is not a RIFF WAVE file";
    return std::nullopt;
  }
  std::optional<Format> format;
  // Bytes consumed so far, kept in step with each read and skip so that fileSize - at is what
  // remains for the next block.
  uintmax_t at = riff.size();
  for (;;) {
    std::array<unsigned char, 8> chunk{};
    if (!in.Read(chunk.data(), chunk.size())) {
      why = format ? "has no sample data" : "has no format block";
      return std::nullopt;
    }
    at += chunk.size();
    const uint32_t size = U32(&chunk[4]);
    if (size > fileSize - at) {
      why = "is cut short: a block runs past the end of the file";
      return std::nullopt;
    }
    if (Tag(&chunk[0], "fmt ")) {
      std::array<unsigned char, 16> body{};
      if (size < body.size() || !in.Read(body.data(), body.size())) {
        why = "has a format block that is too short";
        return std::nullopt;
      }
      // Bytes 8 to 11 hold the average byte rate, which the length does not need.
      format = Format{U16(&body[0]), U16(&body[2]), U32(&body[4]), U16(&body[12]), U16(&body[14])};
      if (std::string_view problem = CheckFormat(*format); !problem.empty()) {
        why = problem;
        return std::nullopt;
      }
      // The first 16 bytes are already read, so only an extension and the pad byte are left: a
      // size of 18 skips 2, a size of 16 skips none.
      in.Skip(size - body.size() + (size & 1));
    } else if (Tag(&chunk[0], "data")) {
      if (!format) {
        why = "has its sample data before the format block";
        return std::nullopt;
      }
      return WavHeader{*format, size};
    } else {
      in.Skip(size + (size & 1));
    }
    at += size + (size & 1);
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, float length)
    : name_(std::move(name)), path_(std::move(path)), length_(length) {}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string_view name,
                                                    const std::filesystem::path& path) {
  const std::string shown =
      "Sound file '" + path.string() + "' for clip '" + std::string(name) + "'";
  auto in = Files::Open(path);
  if (!in) {
    Log::Warning(shown + " is missing or unreadable; the clip stays silent");
    return nullptr;
  }
  std::string why;
  std::optional<WavHeader> header = ReadHeader(*in, in->size(), why);
  if (!header) {
    Log::Warning(shown + " " + why + "; the clip stays silent");
    return nullptr;
  }
  // Integer division drops an incomplete last frame. With 4-byte frames at 44100 Hz, 88200 bytes
  // are 22050 frames, or 0.5 seconds.
  const uint32_t frames = header->dataBytes / header->format.blockAlign;
  const double seconds = static_cast<double>(frames) / header->format.sampleRate;
  return std::make_shared<const AudioClip>(std::string(name), path.string(),
                                           static_cast<float>(seconds));
}

}  // namespace eng
